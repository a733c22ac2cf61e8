#pragma once
// Arrival and removal of hidraw nodes, watched through libudev. A monitor thread waits on the
// udev monitor socket and on a wake pipe, decodes each event into (event, /dev/hidrawN, vendor id,
// product id) and hands it to a callback on that thread. The path is the form hidapi's hidraw
// backend enumerates and opens, so it compares directly with the device manager's paths.
//
// The ids come from the parent "hid" device's HID_ID property. A removal event no longer has a
// parent, so the ids of every node seen (at an "add" or in a snapshot of the present nodes) are
// remembered and reported again when that node goes away; a node never seen is reported with
// ids 0 / 0.
//
// Order at start-up: Start() first (it also takes a snapshot), then enumerate the devices, so a
// device that arrives in between is never missed.

#include "common/HidDevice/DeviceManager.h"
#include "common/Link/ThreadObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct udev;
struct udev_monitor;

// Reads "BUS:VENDOR:PRODUCT" as udev's HID_ID shows it ("0003:00002B53:00000016"): three fields
// of hexadecimal digits (1 … 8 each) separated by ':'. Vendor and product must fit in 16 bits.
bool ParseHidId(std::string_view text, uint16_t& vendor, uint16_t& product);

struct HidrawNode
{
    std::string path; // "/dev/hidraw3"
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

struct HidrawEvent
{
    DeviceEvent event = DeviceEvent::Arrival;
    HidrawNode node;
};

// Turns udev's view of one event into what the callback gets, and keeps the ids of the nodes it
// has seen for their removal. No udev inside: the monitor feeds it, tests drive it directly.
// Thread-safe.
class HidrawEventDecoder
{
public:
    // action: udev's action ("add", "remove", …); devnode: the device node, empty when none;
    // hidId: the parent's HID_ID text, empty when there is no parent (always so at removal).
    // Nothing for other actions, for events without a node and for an arrival whose ids cannot be
    // read.
    std::optional<HidrawEvent> Decode(
        std::string_view action, std::string_view devnode, std::string_view hidId);
    // Records a node found present.
    void Remember(const HidrawNode& node);
    // The remembered ids of a node; false when it is not known.
    bool Lookup(const std::string& path, uint16_t& vendorId, uint16_t& productId) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, HidrawNode> m_nodes;
};

// Of the given nodes, those with the ids that canOpen refuses (in the program: access(R_OK|W_OK)).
std::vector<std::string> FindPermissionProblems(const std::vector<HidrawNode>& nodes, uint16_t vendorId,
    uint16_t productId, const std::function<bool(const std::string&)>& canOpen);

class UdevMonitor
{
public:
    using Callback = std::function<void(DeviceEvent, std::string path, uint16_t vid, uint16_t pid)>;

    UdevMonitor() = default;
    // Stops the thread.
    ~UdevMonitor();
    UdevMonitor(const UdevMonitor&) = delete;
    UdevMonitor& operator=(const UdevMonitor&) = delete;

    // Opens the udev monitor for subsystem "hidraw", takes a snapshot of the present nodes and
    // starts the thread. The callback runs on that thread, for every hidraw node (no filter).
    // False when udev is not available, when already started, or when the thread cannot start.
    bool Start(Callback callback);
    // Wakes the thread and waits for it to end; safe when not started. Must not be called from the
    // callback.
    void Stop();
    bool IsRunning() const { return m_thread.HasThread(); }

    // Enumerates the hidraw nodes present now (with their ids) and remembers them for removal.
    // Empty when udev is not available.
    std::vector<HidrawNode> Snapshot();

    // The present hidraw nodes with these ids that this user cannot open for reading and writing:
    // the udev rule is missing or not applied yet.
    static std::vector<std::string> HidrawPermissionProblem(
        uint16_t vendorId = CDeviceManager::kVendorId, uint16_t productId = CDeviceManager::kProductId);

    HidrawEventDecoder& Decoder() { return m_decoder; }

private:
    void Run(FunctionThread& self);
    void ReceiveOne();
    void WakeThread();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    Callback m_callback;
    HidrawEventDecoder m_decoder;
    FunctionThread m_thread {[this] { WakeThread(); }}; // last: stopped before the members above go
};
