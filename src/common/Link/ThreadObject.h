#pragma once
// A thread with a "running" signal and a "stop" signal. The body (Run) polls StopRequested() or
// waits with WaitForStop(); Stop() asks it to end and joins it. A thread is never ended by
// force: every loop of a body must reach a stop check within a short, bounded time.
// A derived class must call Stop() in its own destructor, before its members go away.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class CThreadObject
{
public:
    CThreadObject() = default;
    virtual ~CThreadObject();
    CThreadObject(const CThreadObject&) = delete;
    CThreadObject& operator=(const CThreadObject&) = delete;

    // Starts the thread and waits until its body runs. False when it already runs or cannot start.
    bool Start();
    // Asks the body to end (stop signal + OnStopRequested) and waits for it. Safe when not running.
    void Stop();
    bool IsRunning() const;
    bool StopRequested() const;

protected:
    // The thread body.
    virtual void Run() = 0;
    // Called by Stop() on the stopping thread after the stop signal is set: wake the body from
    // whatever it waits on.
    virtual void OnStopRequested() { }
    // Waits up to `ms` for the stop signal; true when stop was requested.
    bool WaitForStop(uint32_t ms);

private:
    void Body();

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_thread;
    bool m_running = false; // the "running" signal
    bool m_entered = false; // the body has started (stays set when a short body has already ended)
    bool m_stop = false; // the "stop" signal
};
