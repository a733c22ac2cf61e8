/*
 * Watches hidraw nodes through libudev. A netlink monitor on its own thread turns each add or
 * remove event into a callback with the node's path and vendor and product ids. The ids come from
 * the HID_ID property of the parent hid device. A removed node has no parent, so
 * HidrawEventDecoder remembers the ids of every node it sees, seeded by a snapshot of the nodes
 * present when monitoring starts. A non-blocking pipe sits beside the monitor descriptor in poll
 * so the thread can be woken to stop. Start acquires the udev context, monitor, pipe and thread in
 * that order, and Stop releases them after joining the thread.
 */
#include "common/HidDevice/UdevMonitor.h"

#include "common/Link/HexDigits.h"
#include "common/Link/LinkLog.h"

#include <libudev.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

std::string_view View(const char* text)
{
    // libudev returns null for absent values, and an empty view stands for that.
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// The HID_ID of the "hid" device above a hidraw node; empty when there is none (a removed node).
std::string_view ParentHidId(udev_device* device)
{
    // The parent belongs to the child: no unref.
    udev_device* parent = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr);
    // The view points into strings owned by the udev devices, so it is valid only while the child
    // is still referenced.
    return parent != nullptr ? View(udev_device_get_property_value(parent, "HID_ID")) : std::string_view();
}

// Every hidraw node present now whose ids can be read, sorted by path. Uses its own udev context,
// so it may run on any thread while a monitor thread uses another one.
std::vector<HidrawNode> EnumerateHidraw()
{
    std::vector<HidrawNode> nodes;
    udev* context = udev_new();
    if (context == nullptr)
        return nodes;
    udev_enumerate* enumerate = udev_enumerate_new(context);
    // Short-circuit: a failure at any step leaves the list empty, but what was already created is
    // still released below.
    if (enumerate != nullptr && udev_enumerate_add_match_subsystem(enumerate, "hidraw") >= 0
        && udev_enumerate_scan_devices(enumerate) >= 0) {
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
        {
            udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
            if (device == nullptr)
                continue;
            HidrawNode node;
            const std::string_view devnode = View(udev_device_get_devnode(device));
            // Nodes without a device file, or with ids that cannot be read, are skipped.
            if (!devnode.empty() && ParseHidId(ParentHidId(device), node.vendorId, node.productId)) {
                node.path = std::string(devnode);
                nodes.push_back(std::move(node));
            }
            udev_device_unref(device);
        }
    }
    if (enumerate != nullptr)
        udev_enumerate_unref(enumerate);
    udev_unref(context);
    // Sorted by path so that callers see a stable order.
    std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return nodes;
}

} // namespace

bool ParseHidId(std::string_view text, uint16_t& vendor, uint16_t& product)
{
    // HID_ID holds three ':'-separated hex fields: bus, vendor and product. For
    // "0003:00001234:00005678" the vendor is 0x1234 and the product 0x5678. The bus value is
    // parsed only to validate it.
    const size_t first = text.find(':');
    if (first == std::string_view::npos)
        return false;
    const size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos)
        return false;
    uint32_t bus = 0;
    uint32_t vid = 0;
    uint32_t pid = 0;
    // A further ':' makes the last field fail its digit check.
    if (!ParseHexDigits(text.substr(0, first), bus)
        || !ParseHexDigits(text.substr(first + 1, second - first - 1), vid)
        || !ParseHexDigits(text.substr(second + 1), pid))
        return false;
    // The fields can be wider than 16 bits, so values above 0xFFFF are refused rather than cut:
    // 00012345 fails.
    if (vid > 0xFFFF || pid > 0xFFFF)
        return false;
    vendor = static_cast<uint16_t>(vid);
    product = static_cast<uint16_t>(pid);
    return true;
}

