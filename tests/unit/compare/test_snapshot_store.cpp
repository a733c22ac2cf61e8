// The snapshot store: per box, bounded, atomic, listed newest first, and never in the way when its
// folder cannot be written.
#include "TempDir.h"
#include "compare/SnapshotStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using vlxcompare::BoxKey;
using vlxcompare::Settings;
using vlxcompare::SnapshotInfo;
using vlxcompare::SnapshotStore;
using vlxcompare::StoreResult;

namespace {

// Each test builds a SnapshotStore over a fresh TempDir, so no state passes between tests. Save
// writes one Settings for a BoxKey at a given millisecond time and can fill in a SnapshotInfo.
// List returns one box's snapshots newest first, ListAll returns those of every box, and Load
// reads a listed SnapshotInfo back into Settings. Every Save and List result is checked against
// StoreResult codes rather than exceptions. kMonday is the fixed millisecond time that the test
// times are offset from, and the id and time text checked below follow from it.
constexpr int64_t kMonday = 1797222605000; // 2026-12-14 04:30:05 UTC

// Sets known rows on factory settings: main delay becomes delay in sing and delay+1 in disco, so
// two Marked values with different delays compare unequal, and singActive lets a test check that
// the active scene survives a save and load.
Settings Marked(uint16_t delay, bool singActive = true)
{
    Settings s = vlxcompare::FactorySettings();
    StoreParam(epi_MainDelay_L, delay, s.sing);
    StoreParam(epi_MainDelay_L, static_cast<uint16_t>(delay + 1), s.disco);
    StoreParam(epi_SysMusicLimterVolume, 60, s.sing);
    s.singActive = singActive;
    return s;
}

// The box most tests use; BoxesKeepSeparateHistories makes other boxes by changing its last mode
// name or its connection text.
const BoxKey kUsbBox {"usb", {"Stage", "Bar", "", "Night"}};

// Keeps only the ids, in list order, so one assertion checks both the contents and the
// newest-first order of a List result.
std::vector<std::string> Ids(const std::vector<SnapshotInfo>& list)
{
    std::vector<std::string> ids;
    for (const SnapshotInfo& s : list)
        ids.push_back(s.id);
    return ids;
}

TEST(SnapshotStore, KeepsAndLoadsBothScenesWithoutPasswords)
{
    TempDir dir;
    SnapshotStore store(dir.path());
    Settings taken = Marked(40, false);
    // Fills every byte from kAdminPasswordOffset to the end of the sing block with 7, so the
    // checks below can see that none of it is stored or loaded back.
    for (int i = kAdminPasswordOffset; i < kParamBlockSize; ++i)
        taken.sing.bytes[static_cast<size_t>(i)] = 7;
    SnapshotInfo saved;
    ASSERT_EQ(store.Save(kUsbBox, taken, kMonday, &saved), StoreResult::Ok);
    // The id spells the save time in digits down to the millisecond, while SnapshotTimeText stops
    // at seconds; both come from kMonday.
    EXPECT_EQ(saved.id, "20261214-043005-000");
    EXPECT_EQ(vlxcompare::SnapshotTimeText(saved.unixMs), "2026-12-14 04:30:05");
    const std::vector<SnapshotInfo> list = store.List(kUsbBox);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], saved);

    Settings loaded;
    ASSERT_EQ(store.Load(list[0], loaded), StoreResult::Ok);
    EXPECT_FALSE(loaded.singActive);
    // The loaded settings compare equal to taken even though their password bytes differ (checked
    // just below), so Compare must leave those bytes out.
    EXPECT_TRUE(vlxcompare::Compare(loaded, taken).empty());
    for (int i = kAdminPasswordOffset; i < kParamBlockSize; ++i)
        EXPECT_EQ(loaded.sing.bytes[static_cast<size_t>(i)], 0) << "password byte " << i;
    std::ifstream file(saved.path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reads the saved file as raw text and checks that the 07 bytes do not appear in it as a hex
    // run.
    EXPECT_EQ(text.find("07070707"), std::string::npos);
}

