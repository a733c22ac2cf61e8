#pragma once
// The box's settings as they were at each connect, kept on the PC so that a technician can see
// what changed since and go back. Plain C++20, no Qt.
//
// One folder per box under the data folder the caller gives (the program passes
// ~/.local/share/NYVelvox/snapshots); a box is known by its address (USB or Wi-Fi) and its 16
// device-mode names, so two boxes on the same port keep separate histories. Each snapshot is one
// file, written atomically (temporary file, then rename): both scene blocks up to the last row (no
// passwords), which scene was active, the time. At most `keep` snapshots per box (50 unless
// told); a save removes the oldest beyond that.
//
// Nothing here throws or waits: a folder that cannot be written (read-only, disk full) makes Save
// return CannotWrite and leaves what was there; the caller logs it once and goes on connecting.
//
// Example:
//     vlxcompare::SnapshotStore store(dataFolder / "snapshots");
//     const vlxcompare::BoxKey box {"usb", names};
//     if (store.Save(box, vlxcompare::SettingsFromModel(model), nowMs) != vlxcompare::StoreResult::Ok)
//         log once;
//     for (const vlxcompare::SnapshotInfo& s : store.List(box))      // newest first
//         show(s.id, s.unixMs);
//     vlxcompare::Settings then;
//     store.Load(box, id, then);

#include "compare/Compare.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vlxcompare {

struct BoxKey
{
    std::string address; // "usb" or the box's IP address
    std::vector<std::string> modeNames; // the device-mode slot names as the box reported them

    // One line: the address and the names, '|' between them (control characters replaced).
    std::string Text() const;
    // The folder name of the box's snapshots: a hash of Text() in 16 hex digits.
    std::string FolderName() const;
};
// The key of a model's box: the address and the device-mode names the model holds.
BoxKey BoxKeyOf(std::string address, const DeviceModeNameTable& names);

struct SnapshotInfo
{
    std::string id; // the file's name without extension; unique per box
    int64_t unixMs = 0; // when it was taken, milliseconds since 1970 UTC
    std::string box; // BoxKey::Text() of the box it came from
    std::filesystem::path path;

    bool operator==(const SnapshotInfo&) const = default;
};

enum class StoreResult {
    Ok = 0,
    CannotWrite, // the folder or the file could not be written; nothing changed
    NotFound, // no snapshot of that id
    Damaged, // the file is not a snapshot (or its blocks fail their check)
};
const char* StoreResultName(StoreResult result);

// "2026-12-14 04:30:05" (UTC) of a time in milliseconds.
std::string SnapshotTimeText(int64_t unixMs);

inline constexpr size_t kDefaultSnapshotsPerBox = 50;
inline constexpr const char* kSnapshotExtension = ".vxsnap";

class SnapshotStore
{
public:
    explicit SnapshotStore(std::filesystem::path folder, size_t keepPerBox = kDefaultSnapshotsPerBox);

    const std::filesystem::path& Folder() const { return m_folder; }

    // Keeps `settings` as the box's snapshot of `unixMs`, then removes the box's oldest beyond the
    // limit. `saved` (optional) receives the new entry.
    StoreResult Save(
        const BoxKey& box, const Settings& settings, int64_t unixMs, SnapshotInfo* saved = nullptr) const;
    // The box's snapshots, newest first. Damaged files are left out. A missing folder lists nothing.
    std::vector<SnapshotInfo> List(const BoxKey& box) const;
    // Every box's snapshots, newest first.
    std::vector<SnapshotInfo> ListAll() const;
    // Reads one snapshot (an entry of List or ListAll).
    StoreResult Load(const SnapshotInfo& info, Settings& out) const;

private:
    std::vector<SnapshotInfo> ListFolder(const std::filesystem::path& folder) const;

    std::filesystem::path m_folder;
    size_t m_keep;
};

// Reads a snapshot file wherever it lies (a file the user picked): false for a missing, too large
// or damaged file, `out` then unchanged.
bool ReadSnapshotFile(const std::filesystem::path& path, Settings& out);

// A snapshot file's text, and its reading (false for anything that is not one).
std::string SnapshotText(const BoxKey& box, const Settings& settings, int64_t unixMs);
bool ReadSnapshotText(std::string_view text, SnapshotInfo& info, Settings* settings);

} // namespace vlxcompare