std::optional<HidrawEvent> HidrawEventDecoder::Decode(
    std::string_view action, std::string_view devnode, std::string_view hidId)
{
    if (devnode.empty())
        return std::nullopt;
    HidrawEvent result;
    result.node.path = std::string(devnode);
    // The map is shared with Remember and Lookup, which may run on threads other than the monitor
    // thread.
    std::lock_guard lock(m_mutex);
    if (action == "add") {
        // An arrival whose ids cannot be read is dropped and not remembered.
        if (!ParseHidId(hidId, result.node.vendorId, result.node.productId))
            return std::nullopt;
        result.event = DeviceEvent::Arrival;
        m_nodes[result.node.path] = result.node;
        return result;
    }
    if (action == "remove") {
        result.event = DeviceEvent::RemoveComplete;
        // Remembered ids are used first, since by removal the node's hid parent is gone. A node
        // never seen falls back to the event's own ids, or to 0 and 0.
        const auto known = m_nodes.find(result.node.path);
        if (known != m_nodes.end()) {
            result.node = known->second;
            m_nodes.erase(known);
        } else if (!ParseHidId(hidId, result.node.vendorId, result.node.productId)) {
            result.node.vendorId = 0;
            result.node.productId = 0;
        }
        return result;
    }
    // Other actions, such as change, produce no event.
    return std::nullopt;
}

void HidrawEventDecoder::Remember(const HidrawNode& node)
{
    if (node.path.empty())
        return;
    std::lock_guard lock(m_mutex);
    m_nodes[node.path] = node;
}

bool HidrawEventDecoder::Lookup(const std::string& path, uint16_t& vendorId, uint16_t& productId) const
{
    std::lock_guard lock(m_mutex);
    const auto known = m_nodes.find(path);
    if (known == m_nodes.end())
        return false;
    vendorId = known->second.vendorId;
    productId = known->second.productId;
    return true;
}

std::vector<std::string> FindPermissionProblems(const std::vector<HidrawNode>& nodes, uint16_t vendorId,
    uint16_t productId, const std::function<bool(const std::string&)>& canOpen)
{
    std::vector<std::string> problems;
    for (const HidrawNode& node : nodes) {
        // With an empty canOpen nothing is reported, and only nodes with exactly these ids are
        // tested.
        if (node.vendorId == vendorId && node.productId == productId && canOpen && !canOpen(node.path))
            problems.push_back(node.path);
    }
    return problems;
}

UdevMonitor::~UdevMonitor()
{
    Stop();
}

bool UdevMonitor::Start(Callback callback)
{
    // A second Start is refused while the thread runs or while udev resources are still held.
    if (m_thread.HasThread() || m_udev != nullptr)
        return false;
    m_udev = udev_new();
    if (m_udev == nullptr) {
        VLX_LINK_LOG(vlxlog::Warn, "UdevMonitor::Start", "udev is not available: no hot-plug events\n");
        return false;
    }
    // The "udev" group: events arrive after udev has processed them, so node permissions are set.
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (m_monitor == nullptr
        || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        VLX_LINK_LOG(
            vlxlog::Warn, "UdevMonitor::Start", "cannot open the udev monitor: no hot-plug events\n");
        // Stop releases whatever was acquired so far and resets the members, so a later Start can
        // try again.
        Stop();
        return false;
    }
    int pipeFds[2] = {-1, -1};
    // The pipe is non-blocking so WakeThread never blocks, and close-on-exec so child processes do
    // not inherit it.
    if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        VLX_LINK_LOG(vlxlog::Warn, "UdevMonitor::Start", "cannot create the wake pipe (errno %d)\n", errno);
        Stop();
        return false;
    }
    m_wakeRead = pipeFds[0];
    m_wakeWrite = pipeFds[1];

    // The monitor receives from here on; what was present before is in the snapshot.
    Snapshot();

    // The callback is stored before the thread starts, so the first event already finds it.
    m_callback = std::move(callback);
    if (!m_thread.Start([this](FunctionThread& self) { Run(self); })) {
        VLX_LINK_LOG(vlxlog::Warn, "UdevMonitor::Start", "cannot start the monitor thread\n");
        Stop();
        return false;
    }
    return true;
}