TEST(SnapshotStore, ListsNewestFirstAndKeepsTheNewestOnly)
{
    TempDir dir;
    SnapshotStore store(dir.path(), 3);
    std::vector<std::string> saved;
    for (int i = 0; i < 5; ++i) {
        SnapshotInfo info;
        // Saved out of time order: the list follows the time, the bound removes the oldest.
        const int64_t at = kMonday + (i % 2 == 0 ? i : 10 - i) * 60000;
        ASSERT_EQ(store.Save(kUsbBox, Marked(static_cast<uint16_t>(i)), at, &info), StoreResult::Ok);
        saved.push_back(info.id);
    }
    // Times: 0, 9, 2, 7, 4 minutes → the newest three are 9, 7, 4.
    EXPECT_EQ(Ids(store.List(kUsbBox)), (std::vector<std::string> {saved[1], saved[3], saved[4]}));
    // Counts the regular files in the whole tree, so the two oldest snapshots must be removed from
    // disk, not only left out of List.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3u);
}

TEST(SnapshotStore, TheDefaultBoundIsFiftyPerBox)
{
    TempDir dir;
    SnapshotStore store(dir.path());
    // 52 saves one millisecond apart with no bound given: the two oldest (kMonday + 0 and + 1) are
    // dropped, leaving + 51 down to + 2.
    for (int i = 0; i < 52; ++i)
        ASSERT_EQ(store.Save(kUsbBox, Marked(1), kMonday + i), StoreResult::Ok);
    const std::vector<SnapshotInfo> list = store.List(kUsbBox);
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list.front().unixMs, kMonday + 51);
    EXPECT_EQ(list.back().unixMs, kMonday + 2);
}

TEST(SnapshotStore, BoxesKeepSeparateHistories)
{
    TempDir dir;
    SnapshotStore store(dir.path(), 2);
    // renamed differs from kUsbBox only in its last mode name and wifi only in its connection
    // text; each is its own box with its own bound of 2.
    const BoxKey renamed {"usb", {"Stage", "Bar", "", "Late"}};
    const BoxKey wifi {"192.168.4.1", {"Stage", "Bar", "", "Night"}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(store.Save(kUsbBox, Marked(1), kMonday + i), StoreResult::Ok);
        ASSERT_EQ(store.Save(renamed, Marked(2), kMonday + 10 + i), StoreResult::Ok);
    }
    ASSERT_EQ(store.Save(wifi, Marked(3), kMonday + 100), StoreResult::Ok);
    EXPECT_EQ(store.List(kUsbBox).size(), 2u);
    EXPECT_EQ(store.List(renamed).size(), 2u);
    ASSERT_EQ(store.List(wifi).size(), 1u);
    EXPECT_EQ(store.List(wifi)[0].box, wifi.Text());
    // ListAll spans every box: 2 + 2 + 1 = 5 snapshots, newest first, so the wifi save at + 100
    // comes first.
    const std::vector<SnapshotInfo> all = store.ListAll();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front().unixMs, kMonday + 100);
    EXPECT_NE(kUsbBox.FolderName(), renamed.FolderName());
}

TEST(SnapshotStore, TwoSnapshotsInOneMillisecondAreBothKept)
{
    TempDir dir;
    SnapshotStore store(dir.path());
    SnapshotInfo first, second;
    // Both saves carry the same millisecond, so the second must get an id of its own instead of
    // replacing the first.
    ASSERT_EQ(store.Save(kUsbBox, Marked(1), kMonday, &first), StoreResult::Ok);
    ASSERT_EQ(store.Save(kUsbBox, Marked(2), kMonday, &second), StoreResult::Ok);
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(store.List(kUsbBox).size(), 2u);
}

