#pragma once
// How the core layers reach the main window: numbered messages (WindowMessages.h), posted (queued)
// or sent (the caller waits until the window has handled it), and the window's timers. The UI
// implements these interfaces; core code keeps a pointer and checks it for null before every use.

#include "common/Link/WindowMessages.h"

#include <atomic>
#include <cstdint>
#include <functional>

class IWindowSink
{
public:
    virtual ~IWindowSink() = default;
    // Queues the message for the window's thread and returns at once.
    virtual void Post(uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
    // Hands the message to the window and waits until it has been handled. Never call it from a
    // thread the window's thread may be waiting for.
    virtual intptr_t Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
};

// Timers owned by the window. A timer repeats every periodMs until killed; each expiry calls the
// callback given with it, on the window's thread. Setting a running timer again restarts it with
// the new period and callback.
class ITimerHost
{
public:
    virtual ~ITimerHost() = default;
    virtual void SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> onExpiry) = 0;
    virtual void KillTimer(uint32_t id) = 0;
};

// A millisecond tick count (wraps like any 32-bit tick count); tests drive it by hand.
class ITickClock
{
public:
    virtual ~ITickClock() = default;
    virtual uint32_t NowMs() const = 0;
};

// The monotonic clock of the process.
class SteadyTickClock : public ITickClock
{
public:
    uint32_t NowMs() const override;
};

// The window a core object talks to, exchangeable at any time from any thread; without one,
// messages go nowhere.
class WindowPoster
{
public:
    void SetSink(IWindowSink* sink) { m_sink = sink; }
    IWindowSink* Sink() const { return m_sink.load(); }
    void Post(uint32_t msg, uintptr_t wParam, intptr_t lParam) const
    {
        if (IWindowSink* sink = m_sink.load())
            sink->Post(msg, wParam, lParam);
    }
    intptr_t Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) const
    {
        if (IWindowSink* sink = m_sink.load())
            return sink->Send(msg, wParam, lParam);
        return 0;
    }

private:
    std::atomic<IWindowSink*> m_sink {nullptr};
};
