/*
 * Presents SimBox instances as HID devices, keyed by path, inside the process. Each Device owns
 * its box and a queue of frames ordered by the time they fall due. A handle's WriteReport passes
 * the frame to SimBox::Receive and queues the replies with their delays. ReadReport waits on the
 * device's condition variable until a frame is due, the timeout passes, Interrupt is called or the
 * device is removed. The first open handle installs the box's unasked sink, and the last one
 * removes it and empties the queue. Hotplug listeners are called outside the backend lock.
 */
#include "sim/SimHidBackend.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>

namespace boxsim {

using Clock = std::chrono::steady_clock;

struct SimHidBackend::Device
{
    std::string path;
    std::shared_ptr<SimBox> box;
    SimDeviceOptions options;
    std::mutex mutex;
    std::condition_variable cv;
    struct Queued
    {
        Clock::time_point due;
        Frame frame;
    };
    std::deque<Queued> input; // ordered by due time
    bool removed = false;
    bool interrupted = false;
    int openHandles = 0;

    // Frames are dropped while no handle is open or after removal. upper_bound keeps equal due
    // times in arrival order, so a 50 ms reply queued before a 0 ms one is read after it.
    void Push(const Frame& frame, int delayMs)
    {
        {
            std::lock_guard lock(mutex);
            if (removed || openHandles == 0)
                return;
            const Clock::time_point due = Clock::now() + std::chrono::milliseconds(delayMs);
            auto at = std::upper_bound(input.begin(), input.end(), due,
                [](const Clock::time_point& t, const Queued& q) { return t < q.due; });
            input.insert(at, Queued {due, frame});
        }
        cv.notify_all();
    }
};

namespace {

class SimHidHandle : public IHidHandle
{
public:
    explicit SimHidHandle(std::shared_ptr<SimHidBackend::Device> device)
        : m_device(std::move(device))
    {
        bool first = false;
        {
            std::lock_guard lock(m_device->mutex);
            first = m_device->openHandles++ == 0;
            m_device->interrupted = false;
        }
        if (first) {
            // A weak pointer, because the device owns the box: a sink holding the device strongly
            // would keep both alive for good.
            std::weak_ptr<SimHidBackend::Device> weak = m_device;
            m_device->box->SetUnaskedSink([weak](const Frame& f) {
                if (auto d = weak.lock())
                    d->Push(f, 0);
            });
        }
    }

    ~SimHidHandle() override
    {
        bool last = false;
        {
            std::lock_guard lock(m_device->mutex);
            // The last handle discards unread frames, so a later open starts with an empty queue.
            last = --m_device->openHandles == 0;
            if (last)
                m_device->input.clear();
        }
        if (last)
            m_device->box->SetUnaskedSink({});
    }

    int InputReportLength() const override { return m_device->options.inputReportLength; }
    int OutputReportLength() const override { return m_device->options.outputReportLength; }

    bool WriteReport(const uint8_t* report, size_t length) override
    {
        {
            std::lock_guard lock(m_device->mutex);
            if (m_device->removed)
                return false;
        }
        // Byte 0 must be report ID 0, and the frame is the next kFrameSize bytes. Receive runs
        // without the device lock, and its replies are queued afterwards.
        if (report == nullptr || length < kReportSize || report[0] != 0)
            return false;
        Frame frame;
        std::memcpy(frame.data(), report + 1, kFrameSize);
        for (const Outgoing& out : m_device->box->Receive(frame))
            m_device->Push(out.frame, out.delayMs);
        return true;
    }

