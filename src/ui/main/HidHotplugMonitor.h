#pragma once
// Arrival and removal of hidraw devices, from a libudev monitor on a thread of its own. Each event
// reaches the handler (on the monitor's thread) with the device node, which is the path hidapi
// opens, and the vendor and product id from the HID parent's HID_ID (zero when unknown, as on
// removal). Start the monitor before enumerating, so no device slips between the two.

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

struct udev;
struct udev_monitor;

class CHidHotplugMonitor
{
public:
    using Handler
        = std::function<void(bool arrived, const std::string& path, uint16_t vendorId, uint16_t productId)>;

    explicit CHidHotplugMonitor(Handler handler);
    ~CHidHotplugMonitor();
    CHidHotplugMonitor(const CHidHotplugMonitor&) = delete;
    CHidHotplugMonitor& operator=(const CHidHotplugMonitor&) = delete;

    // False when udev is not available (no monitor then; the program runs without hot-plug).
    bool Start();
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

    // "0003:00002B53:00000016" → 0x2B53, 0x0016.
    static bool ParseHidId(const char* hidId, uint16_t& vendorId, uint16_t& productId);

private:
    void Run();

    Handler m_handler;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    int m_wakeFd = -1;
    std::thread m_thread;
};