TEST(SnapshotStore, AReadOnlyFolderRefusesWithoutThrowingAndKeepsWhatWasThere)
{
    // Root is not stopped by permission bits, so the refusal cannot be provoked and the test is
    // skipped.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    SnapshotStore store(dir.path());
    ASSERT_EQ(store.Save(kUsbBox, Marked(1), kMonday), StoreResult::Ok);
    const std::filesystem::path boxFolder = dir.path() / kUsbBox.FolderName();
    // The box folder stays readable and enterable but not writable, so List still finds the first
    // snapshot while a new file cannot be created.
    std::filesystem::permissions(
        boxFolder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(store.Save(kUsbBox, Marked(2), kMonday + 1), StoreResult::CannotWrite);
    EXPECT_EQ(store.List(kUsbBox).size(), 1u);
    // Gives write permission back so the folder's contents can be removed again after the test.
    std::filesystem::permissions(boxFolder, std::filesystem::perms::owner_all);
}

TEST(SnapshotStore, AFolderThatCannotBeMadeRefusesWithoutThrowing)
{
    TempDir dir;
    // A file where the store's folder should be: nothing can be created under it, even as root.
    const std::filesystem::path blocked = dir.path() / "blocked";
    // The temporary stream is closed at the end of the statement, so the blocking file exists
    // before the store is made.
    std::ofstream(blocked) << "x";
    SnapshotStore store(blocked / "snapshots");
    EXPECT_EQ(store.Save(kUsbBox, Marked(1), kMonday), StoreResult::CannotWrite);
    EXPECT_TRUE(store.List(kUsbBox).empty());
    EXPECT_TRUE(store.ListAll().empty());
}

TEST(SnapshotStore, DamagedFilesAreLeftOutAndLoadSaysSo)
{
    TempDir dir;
    SnapshotStore store(dir.path());
    SnapshotInfo good;
    ASSERT_EQ(store.Save(kUsbBox, Marked(1), kMonday, &good), StoreResult::Ok);
    const std::filesystem::path folder = dir.path() / kUsbBox.FolderName();
    // A file with the snapshot extension but content the store does not accept is left out of List
    // instead of failing it; only the good id remains.
    std::ofstream(folder / "junk.vxsnap") << "velvox-snapshot 1\nbox=usb\ntime=5\nactive=sing\nsing=00\n";
    EXPECT_EQ(Ids(store.List(kUsbBox)), (std::vector<std::string> {good.id}));

    // A file damaged after it was listed.
    std::string text = vlxcompare::SnapshotText(kUsbBox, Marked(1), kMonday);
    // Puts G, which is not a hex digit, at the fourth character of the sing value, so Load must
    // report Damaged instead of reading the file.
    text[text.find("sing=") + 8] = 'G';
    std::ofstream(good.path, std::ios::trunc) << text;
    Settings out;
    EXPECT_EQ(store.Load(good, out), StoreResult::Damaged);
    std::filesystem::remove(good.path);
    // Once the file is gone, the same SnapshotInfo gives NotFound, so Load tells a missing file
    // apart from a damaged one.
    EXPECT_EQ(store.Load(good, out), StoreResult::NotFound);
}

TEST(SnapshotStore, TheBoxKeyOfTheModelsNames)
{
    // Only the first name is set; the other fifteen stay zero-filled.
    DeviceModeNameTable names {};
    const std::string stage = "Stage";
    std::copy(stage.begin(), stage.end(), names[0].begin());
    const BoxKey key = vlxcompare::BoxKeyOf("usb", names);
    // BoxKeyOf keeps all 16 names, the empty ones too, and Text starts with the connection and the
    // first name joined by '|'; for this key FolderName is 16 characters long.
    ASSERT_EQ(key.modeNames.size(), 16u);
    EXPECT_EQ(key.modeNames[0], "Stage");
    EXPECT_EQ(key.Text().substr(0, 10), "usb|Stage|");
    EXPECT_EQ(key.FolderName().size(), 16u);
}

} // namespace
