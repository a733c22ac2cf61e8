#pragma once
// The one thread primitive of the core: a thread with a "running" signal, a "stop" signal and an
// auto-reset "wake" signal. The body (Run) polls StopRequested() or waits with WaitForStop() /
// WaitForWake(); Stop() asks it to end and joins it. A thread is never ended by force: every loop
// of a body must reach a stop check within a short, bounded time; a body blocked in something else
// (poll, a device read) is woken by OnStopRequested.
// A derived class must call Stop() in its own destructor, before its members go away.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

class CThreadObject
{
public:
    static constexpr uint32_t kForever = std::numeric_limits<uint32_t>::max();

    CThreadObject() = default;
    virtual ~CThreadObject();
    CThreadObject(const CThreadObject&) = delete;
    CThreadObject& operator=(const CThreadObject&) = delete;

    // Starts the thread and waits until its body runs. False when a thread exists already (running,
    // or ended but not joined yet) or cannot start.
    bool Start();
    // Asks the body to end and waits for it. Safe when not running, and from several threads at
    // once (all return once the body has ended). From the body itself it only asks; a later Stop
    // from another thread joins.
    void Stop();
    // Asks the body to end (stop signal + OnStopRequested) without waiting for it.
    void RequestStop();
    // The body is running now.
    bool IsRunning() const;
    // A thread exists that has not been joined (it may have ended already).
    bool HasThread() const;
    // True on the object's own thread.
    bool IsCurrentThread() const;
    bool StopRequested() const;

    // Sets the wake signal: one WaitForWake returns (now, or as soon as it is called).
    void Wake();
    // Waits up to `ms` for the stop signal; true when stop was requested.
    bool WaitForStop(uint32_t ms);
    // Waits up to `ms` for the wake signal or the stop signal and consumes the wake signal; true
    // when woken, false on stop or timeout.
    bool WaitForWake(uint32_t ms = kForever);

protected:
    // The thread body.
    virtual void Run() = 0;
    // Called by Stop() and RequestStop() on the stopping thread after the stop signal is set: wake
    // the body from whatever it waits on besides the signals here.
    virtual void OnStopRequested() { }

private:
    void Body();
    template<typename Predicate>
    bool WaitFor(std::unique_lock<std::mutex>& lock, uint32_t ms, Predicate done);

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_thread;
    std::thread::id m_threadId; // of the thread until it is joined
    bool m_joining = false; // a Stop is waiting for the body to end
    bool m_running = false; // the "running" signal
    bool m_entered = false; // the body has started (stays set when a short body has already ended)
    bool m_stop = false; // the "stop" signal
    bool m_wake = false; // the "wake" signal (auto reset)
};

// A thread whose body is a function given at Start; for threads that need no class of their own.
// The body gets the thread, to check and wait for its signals.
class FunctionThread : public CThreadObject
{
public:
    using Body = std::function<void(FunctionThread& self)>;
    // `onStop` runs when a stop is requested (on the stopping thread): it wakes the body from what
    // it blocks on besides this thread's own signals (a poll on a wake pipe, say).
    explicit FunctionThread(std::function<void()> onStop = {});
    ~FunctionThread() override;

    using CThreadObject::Start;
    bool Start(Body body);

protected:
    void Run() override;
    void OnStopRequested() override;

private:
    Body m_body;
    std::function<void()> m_onStop;
};
