/*
 * Holds at most one open HID handle and moves frames through it. OpenDevice installs a handle from
 * the backend, Write pads a frame into a full output report behind report ID 0, and Read loops
 * over short timed reads until it gets a report, a wake-up or a failure. The handle is a
 * shared_ptr guarded by m_handleMutex, and Read and Write each take their own copy. CloseDevice
 * can therefore drop it while a read is in flight, and the reader notices on its next slice. One
 * reader and any number of writers may run at once.
 */
#include "common/HidDevice/HidBase.h"

#include "common/Link/HexDigits.h"
#include "common/Link/LinkLog.h"

#include <algorithm>
#include <cstring>

CHidBase::CHidBase(IHidBackend* backend)
    : m_backend(backend)
{ }

CHidBase::~CHidBase()
{
    CloseDevice();
}

int CHidBase::EnumDevices(std::vector<std::string>& paths, uint16_t vendorId, uint16_t productId)
{
    paths.clear();
    if (m_backend == nullptr)
        return 0;
    const std::vector<HidDeviceInfo> found = m_backend->Enumerate(vendorId, productId);
    int count = 0;
    for (const HidDeviceInfo& d : found) {
        if (d.vendorId != vendorId || d.productId != productId)
            continue;
        // Matches beyond kMaxHidDevices are counted but not listed: 12 matching devices give 10
        // paths and a return value of 12.
        if (paths.size() < kMaxHidDevices)
            paths.push_back(d.path);
        ++count;
    }
    return count;
}

bool CHidBase::OpenDevice(const std::string& path)
{
    if (IsOpen()) {
        VLX_LINK_LOG(vlxlog::Error, "CHidBase::OpenDevice", "One device is already opened.");
        return false;
    }
    if (path.empty() || m_backend == nullptr) {
        VLX_LINK_LOG(vlxlog::Error, "CHidBase::OpenDevice", "Invalid parameter.");
        return false;
    }
    std::unique_ptr<IHidHandle> handle = m_backend->Open(path);
    if (!handle)
        return false;
    const int in = handle->InputReportLength();
    const int out = handle->OutputReportLength();
    // Both lengths must fit the fixed 128-byte read and write buffers.
    if (in < 1 || in > kMaxReportLength || out < 1 || out > kMaxReportLength) {
        VLX_LINK_LOG(vlxlog::Error, "CHidBase::OpenDevice", "invalide device report byte length.");
        return false;
    }
    // Without this reset, a wake-up left over from an earlier connection would end the first Read
    // at once.
    m_wake = false;
    {
        std::lock_guard lock(m_handleMutex);
        m_handle = std::move(handle);
        m_inputLength = in;
        m_outputLength = out;
    }
    m_devicePath = path;
    return true;
}

void CHidBase::CloseDevice()
{
    std::shared_ptr<IHidHandle> old;
    {
        std::lock_guard lock(m_handleMutex);
        old.swap(m_handle);
        m_inputLength = 0;
        m_outputLength = 0;
    }
    // Interrupt is called outside the lock. A Read holding its own copy keeps the handle object
    // alive until it returns.
    if (old)
        old->Interrupt();
    m_devicePath.clear();
}

bool CHidBase::IsOpen() const
{
    std::lock_guard lock(m_handleMutex);
    return m_handle != nullptr;
}

std::shared_ptr<IHidHandle> CHidBase::Handle() const
{
    std::lock_guard lock(m_handleMutex);
    return m_handle;
}

bool CHidBase::Write(const uint8_t* frame, int length)
{
    std::shared_ptr<IHidHandle> handle;
    int outLength = 0;
    {
        std::lock_guard lock(m_handleMutex);
        handle = m_handle;
        outLength = m_outputLength;
    }
    // Byte 0 of the report is the ID, so a frame may use at most outLength - 1 bytes: with 65-byte
    // reports, 1 to 64.
    if (frame == nullptr || length <= 0 || (handle && length > outLength - 1)) {
        VLX_LINK_LOG(vlxlog::Error, "CHidBase::Write", "invalide parameter.");
        return false;
    }
    if (!handle) {
        VLX_LINK_LOG(vlxlog::Error, "CHidBase::Write", "Please OpenDevice before Write.");
        return false;
    }
    // The buffer is shared, so writes from several threads are serialised. Zeroing pads shorter
    // frames, and the full report length is always sent.
    std::lock_guard writeLock(m_writeMutex);
    std::memset(m_writeBuffer, 0, sizeof m_writeBuffer);
    std::memcpy(m_writeBuffer + 1, frame, static_cast<size_t>(length));
    if (!handle->WriteReport(m_writeBuffer, static_cast<size_t>(outLength))) {
        VLX_LINK_LOG(vlxlog::Error, "CHidBase::Write", "error code %ld", -1L);
        return false;
    }
    return true;
}

bool CHidBase::Read(const uint8_t** frame)
{
    std::shared_ptr<IHidHandle> handle;
    int inLength = 0;
    {
        std::lock_guard lock(m_handleMutex);
        handle = m_handle;
        inLength = m_inputLength;
    }
    if (!handle) {
        VLX_LINK_LOG(vlxlog::Error, "CHidBase::Read", "Please OpenDevice before Read.");
        return false;
    }
    for (;;) {
        std::memset(m_readBuffer, 0, sizeof m_readBuffer);
        // The exchange clears the flag, so one wake ends one Read. The buffer was just zeroed, so
        // the caller gets an all-zero frame.
        if (m_wake.exchange(false)) {
            if (frame != nullptr)
                *frame = m_readBuffer + 1;
            return true;
        }
        // A different or null handle means the device was closed or reopened since this Read
        // began.
        if (Handle() != handle)
            return false; // closed under the read
        const int n = handle->ReadReport(m_readBuffer, static_cast<size_t>(inLength), kReadSliceMs);
        if (n < 0)
            return false;
        if (n > 0) {
            // The returned pointer points into m_readBuffer, which the next Read overwrites.
            if (frame != nullptr)
                *frame = m_readBuffer + 1;
            return true;
        }
    }
}

void CHidBase::WakeReader()
{
    m_wake = true;
    if (auto handle = Handle())
        handle->Interrupt();
}

bool CHidBase::ParseVidPid(const std::string& path, uint16_t& vendorId, uint16_t& productId)
{
    const size_t at = path.find("#VID_");
    // The PID digits start 14 characters after '#', so the path must reach at least at + 18. In
    // "#VID_1234&PID_5678" the VID digits are at+5..at+8 and the PID digits at+14..at+17; the
    // characters between them are not examined.
    if (at == std::string::npos || path.size() < at + 18)
        return false;
    const std::string_view text(path);
    uint32_t vid = 0;
    uint32_t pid = 0;
    if (!ParseHexDigits(text.substr(at + 5, 4), vid) || !ParseHexDigits(text.substr(at + 14, 4), pid))
        return false;
    vendorId = static_cast<uint16_t>(vid);
    productId = static_cast<uint16_t>(pid);
    return true;
}
