#pragma once
// Test rigs for the device link: the real engine, device manager and facade against simulated
// boxes over the in-process HID backend, a recording window sink, a log capture, and a manual
// clock with a timer host for the parameter sender.

#include "WaitUntil.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/UsbLinkTransport.h"
#include "common/Link/LinkFacade.h"
#include "common/Link/WindowSink.h"
#include "model/Log.h"
#include "model/ParamModel.h"
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// Results print by name in assertion messages.
inline void PrintTo(const LinkResult& result, std::ostream* out)
{
    *out << result.Name();
}

namespace linktest {

using namespace std::chrono_literals;

using testwait::WaitUntil;

struct Message
{
    uint32_t msg;
    uintptr_t wParam;
    intptr_t lParam;
    bool sent; // Send (true) or Post (false)
};

class RecordingSink : public IWindowSink
{
public:
    void Post(uint32_t msg, uintptr_t wParam, intptr_t lParam) override { Add({msg, wParam, lParam, false}); }
    intptr_t Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) override
    {
        Add({msg, wParam, lParam, true});
        return 0;
    }
    std::vector<Message> Messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    int Count(uint32_t msg) const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count_if(
            m_messages.begin(), m_messages.end(), [&](const Message& m) { return m.msg == msg; }));
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_messages.clear();
    }

private:
    void Add(const Message& m)
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(m);
    }
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

// Collects log records while alive.
class LogCapture
{
public:
    LogCapture()
    {
        vlxlog::SetSink([this](const vlxlog::Record& r) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back(r.text);
        });
    }
    ~LogCapture() { vlxlog::SetSink({}); }
    int Count(const std::string& needle) const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
            [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

inline std::string SimPath(int n)
{
    return "sim://usb/box" + std::to_string(n);
}

// The whole USB link against `boxes` simulated boxes; connected at the HID level to the first:
// the device manager, the USB transport over it, and the facade with that transport plugged in.
struct LinkRig
{
    boxsim::SimHidBackend backend;
    std::vector<std::shared_ptr<boxsim::SimBox>> boxes;
    CDeviceManager manager {&backend};
    ParamModel model;
    UsbLinkTransport usb {manager};
    LinkFacade link {model};
    RecordingSink sink;

    explicit LinkRig(int boxCount = 1, bool connect = true)
    {
        link.SetTransport(LinkKind::Usb, &usb);
        for (int i = 0; i < boxCount; ++i) {
            boxes.push_back(std::make_shared<boxsim::SimBox>());
            backend.AddDevice(SimPath(i), boxes.back());
        }
        manager.SetRemovalSettleMs(0);
        link.SetLinkSettleMs(0);
        link.SetWindowSink(&sink);
        manager.StartReceiveThread();
        if (connect && manager.Enumerate() > 0)
            manager.ConnectDevice(0);
    }
    boxsim::SimBox& box(int i = 0) { return *boxes[static_cast<size_t>(i)]; }
    LinkResult Open() { return link.OpenLink(); }
};

// Time by hand: the sender's tick source and the window's timers.
class ManualClock : public ITickClock
{
public:
    uint32_t NowMs() const override { return now; }
    uint32_t now = 1000;
};

class ManualTimerHost : public ITimerHost
{
public:
    struct Timer
    {
        uint32_t due;
        uint32_t period;
        std::function<void()> onExpiry;
    };

    explicit ManualTimerHost(ManualClock& clock)
        : m_clock(clock)
    { }
    void SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> onExpiry) override
    {
        timers[id] = Timer {m_clock.now + periodMs, periodMs, std::move(onExpiry)};
    }
    void KillTimer(uint32_t id) override { timers.erase(id); }
    bool IsSet(uint32_t id) const { return timers.count(id) != 0; }
    // Moves time forward 1 ms at a time; a due timer fires its callback and runs on (it repeats
    // until killed, like a window timer).
    void Advance(uint32_t ms)
    {
        for (uint32_t i = 0; i < ms; ++i) {
            ++m_clock.now;
            for (auto it = timers.begin(); it != timers.end();) {
                if (it->second.due > m_clock.now) {
                    ++it;
                    continue;
                }
                const uint32_t id = it->first;
                it->second.due = m_clock.now + it->second.period;
                const std::function<void()> onExpiry = it->second.onExpiry;
                if (onExpiry)
                    onExpiry(); // may set or kill timers
                it = timers.upper_bound(id);
            }
        }
    }
    std::map<uint32_t, Timer> timers;

private:
    ManualClock& m_clock;
};

} // namespace linktest
