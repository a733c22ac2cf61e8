/*
 * Implements the HID backend on hidapi. The backend owns hidapi's library state: hid_init runs in
 * the constructor, and hid_exit runs in the destructor only if init succeeded. It lists matching
 * devices sorted by path and wraps each opened hid_device in a handle that closes it when
 * destroyed. Reads shift the received bytes one place so that byte 0 carries report ID 0, which is
 * what callers of IHidHandle expect.
 */
#include "common/HidDevice/HidBackend.h"

#include "common/Link/Frame.h"
#include "common/Link/LinkLog.h"

#include <hidapi.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

class HidApiHandle : public IHidHandle
{
public:
    explicit HidApiHandle(hid_device* device)
        : m_device(device)
    { }
    ~HidApiHandle() override { hid_close(m_device); }

    int InputReportLength() const override { return static_cast<int>(kReportSize); }
    int OutputReportLength() const override { return static_cast<int>(kReportSize); }

    bool WriteReport(const uint8_t* report, size_t length) override
    {
        return hid_write(m_device, report, length) >= 0;
    }

    int ReadReport(uint8_t* report, size_t capacity, int timeoutMs) override
    {
        // At least one byte is needed after the ID slot, so smaller buffers are refused as a
        // failure.
        if (capacity < 2)
            return -1;
        // The box uses no numbered reports: hidraw hands over the frame without an ID byte.
        const int n = hid_read_timeout(m_device, report + 1, capacity - 1, timeoutMs);
        // A timeout (0) and an error (-1) pass through unchanged. Otherwise the count grows by the
        // inserted ID byte, so 64 bytes read return 65.
        if (n <= 0)
            return n;
        report[0] = 0;
        return n + 1;
    }

    // Nothing to do here, because a waiting read ends by itself when its timeoutMs expires.
    void Interrupt() override { }

private:
    hid_device* m_device;
};

} // namespace

HidApiBackend::HidApiBackend()
    : m_initialised(hid_init() == 0)
{ }

HidApiBackend::~HidApiBackend()
{
    if (m_initialised)
        hid_exit();
}

std::vector<HidDeviceInfo> HidApiBackend::Enumerate(uint16_t vendorId, uint16_t productId)
{
    std::vector<HidDeviceInfo> found;
    if (!m_initialised)
        return found;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (hid_device_info* d = list; d != nullptr; d = d->next) {
        // The ids are checked again and entries without a path are dropped, so only exact matches
        // with a usable path are returned.
        if (d->path != nullptr && d->vendor_id == vendorId && d->product_id == productId)
            found.push_back({d->path, d->vendor_id, d->product_id});
    }
    hid_free_enumeration(list);
    // Sorting by path gives callers the same order on every call.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return found;
}

std::unique_ptr<IHidHandle> HidApiBackend::Open(const std::string& path)
{
    if (!m_initialised)
        return nullptr;
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr)
        return nullptr;
    return std::make_unique<HidApiHandle>(device);
}

int HidApiBackend::OpenError(const std::string& path)
{
    // hidapi keeps the reason of a failed open as text only: open the node the way it does.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    // The result is the errno of this open. On success the descriptor is closed at once and 0 is
    // returned.
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}
