// The mode folder: listing, atomic saves that replace only their own file, reads and deletes that
// stay inside the folder.
#include "TempDir.h"
#include "presets/PcModeFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& content)
{
    // The temporary stream is flushed and closed at the end of this statement, before any later
    // read.
    std::ofstream(path, std::ios::binary) << content;
}

PcModeData Data(uint8_t seed, bool singActive = true)
{
    // Sing and Disco get different patterns from one seed, each byte wrapping mod 256, so Data(1)
    // and Data(2) differ at every offset.
    PcModeData data;
    for (size_t i = 0; i < data.sing.size(); ++i) {
        data.sing[i] = static_cast<uint8_t>(seed + i);
        data.disco[i] = static_cast<uint8_t>(seed * 3 + i);
    }
    data.singActive = singActive;
    return data;
}

// Every name in a folder tree, relative to it.
std::set<std::string> Tree(const fs::path& root)
{
    std::set<std::string> names;
    // Directories are listed too, along with the entries below them, so a leftover temporary file
    // or folder makes the set differ.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.insert(fs::relative(entry.path(), root).string());
    return names;
}

std::vector<std::string> Labels(const std::vector<PcModeEntry>& entries)
{
    std::vector<std::string> labels;
    for (const PcModeEntry& entry : entries)
        labels.push_back(entry.label);
    return labels;
}

class PcModeFolderTest : public ::testing::Test
{
protected:
    void Put(const std::string& fileName, const std::string& bytes)
    {
        // Creates the folder first, since the fixture starts without it.
        fs::create_directories(folder);
        WriteFile(folder / fileName, bytes);
    }
    void PutMode(const std::string& fileName, const PcModeData& data)
    {
        Put(fileName, WriteModeFileText(data));
    }

    // Members are initialised in declaration order: folder needs tmp's path and modes needs
    // folder, so this order has to stay.
    TempDir tmp;
    const fs::path folder = tmp.path() / "NYVelvox" / "mode"; // missing until the first save
    PcModeFolder modes {folder};
};

// Restores a folder's permissions when the test ends, however it ends.
class ModeGuard
{
public:
    ModeGuard(fs::path path, fs::perms perms)
        : m_path(std::move(path))
    {
        // fs::permissions replaces the whole mode by default, so perms becomes the folder's
        // complete new mode.
        fs::permissions(m_path, perms);
    }
    ~ModeGuard()
    {
        // Resets the folder to a fixed owner-writable mode rather than the mode it had before, so
        // its contents can be removed afterwards.
        fs::permissions(m_path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }

private:
    fs::path m_path;
};

// Limits the size of files this process may write (writes beyond it fail with EFBIG).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // SIGXFSZ is ignored before the limit is lowered, so a write past the limit fails with
        // EFBIG instead of ending the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit changes. The hard limit stays as it was.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The old limit is restored before the old handler, so there is never a moment with the
        // low limit and the default signal action together.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST_F(PcModeFolderTest, FirstSaveCreatesTheFolderAndTheFileReadsBack)
{
    // A folder that does not exist yet lists as empty and holds no name.
    EXPECT_TRUE(modes.List().empty());
    EXPECT_FALSE(modes.Exists("Live"));

    PcModeEntry saved;
    ASSERT_EQ(modes.Save("Live", Data(5, false), &saved), PcModeResult::Ok);
    // A save of "Live" gives name and label "Live", the .vxm path in the folder, and kind Vxm.
    EXPECT_EQ(saved, (PcModeEntry {"Live", "Live", folder / "Live.vxm", PcModeFileKind::Vxm}));
    EXPECT_EQ(ReadFile(folder / "Live.vxm"), WriteModeFileText(Data(5, false)));
    EXPECT_TRUE(modes.Exists("Live"));
    EXPECT_EQ(modes.List(), std::vector<PcModeEntry> {saved});

    PcModeData read;
    ASSERT_EQ(modes.Read(saved, read), PcModeResult::Ok);
    EXPECT_EQ(read, Data(5, false));
    EXPECT_EQ(Tree(folder), std::set<std::string> {"Live.vxm"}); // no temporary file is left
}

TEST_F(PcModeFolderTest, ListsMvlxFilesFirstThenVxmFiles)
{
    PutMode("b.vxm", Data(1));
    PutMode("a.mvlx", Data(2));
    // a.mvlx comes before b.vxm. The next check shows that all Mvlx entries precede all Vxm
    // entries, whatever their names.
    EXPECT_EQ(Labels(modes.List()), (std::vector<std::string> {"a", "b"}));

    PutMode("c.vxm", Data(3));
    PutMode("d.mvlx", Data(4));
    const std::vector<PcModeEntry> entries = modes.List();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, PcModeFileKind::Mvlx);
    EXPECT_EQ(entries[1].kind, PcModeFileKind::Mvlx);
    EXPECT_EQ(entries[2].kind, PcModeFileKind::Vxm);
    EXPECT_EQ(entries[3].kind, PcModeFileKind::Vxm);
}

