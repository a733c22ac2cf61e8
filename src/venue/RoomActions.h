#pragma once
// What a venue's rooms show and what can be done to many of them at once, each through its own
// session's facade (VenueSession): reading a room for the rooms table, and the actions a
// RoomActionRunner runs — load a PC-mode file (the program's PC-mode recall: both scenes into the
// working block, the box told it came from the PC), recall a device-mode slot, set the volume
// limits (the start volumes and limits of the volume limit window, by its rule), lock or unlock the
// keys, keep a snapshot of the box (SnapshotStore, the box known by its address).
//
// Every function here runs on a worker thread and may wait for the box: never on the UI thread.

#include "model/VolumeLimits.h"
#include "presets/ModeFile.h"
#include "venue/RoomJobs.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vlxvenue {

// One room's box as the rooms table shows it.
struct RoomReading
{
    bool ok = false;
    std::string error; // when not ok
    int modeSlot = 0; // the current device mode, 1 ... 16 (0: none)
    std::string modeName;
    bool singActive = true; // the active scene: sing, else disco
    bool keyLocked = false;
    struct Volume
    {
        int row = 0; // the catalogue row of the master volume
        uint16_t value = 0;
        std::string text; // as the window shows it ("-12.0dB")
    };
    std::vector<Volume> volumes; // music, MIC, effect
};

// What a room shows of its box, from the model its link has read (the parameters and the device
// modes): the rooms table and velvoxctl's rooms both show it. `ok` is set.
RoomReading ReadingOf(const ParamModel& model, bool keyLocked);

// Opens the session's link when it is not open, and reads every parameter. Done, or why not.
RoomOutcome PrepareRoom(VenueSession& session);
// Prepares the room and reads its device modes.
RoomReading ReadRoom(VenueSession& session);

// How the window names a room: "Bar (127.0.0.3)", or the address alone when it has no name.
std::string RoomCaption(const std::string& name, const std::string& address);

// The Rooms window reads the online rooms again at most this often in all: a reading is a whole
// block from the box, and a large venue read every two seconds keeps the PC busy.
inline constexpr size_t kRoomReadingsPerSecond = 8;
// How long a room waits between two readings: `wanted`, or longer when the online rooms would
// otherwise take more than kRoomReadingsPerSecond readings a second.
std::chrono::milliseconds ReadingInterval(std::chrono::milliseconds wanted, size_t onlineRooms);

// One sequence of exchanges per room at a time between a window's readings and its actions (a
// reading between an action's steps would put the box's old settings into the model the action
// writes from): an action holds its room for its whole run, a reading takes the room only when it
// is free. Must outlive every action it guards.
class RoomGuards
{
public:
    // Waits until the room is free.
    std::unique_lock<std::mutex> Hold(const std::string& address);
    // Does not wait: owns_lock() is false when the room is busy.
    std::unique_lock<std::mutex> TryHold(const std::string& address);
    // `action`, holding its room while it runs.
    RoomAction Guarded(RoomAction action);

private:
    std::mutex& Of(const std::string& address);

    std::mutex m_mutex; // guards the map
    std::map<std::string, std::unique_ptr<std::mutex>> m_rooms;
};

// The actions. Each prepares the room first (so the box's master volumes and key lock are known).
RoomAction LoadPcModeAction(const PcModeData& data);
// `slot` 0 ... 15.
RoomAction RecallModeAction(int slot);
RoomAction KeyLockAction(bool locked);
// The six positions of the volume limit window's rows (VolumeLimitRows order: music start, music
// limit, MIC start, MIC limit, effect start, effect limit).
using VolumeLimitValues = std::array<uint16_t, kVolumeLimitRows>;
// The rows that take a box holding `block` to `values`, in the order they are written: each limit
// with the start it takes down (VolumeLimitMove), then each start (never above its limit), then
// every master volume above its new limit lowered to it, as the window does when it closes.
std::vector<RowValue> VolumeLimitWrites(const VolumeLimitValues& values, ParamBlock block);
// Writes them to the box (CMD_SET_PARAMS, the parameter sender's frames); the session's model
// holds the new values afterwards.
RoomAction VolumeLimitsAction(const VolumeLimitValues& values);
// Keeps the box's settings in `folder`, by the box's address and device-mode names; fails with
// kSnapshotNotKept when the folder cannot be written.
inline constexpr const char* kSnapshotNotKept = "the snapshot cannot be kept";
RoomAction SnapshotAction(std::filesystem::path folder);

} // namespace vlxvenue