void UdevMonitor::WakeThread()
{
    // Writes one byte to the pipe; Run treats any readable byte as a stop request.
    const char wake = 1;
    // A full pipe already holds a wake-up.
    if (m_wakeWrite >= 0 && write(m_wakeWrite, &wake, 1) < 0 && errno != EAGAIN)
        VLX_LINK_LOG(vlxlog::Warn, "UdevMonitor::Stop", "cannot wake the monitor thread (errno %d)\n", errno);
}

void UdevMonitor::Stop()
{
    if (m_thread.HasThread()) {
        // The monitor thread cannot join itself, so from inside the callback only a stop is
        // requested. Every resource is kept for Run to finish with.
        if (m_thread.IsCurrentThread()) {
            m_thread.RequestStop();
            return; // called from the callback: the thread ends after it, a later Stop() joins it
        }
        m_thread.Stop();
    }
    // Descriptors and udev objects are released only after the thread has ended, so Run never
    // polls a closed descriptor.
    if (m_wakeRead >= 0)
        close(m_wakeRead);
    if (m_wakeWrite >= 0)
        close(m_wakeWrite);
    // Members are reset so that Stop can be called again and Start's leftover check passes.
    m_wakeRead = -1;
    m_wakeWrite = -1;
    if (m_monitor != nullptr)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev != nullptr)
        udev_unref(m_udev);
    m_udev = nullptr;
    m_callback = nullptr;
}

std::vector<HidrawNode> UdevMonitor::Snapshot()
{
    std::vector<HidrawNode> nodes = EnumerateHidraw();
    // Seeding the decoder means that removing a node present before Start still reports its ids.
    for (const HidrawNode& node : nodes)
        m_decoder.Remember(node);
    return nodes;
}

std::vector<std::string> UdevMonitor::HidrawPermissionProblem(uint16_t vendorId, uint16_t productId)
{
    // Each node with these ids is checked for read and write permission with access. The paths
    // that fail are returned; the list is empty when all pass or none is present.
    return FindPermissionProblems(EnumerateHidraw(), vendorId, productId,
        [](const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; });
}

void UdevMonitor::Run(FunctionThread& self)
{
    // The monitor descriptor stays the same for the monitor's life, so the pollfd array is built
    // once.
    pollfd fds[2] = {{udev_monitor_get_fd(m_monitor), POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
    while (!self.StopRequested()) {
        fds[0].revents = 0;
        fds[1].revents = 0;
        // Infinite timeout: only an event, the wake pipe or a signal ends the wait.
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            VLX_LINK_LOG(
                vlxlog::Warn, "UdevMonitor::Run", "poll failed (errno %d): no more hot-plug events\n", errno);
            return;
        }
        // The pipe is checked before the monitor, so a stop request wins over events still queued.
        if (fds[1].revents != 0)
            return; // the only thing the wake pipe says is "stop"
        if ((fds[0].revents & POLLIN) != 0) {
            ReceiveOne();
        } else if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            VLX_LINK_LOG(
                vlxlog::Warn, "UdevMonitor::Run", "the udev monitor failed: no more hot-plug events\n");
            return;
        }
    }
}

void UdevMonitor::ReceiveOne()
{
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (device == nullptr)
        return;
    // Decode runs before the unref because the views point into the device's strings.
    const std::optional<HidrawEvent> decoded = m_decoder.Decode(
        View(udev_device_get_action(device)), View(udev_device_get_devnode(device)), ParentHidId(device));
    udev_device_unref(device);
    // Events the decoder drops produce no callback, and the callback runs on the monitor thread.
    if (decoded && m_callback)
        m_callback(decoded->event, decoded->node.path, decoded->node.vendorId, decoded->node.productId);
}