TEST_F(PcModeFolderTest, ListsOnlyModeFilesOfVersion1Or2)
{
    const std::string good = WriteModeFileText(Data(1));
    PutMode("Upper.VXM", Data(1));
    // 11 is the length of "version = 2".
    Put("v1.mvlx", std::string(good).replace(good.find("version = 2"), 11, "version = 1"));
    Put("v3.vxm", std::string(good).replace(good.find("version = 2"), 11, "version = 3"));
    // A file with a mode section but no data section has no version.
    Put("none.vxm", "[mode]\nsing = true\n");
    Put("garbage.vxm", std::string("\x00\xFF\x10 junk", 8));
    // A comment line of kMaxModeFileBytes characters keeps the file otherwise valid but makes it
    // too large.
    Put("big.vxm", good + "\n;" + std::string(kMaxModeFileBytes, 'x') + "\n");
    Put(".hidden.vxm", good);
    Put("notes.txt", good);
    Put(".vxm", good);
    fs::create_directories(folder / "folder.vxm");

    const std::vector<PcModeEntry> entries = modes.List();
    // Only v1.mvlx and Upper.VXM are listed, since the extension matches in any case, and the Mvlx
    // file comes first. Also left out are: version 3, no version, garbage, too large, a leading
    // dot, another extension, a bare extension, and a directory.
    EXPECT_EQ(Labels(entries), (std::vector<std::string> {"v1", "Upper"}));

    // A file too large for a mode file is refused by a read too, even if it were valid otherwise.
    PcModeData read;
    EXPECT_EQ(modes.Read(PcModeEntry {"big", "big", folder / "big.vxm", PcModeFileKind::Vxm}, read),
        PcModeResult::CannotOpen);
    // A version 3 file is refused by a read too, with CannotOpen.
    EXPECT_EQ(modes.Read(PcModeEntry {"v3", "v3", folder / "v3.vxm", PcModeFileKind::Vxm}, read),
        PcModeResult::CannotOpen);
}

TEST_F(PcModeFolderTest, SavingANameAgainReplacesItsFileInPlace)
{
    ASSERT_EQ(modes.Save("Live", Data(1)), PcModeResult::Ok);
    ASSERT_EQ(modes.Save("Live", Data(2, false)), PcModeResult::Ok);

    const std::vector<PcModeEntry> entries = modes.List();
    ASSERT_EQ(entries.size(), 1u);
    PcModeData read;
    ASSERT_EQ(modes.Read(entries[0], read), PcModeResult::Ok);
    EXPECT_EQ(read, Data(2, false));
    // The second save leaves one file and no temporary file beside it.
    EXPECT_EQ(Tree(folder), std::set<std::string> {"Live.vxm"});
}

