/*
 * Lists, saves, reads and deletes the mode files of one folder. The constructor normalises the
 * folder path so that IsModeFileOfFolder can compare it with the normalised parent of an entry's
 * path. List keeps only small regular files with a known extension, a savable name and a known
 * version, puts .mvlx before .vxm and then labels them. Save checks the name, creates the folder
 * and writes "<name>.vxm" atomically. Read and Delete first confirm that the entry names a mode
 * file directly in this folder.
 */
#include "presets/PcModeFolder.h"

#include "presets/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace {

char AsciiLower(char c)
{
    // Only ASCII A to Z are folded; any other byte, such as part of a UTF-8 letter, must match
    // exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The kind of a mode file's name, and the name without its extension.
std::optional<PcModeFileKind> KindOf(std::string_view fileName, std::string& name)
{
    struct Extension
    {
        std::string_view text;
        PcModeFileKind kind;
    };
    constexpr Extension kExtensions[]
        = {{kPcModeOldExtension, PcModeFileKind::Mvlx}, {kPcModeExtension, PcModeFileKind::Vxm}};
    for (const Extension& extension : kExtensions) {
        if (EndsWithNoCase(fileName, extension.text)) {
            // The name keeps the file's own case: "Live.VXM" gives "Live".
            name = fileName.substr(0, fileName.size() - extension.text.size());
            return extension.kind;
        }
    }
    return std::nullopt;
}

// The file's bytes, or nothing when it cannot be read or is larger than a mode file can be.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The buffer is one byte larger than the limit, so a file over the limit fills it and is
    // caught below. A 70000-byte file reads 65537 bytes and is refused.
    std::string bytes(kMaxModeFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short file stops at its end and sets eof and fail but not bad, so only bad() counts as a
    // read error.
    if (in.bad())
        return std::nullopt;
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxModeFileBytes)
        return std::nullopt;
    return bytes;
}

