#pragma once
// An in-process IHidBackend that presents simulated boxes as HID devices: each device has a
// path, ids and report lengths, forwards written reports to its SimBox and queues the box's
// replies and unasked frames for reading. Devices can arrive and go away at any time.

#include "common/HidDevice/HidBackend.h"
#include "sim/SimBox.h"

#include <cerrno>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace boxsim {

struct SimDeviceOptions
{
    uint16_t vendorId = 0x2B53;
    uint16_t productId = 0x0016;
    int inputReportLength = static_cast<int>(kReportSize);
    int outputReportLength = static_cast<int>(kReportSize);
    bool openable = true;
    int openError = EACCES; // what OpenError says of a device that is not openable
};

class SimHidBackend : public IHidBackend
{
public:
    SimHidBackend() = default;
    ~SimHidBackend() override;

    // Arrival of a device. A path already present is replaced.
    void AddDevice(const std::string& path, std::shared_ptr<SimBox> box, SimDeviceOptions options = {});
    // Removal: the device leaves the list; open handles fail their reads and writes.
    bool RemoveDevice(const std::string& path);
    std::shared_ptr<SimBox> Box(const std::string& path) const;
    // How many handles of this path are open now.
    int OpenHandles(const std::string& path) const;

    // Told of every arrival (true) and removal (false), like a hot-plug monitor would be.
    using HotplugListener = std::function<void(bool arrived, const HidDeviceInfo& device)>;
    void SetHotplugListener(HotplugListener listener);

    std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<IHidHandle> Open(const std::string& path) override;
    int OpenError(const std::string& path) override;

    struct Device; // shared with the handles

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Device>> m_devices;
    HotplugListener m_listener;
};

} // namespace boxsim