// Live.mvlx and Live.vxm are two files: a save of "Live" replaces Live.vxm only, and the list
// shows each file once, by its whole file name since both have the name Live.
TEST_F(PcModeFolderTest, ReplacingLiveKeepsLiveMvlx)
{
    PutMode("Live.mvlx", Data(1));
    PutMode("Live.vxm", Data(2));
    const std::string oldMvlx = ReadFile(folder / "Live.mvlx");
    // Both files are named Live, so each is labelled by its whole file name.
    EXPECT_EQ(Labels(modes.List()), (std::vector<std::string> {"Live.mvlx", "Live.vxm"}));

    ASSERT_TRUE(modes.Exists("Live")); // the dialog asks before it replaces
    PcModeEntry saved;
    ASSERT_EQ(modes.Save("Live", Data(3), &saved), PcModeResult::Ok);

    // The Mvlx file keeps its bytes after the save of "Live".
    EXPECT_EQ(ReadFile(folder / "Live.mvlx"), oldMvlx);
    const std::vector<PcModeEntry> entries = modes.List();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, folder / "Live.mvlx");
    EXPECT_EQ(entries[1].path, folder / "Live.vxm");
    EXPECT_EQ(entries[0].name, "Live");
    EXPECT_EQ(entries[1].name, "Live");
    EXPECT_EQ(Labels(entries), (std::vector<std::string> {"Live.mvlx", "Live.vxm"}));
    PcModeData read;
    ASSERT_EQ(modes.Read(entries[0], read), PcModeResult::Ok);
    EXPECT_EQ(read, Data(1));
    ASSERT_EQ(modes.Read(entries[1], read), PcModeResult::Ok);
    EXPECT_EQ(read, Data(3));

    // A list the dialog keeps and extends itself labels the same way.
    std::vector<PcModeEntry> kept = {entries[0]};
    // The kept entry gets a stale plain label, and LabelPcModeEntries recomputes the labels over
    // the whole vector.
    kept[0].label = "Live";
    kept.push_back(saved);
    LabelPcModeEntries(kept);
    EXPECT_EQ(Labels(kept), (std::vector<std::string> {"Live.mvlx", "Live.vxm"}));
}

TEST_F(PcModeFolderTest, RefusedNamesWriteNothingAnywhere)
{
    // Each name breaks a rule: empty, a path separator of either kind, an absolute path, "." or
    // "..", a leading dot, an embedded NUL (kept by the length 6), or a line break.
    const std::vector<std::pair<std::string, PcModeResult>> names = {
        {"", PcModeResult::EmptyName},
        {"../escape", PcModeResult::IllegalName},
        {"../../NYVelvox", PcModeResult::IllegalName},
        {"/tmp/abs", PcModeResult::IllegalName},
        {"sub/dir", PcModeResult::IllegalName},
        {"..\\escape", PcModeResult::IllegalName},
        {".", PcModeResult::IllegalName},
        {"..", PcModeResult::IllegalName},
        {".hidden", PcModeResult::IllegalName},
        {std::string("a\0../b", 6), PcModeResult::IllegalName},
        {"line\nbreak", PcModeResult::IllegalName},
    };
    for (const auto& [name, result] : names) {
        EXPECT_EQ(modes.Save(name, Data(1)), result) << name;
        // A refused name has no path and never counts as existing.
        EXPECT_TRUE(modes.PathFor(name).empty()) << name;
        EXPECT_FALSE(modes.Exists(name)) << name;
    }
    // A refused save does not even create the mode folder.
    EXPECT_TRUE(Tree(tmp.path()).empty());
}

