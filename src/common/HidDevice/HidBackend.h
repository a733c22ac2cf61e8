#pragma once
// The seam under CHidBase: how HID devices are listed, opened, written and read. Production
// uses hidapi (HidApiBackend); tests and demos present simulated boxes in-process.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct HidDeviceInfo
{
    std::string path;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// One opened device. Reads and writes may run on different threads at the same time.
class IHidHandle
{
public:
    virtual ~IHidHandle() = default;
    // Report lengths including the report ID byte (the box: 65 each way).
    virtual int InputReportLength() const = 0;
    virtual int OutputReportLength() const = 0;
    // Writes one output report (byte 0 = report ID). Returns false when the device is gone.
    virtual bool WriteReport(const uint8_t* report, size_t length) = 0;
    // Waits at most timeoutMs for one input report and stores it with its report ID in byte 0.
    // Returns the report length, 0 on timeout or interruption, −1 when the device failed.
    virtual int ReadReport(uint8_t* report, size_t capacity, int timeoutMs) = 0;
    // Makes a waiting ReadReport return early (best effort; reads are time-sliced anyway).
    virtual void Interrupt() = 0;
};

class IHidBackend
{
public:
    virtual ~IHidBackend() = default;
    // Every present device with this vendor and product id, in a stable order.
    virtual std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) = 0;
    // Null when the path cannot be opened.
    virtual std::unique_ptr<IHidHandle> Open(const std::string& path) = 0;
    // Why Open of this path fails now: the errno of opening it for reading and writing (EACCES
    // when this user may not), 0 when it opens. Nothing stays open.
    virtual int OpenError(const std::string& path) = 0;
};

// The hidapi (hidraw) backend of the program. Report lengths are the box's 65 bytes: hidapi 0.13
// cannot read report descriptors.
class HidApiBackend : public IHidBackend
{
public:
    HidApiBackend();
    ~HidApiBackend() override;
    std::vector<HidDeviceInfo> Enumerate(uint16_t vendorId, uint16_t productId) override;
    std::unique_ptr<IHidHandle> Open(const std::string& path) override;
    int OpenError(const std::string& path) override;

private:
    bool m_initialised = false;
};
