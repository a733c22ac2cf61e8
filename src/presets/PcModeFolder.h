#pragma once
// The mode folder: one file per PC mode. The program's folder is ~/.local/share/NYVelvox/mode; the
// caller passes it, and it is created by the first save.
//
// Files are "<name>.vxm"; files with ".mvlx" are listed and read as well but never written. A save
// of "Live" writes Live.vxm and nothing else: a Live.mvlx beside it is another file and stays.
// Extensions are matched in any case, as on Windows where the files may come from.
//
// Every operation is a plain call on the calling thread; results are codes, never exceptions.

#include "presets/ModeFile.h"
#include "presets/PcModeName.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kPcModeExtension = ".vxm";
inline constexpr const char* kPcModeOldExtension = ".mvlx";
// The mode folder inside the program's data folder.
inline std::filesystem::path PcModeFolderIn(const std::filesystem::path& appDataFolder)
{
    return appDataFolder / "mode";
}
// True when `text` ends with `suffix`, ASCII letters in any case (file extensions: "Live.VXM").
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Larger files are not mode files: the listing skips them without reading, a read refuses them.
inline constexpr std::uintmax_t kMaxModeFileBytes = 64 * 1024;

enum class PcModeResult {
    Ok = 0,
    EmptyName, // "Name cannot be empty"; nothing written
    IllegalName, // "Name contains illegal charactors"; nothing written
    SaveFailed, // "Save failed": the file could not be written; an older file of that name is intact
    NotFound, // the file is gone
    CannotOpen, // "Can not open file": unreadable, too large, or not a valid mode file
    DeleteFailed, // "Delete failed, may delete file without permission"
    NotInFolder, // an entry that is not a mode file of this folder; nothing touched
};

// A short English word for logs.
const char* PcModeResultName(PcModeResult result);

enum class PcModeFileKind { Vxm, Mvlx };

struct PcModeEntry
{
    std::string name; // the file name without its extension: what the name edit shows, what a save uses
    std::string label; // what the list shows: the name, or the whole file name where two entries share a name
    std::filesystem::path path;
    PcModeFileKind kind = PcModeFileKind::Vxm;

    bool operator==(const PcModeEntry&) const = default;
};

// Gives every entry its label: its name, unless another entry of the list has the same name (a
// Live.mvlx beside a Live.vxm); then both show their whole file names.
void LabelPcModeEntries(std::vector<PcModeEntry>& entries);

class PcModeFolder
{
public:
    explicit PcModeFolder(std::filesystem::path folder);

    const std::filesystem::path& Path() const { return m_folder; }

    // First every *.mvlx, then every *.vxm, each in the order the file system lists them; only
    // regular files of at most 64 KiB whose data/version is 1 or 2, and whose name could be saved
    // (hidden files are left out). Labelled. A missing folder lists nothing.
    std::vector<PcModeEntry> List() const;

    // The path a save of `name` writes ("<folder>/<name>.vxm"); empty for a name CheckPcModeName
    // refuses.
    std::filesystem::path PathFor(std::string_view name) const;
    // True when "<name>.vxm" exists (the dialog then asks before replacing it).
    bool Exists(std::string_view name) const;

    // Writes "<name>.vxm" atomically, replacing a file of that name; creates the folder first when
    // it is missing. `saved` (optional) receives the entry of the written file.
    PcModeResult Save(std::string_view name, const PcModeData& data, PcModeEntry* saved = nullptr) const;
    // Reads a listed file.
    PcModeResult Read(const PcModeEntry& entry, PcModeData& data) const;
    // Deletes a listed file; a file that is already gone counts as deleted.
    PcModeResult Delete(const PcModeEntry& entry) const;

private:
    bool IsModeFileOfFolder(const std::filesystem::path& path) const;

    std::filesystem::path m_folder;
};