TEST_F(PcModeFolderTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    ASSERT_EQ(modes.Save("Live", Data(1)), PcModeResult::Ok);
    const std::string old = ReadFile(folder / "Live.vxm");
    // The owner may read and enter the folder but not create, rename or remove entries in it.
    ModeGuard readOnly(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (std::ofstream(folder / "probe")) // root may write anyway
        GTEST_SKIP() << "this user can write into a read-only folder (root): nothing to test";

    // Replacing an existing name and creating a new one both fail.
    EXPECT_EQ(modes.Save("Live", Data(2)), PcModeResult::SaveFailed);
    EXPECT_EQ(modes.Save("New", Data(2)), PcModeResult::SaveFailed);
    EXPECT_EQ(ReadFile(folder / "Live.vxm"), old);
    // List still finds the file, but deleting it needs write permission on the folder.
    EXPECT_EQ(modes.Delete(modes.List().at(0)), PcModeResult::DeleteFailed);
    EXPECT_EQ(Tree(folder), std::set<std::string> {"Live.vxm"});
}

// A write that fails half-way (here: the file size limit) leaves the old file as it was.
TEST_F(PcModeFolderTest, SaveThatFailsWhileWritingKeepsTheOldFile)
{
    ASSERT_EQ(modes.Save("Live", Data(1)), PcModeResult::Ok);
    const std::string old = ReadFile(folder / "Live.vxm");
    {
        FileSizeLimit limit(1000); // a mode file has about 5.6 KB
        // The limit is lifted at the closing brace, before the checks below run.
        EXPECT_EQ(modes.Save("Live", Data(2)), PcModeResult::SaveFailed);
    }
    // The old bytes stay, and no partial or temporary file is left.
    EXPECT_EQ(ReadFile(folder / "Live.vxm"), old);
    EXPECT_EQ(Tree(folder), std::set<std::string> {"Live.vxm"});
}

TEST_F(PcModeFolderTest, SaveFailsCleanlyWhenItCannotPlaceTheFile)
{
    fs::create_directories(folder / "Live.vxm"); // a folder where the file should go
    EXPECT_EQ(modes.Save("Live", Data(1)), PcModeResult::SaveFailed);
    // The failed save leaves the directory in place and adds nothing beside it.
    EXPECT_EQ(Tree(folder), std::set<std::string> {"Live.vxm"});

    WriteFile(tmp.path() / "plain-file", "x");
    // This folder path runs through a regular file, so the folder can never be created.
    PcModeFolder underAFile(tmp.path() / "plain-file" / "mode");
    EXPECT_EQ(underAFile.Save("Live", Data(1)), PcModeResult::SaveFailed);
}

TEST_F(PcModeFolderTest, DeleteAndReadStayInsideTheFolder)
{
    PcModeEntry saved;
    ASSERT_EQ(modes.Save("Live", Data(1), &saved), PcModeResult::Ok);
    WriteFile(tmp.path() / "outside.vxm", WriteModeFileText(Data(2)));
    const PcModeEntry outside {"outside", "outside", tmp.path() / "outside.vxm", PcModeFileKind::Vxm};
    const PcModeEntry climbing {
        "outside", "outside", folder / ".." / ".." / "outside.vxm", PcModeFileKind::Vxm};
    // This path lies inside the folder but lacks a mode-file extension, and it is refused as
    // NotInFolder as well.
    const PcModeEntry notAModeFile {"notes", "notes", folder / "notes.txt", PcModeFileKind::Vxm};

    PcModeData read;
    EXPECT_EQ(modes.Read(outside, read), PcModeResult::NotInFolder);
    EXPECT_EQ(modes.Read(climbing, read), PcModeResult::NotInFolder);
    EXPECT_EQ(modes.Delete(outside), PcModeResult::NotInFolder);
    EXPECT_EQ(modes.Delete(climbing), PcModeResult::NotInFolder);
    EXPECT_EQ(modes.Delete(notAModeFile), PcModeResult::NotInFolder);
    // The refused deletes leave the outside file in place.
    EXPECT_TRUE(fs::exists(tmp.path() / "outside.vxm"));

    EXPECT_EQ(modes.Delete(saved), PcModeResult::Ok);
    EXPECT_FALSE(fs::exists(saved.path));
    EXPECT_EQ(modes.Delete(saved), PcModeResult::Ok); // already gone counts as deleted
    // Reading a file that is gone gives NotFound, not CannotOpen.
    EXPECT_EQ(modes.Read(saved, read), PcModeResult::NotFound);

    // This file has a valid version but a Sing value of only "FF", so reading it fails with
    // CannotOpen.
    Put("Broken.vxm", "[data]\nversion = 2\n[SingData]\ndata = FF\n");
    EXPECT_EQ(modes.Read(PcModeEntry {"Broken", "Broken", folder / "Broken.vxm", PcModeFileKind::Vxm}, read),
        PcModeResult::CannotOpen);
}

TEST(PcModeFolder, TrailingSeparatorNamesTheSameFolder)
{
    TempDir tmp;
    // Appending an empty component leaves a trailing separator on the folder path.
    PcModeFolder modes(tmp.path() / "mode" / "");
    PcModeEntry saved;
    ASSERT_EQ(modes.Save("Live", Data(1), &saved), PcModeResult::Ok);
    // The saved path is the same as one built from the folder without the trailing separator.
    EXPECT_EQ(saved.path, tmp.path() / "mode" / "Live.vxm");
    PcModeData read;
    EXPECT_EQ(modes.Read(saved, read), PcModeResult::Ok);
}