std::filesystem::path WithoutTrailingSeparator(std::filesystem::path folder)
{
    folder = folder.lexically_normal();
    // lexically_normal keeps the empty last element of "/a/mode/", so the parent gives "/a/mode".
    // The root "/" stays as it is.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
        folder = folder.parent_path();
    return folder;
}

} // namespace

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    return std::equal(tail.begin(), tail.end(), suffix.begin(),
        [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

const char* PcModeResultName(PcModeResult result)
{
    switch (result) {
    case PcModeResult::Ok:
        return "ok";
    case PcModeResult::EmptyName:
        return "empty name";
    case PcModeResult::IllegalName:
        return "illegal name";
    case PcModeResult::SaveFailed:
        return "save failed";
    case PcModeResult::NotFound:
        return "not found";
    case PcModeResult::CannotOpen:
        return "cannot open";
    case PcModeResult::DeleteFailed:
        return "delete failed";
    case PcModeResult::NotInFolder:
        return "not in folder";
    }
    return "?";
}

void LabelPcModeEntries(std::vector<PcModeEntry>& entries)
{
    // Names are counted with exact comparison: "Live" and "live" do not share a label.
    std::map<std::string, int> uses;
    for (const PcModeEntry& entry : entries)
        ++uses[entry.name];
    for (PcModeEntry& entry : entries)
        entry.label = uses[entry.name] > 1 ? entry.path.filename().string() : entry.name;
}

PcModeFolder::PcModeFolder(std::filesystem::path folder)
    : m_folder(WithoutTrailingSeparator(std::move(folder)))
{ }

std::vector<PcModeEntry> PcModeFolder::List() const
{
    std::vector<PcModeEntry> oldFiles;
    std::vector<PcModeEntry> files;
    std::error_code ec;
    // An error, such as a missing folder, ends the walk, so the list is cut short or empty.
    for (std::filesystem::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        // The size is checked before any reading, so large files are never opened. An error from
        // either query also skips the file.
        if (!it->is_regular_file(entryError) || it->file_size(entryError) > kMaxModeFileBytes || entryError)
            continue;
        PcModeEntry entry;
        const std::optional<PcModeFileKind> kind = KindOf(it->path().filename().string(), entry.name);
        // A name a save would refuse is not listed, so every listed name can be saved again.
        if (!kind || CheckPcModeName(entry.name) != PcModeNameCheck::Ok)
            continue;
        const std::optional<std::string> bytes = ReadSmallFile(it->path());
        // Only the version is checked here; a file with a bad block is still listed and fails when
        // it is read.
        if (!bytes || !HasModeFileVersion(*bytes))
            continue;
        entry.path = it->path();
        entry.kind = *kind;
        (*kind == PcModeFileKind::Mvlx ? oldFiles : files).push_back(std::move(entry));
    }
    oldFiles.insert(
        oldFiles.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    LabelPcModeEntries(oldFiles);
    return oldFiles;
}

std::filesystem::path PcModeFolder::PathFor(std::string_view name) const
{
    if (CheckPcModeName(name) != PcModeNameCheck::Ok)
        return {};
    // A save always writes .vxm, even for a name listed from an .mvlx file.
    return m_folder / (std::string(name) + kPcModeExtension);
}

bool PcModeFolder::Exists(std::string_view name) const
{
    const std::filesystem::path path = PathFor(name);
    std::error_code ec;
    // A refused name gives an empty path and so false; an error from exists also reads as false.
    return !path.empty() && std::filesystem::exists(path, ec);
}

PcModeResult PcModeFolder::Save(std::string_view name, const PcModeData& data, PcModeEntry* saved) const
{
    switch (CheckPcModeName(name)) {
    case PcModeNameCheck::Empty:
        return PcModeResult::EmptyName;
    case PcModeNameCheck::Illegal:
        return PcModeResult::IllegalName;
    case PcModeNameCheck::Ok:
        break;
    }
    const std::filesystem::path path = PathFor(name);
    std::error_code ec;
    // create_directories sets no error when the folder already exists; any error it sets fails the
    // save.
    std::filesystem::create_directories(m_folder, ec);
    if (ec || !WriteFileAtomically(path, WriteModeFileText(data)))
        return PcModeResult::SaveFailed;
    if (saved != nullptr)
        *saved = PcModeEntry {std::string(name), std::string(name), path, PcModeFileKind::Vxm};
    return PcModeResult::Ok;
}

PcModeResult PcModeFolder::Read(const PcModeEntry& entry, PcModeData& data) const
{
    // The path is checked before the file system is touched.
    if (!IsModeFileOfFolder(entry.path))
        return PcModeResult::NotInFolder;
    std::error_code ec;
    // An error from exists also counts as NotFound.
    if (!std::filesystem::exists(entry.path, ec))
        return PcModeResult::NotFound;
    const std::optional<std::string> bytes = ReadSmallFile(entry.path);
    // A file that cannot be read, is too large or holds invalid content all give CannotOpen.
    if (!bytes || ReadModeFileText(*bytes, data) != ModeFileError::Ok)
        return PcModeResult::CannotOpen;
    return PcModeResult::Ok;
}

PcModeResult PcModeFolder::Delete(const PcModeEntry& entry) const
{
    if (!IsModeFileOfFolder(entry.path))
        return PcModeResult::NotInFolder;
    std::error_code ec;
    std::filesystem::remove(entry.path, ec); // false without an error: already gone
    return ec ? PcModeResult::DeleteFailed : PcModeResult::Ok;
}

// Read and Delete take entries from List(); anything else must not reach outside the folder.
bool PcModeFolder::IsModeFileOfFolder(const std::filesystem::path& path) const
{
    std::string name;
    // The comparison is lexical, so "mode/../other/Live.vxm" normalises to "other" and is refused.
    // A relative path is also refused when the folder was given as an absolute one.
    return path.parent_path().lexically_normal() == m_folder && KindOf(path.filename().string(), name)
        && CheckPcModeName(name) == PcModeNameCheck::Ok;
}