    int ReadReport(uint8_t* report, size_t capacity, int timeoutMs) override
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock lock(m_device->mutex);
        for (;;) {
            // Checked in order: removal gives -1, a pending interrupt gives 0 once, then the
            // earliest due frame is returned.
            if (m_device->removed)
                return -1;
            if (m_device->interrupted) {
                m_device->interrupted = false;
                return 0;
            }
            const Clock::time_point now = Clock::now();
            if (!m_device->input.empty() && m_device->input.front().due <= now) {
                const Frame frame = m_device->input.front().frame;
                m_device->input.pop_front();
                // The result starts with report ID 0. A buffer shorter than kReportSize gets only
                // the first n-1 frame bytes, and a zero capacity drops the frame and returns 0.
                const size_t n = std::min(capacity, kReportSize);
                if (n == 0)
                    return 0;
                report[0] = 0;
                std::memcpy(report + 1, frame.data(), n - 1);
                return static_cast<int>(n);
            }
            if (now >= deadline)
                return 0;
            // Sleeps until the deadline or the next frame's due time, whichever comes first. Push,
            // Interrupt and RemoveDevice wake it early. A timeout of 0 checks once and returns.
            Clock::time_point until = deadline;
            if (!m_device->input.empty())
                until = std::min(until, m_device->input.front().due);
            m_device->cv.wait_until(lock, until);
        }
    }

    void Interrupt() override
    {
        {
            std::lock_guard lock(m_device->mutex);
            // The flag stays set until one ReadReport consumes it. Opening a new handle also
            // clears it.
            m_device->interrupted = true;
        }
        m_device->cv.notify_all();
    }

private:
    std::shared_ptr<SimHidBackend::Device> m_device;
};

} // namespace

SimHidBackend::~SimHidBackend() = default;

void SimHidBackend::AddDevice(const std::string& path, std::shared_ptr<SimBox> box, SimDeviceOptions options)
{
    // A device at the same path is removed first, so its listener sees the removal before the new
    // arrival.
    RemoveDevice(path);
    auto device = std::make_shared<Device>();
    device->path = path;
    device->box = std::move(box);
    device->options = options;
    HotplugListener listener;
    {
        std::lock_guard lock(m_mutex);
        m_devices.push_back(device);
        listener = m_listener;
    }
    if (listener)
        listener(true, HidDeviceInfo {path, options.vendorId, options.productId});
}

void SimHidBackend::SetHotplugListener(HotplugListener listener)
{
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

bool SimHidBackend::RemoveDevice(const std::string& path)
{
    std::shared_ptr<Device> gone;
    HotplugListener listener;
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(
            m_devices.begin(), m_devices.end(), [&](const auto& d) { return d->path == path; });
        if (it == m_devices.end())
            return false;
        gone = *it;
        m_devices.erase(it);
        listener = m_listener;
    }
    {
        // Open handles keep the Device alive through their shared_ptr. After this, their reads
        // return -1 and their writes return false.
        std::lock_guard lock(gone->mutex);
        gone->removed = true;
        gone->input.clear();
    }
    gone->cv.notify_all();
    if (listener)
        listener(false, HidDeviceInfo {path, gone->options.vendorId, gone->options.productId});
    return true;
}

std::shared_ptr<SimBox> SimHidBackend::Box(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& d : m_devices) {
        if (d->path == path)
            return d->box;
    }
    return nullptr;
}

int SimHidBackend::OpenHandles(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& d : m_devices) {
        if (d->path == path) {
            // Locks the backend, then the device, in that order.
            std::lock_guard deviceLock(d->mutex);
            return d->openHandles;
        }
    }
    return 0;
}

std::vector<HidDeviceInfo> SimHidBackend::Enumerate(uint16_t vendorId, uint16_t productId)
{
    std::lock_guard lock(m_mutex);
    std::vector<HidDeviceInfo> found;
    for (const auto& d : m_devices) {
        if (d->options.vendorId == vendorId && d->options.productId == productId)
            found.push_back({d->path, d->options.vendorId, d->options.productId});
    }
    return found;
}

std::unique_ptr<IHidHandle> SimHidBackend::Open(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    for (const auto& d : m_devices) {
        if (d->path == path && d->options.openable)
            return std::make_unique<SimHidHandle>(d);
    }
    return nullptr;
}

int SimHidBackend::OpenError(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    for (const auto& d : m_devices) {
        if (d->path == path)
            return d->options.openable ? 0 : d->options.openError;
    }
    return ENOENT;
}

} // namespace boxsim
