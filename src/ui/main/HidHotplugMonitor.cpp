/*
 * Watches udev for hidraw devices being added or removed and, on a thread of its own, passes each
 * such event to the handler with the device node and the vendor and product ids. Start creates the
 * udev context, a netlink monitor filtered to the hidraw subsystem, and an eventfd used only to
 * wake the thread. Stop writes to that eventfd, joins the thread and then releases all three
 * handles; the destructor calls Stop. The handler runs on the monitor's thread, not the caller's.
 */
#include "ui/main/HidHotplugMonitor.h"

#include "model/Log.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

CHidHotplugMonitor::CHidHotplugMonitor(Handler handler)
    : m_handler(std::move(handler))
{ }

CHidHotplugMonitor::~CHidHotplugMonitor()
{
    Stop();
}

bool CHidHotplugMonitor::ParseHidId(const char* hidId, uint16_t& vendorId, uint16_t& productId)
{
    unsigned bus = 0;
    unsigned vendor = 0;
    unsigned product = 0;
    // Each of the three colon-separated fields is read as hex. A vendor or product wider than 16
    // bits is refused so the casts below cannot cut it short. On failure the outputs are left
    // untouched.
    if (hidId == nullptr || std::sscanf(hidId, "%x:%x:%x", &bus, &vendor, &product) != 3 || vendor > 0xFFFF
        || product > 0xFFFF)
        return false;
    vendorId = static_cast<uint16_t>(vendor);
    productId = static_cast<uint16_t>(product);
    return true;
}

bool CHidHotplugMonitor::Start()
{
    // A second Start while the thread runs does nothing and still reports success.
    if (m_thread.joinable())
        return true;
    m_udev = udev_new();
    if (m_udev == nullptr)
        return false;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_monitor == nullptr || m_wakeFd < 0
        || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        VLX_LOG(vlxlog::Warn, "no udev monitor: devices plugged in later are not noticed");
        // Stop checks each handle before releasing it, so it cleans up whatever was created before
        // the failure.
        Stop();
        return false;
    }
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CHidHotplugMonitor::Stop()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        // Writing a count makes the eventfd readable, which ends Run's poll; the write's result is
        // ignored.
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
        m_thread.join();
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    m_wakeFd = -1;
    if (m_monitor != nullptr)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev != nullptr)
        udev_unref(m_udev);
    m_udev = nullptr;
}

void CHidHotplugMonitor::Run()
{
    pollfd fds[2] = {{udev_monitor_get_fd(m_monitor), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    for (;;) {
        // A failed poll, such as one interrupted by a signal, is simply retried.
        if (::poll(fds, 2, -1) < 0)
            continue;
        // The wake descriptor is checked first, so Stop ends the loop even when device events are
        // still pending.
        if ((fds[1].revents & POLLIN) != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (device == nullptr)
            continue;
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        const bool arrived = action != nullptr && std::strcmp(action, "add") == 0;
        const bool removed = action != nullptr && std::strcmp(action, "remove") == 0;
        uint16_t vendorId = 0;
        uint16_t productId = 0;
        // Without a HID parent or a parsable HID_ID, the ids stay zero.
        if (udev_device* parent = udev_device_get_parent_with_subsystem_devtype(device, "hid", nullptr))
            ParseHidId(udev_device_get_property_value(parent, "HID_ID"), vendorId, productId);
        // Only add and remove events with a device node reach the handler; other actions are
        // released unseen.
        if ((arrived || removed) && node != nullptr && m_handler)
            m_handler(arrived, node, vendorId, productId);
        udev_device_unref(device);
    }
}
