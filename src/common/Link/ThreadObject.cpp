#include "common/Link/ThreadObject.h"

#include <chrono>
#include <system_error>

CThreadObject::~CThreadObject()
{
    // The derived destructor has stopped the thread already; this only catches a forgotten Stop
    // of a thread whose body is still in the base (it would be a programming error).
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
}

bool CThreadObject::Start()
{
    std::unique_lock lock(m_mutex);
    if (m_thread.joinable() || m_joining)
        return false;
    m_stop = false;
    m_wake = false;
    m_running = false;
    m_entered = false;
    try {
        m_thread = std::thread(&CThreadObject::Body, this);
    } catch (const std::system_error&) {
        return false;
    }
    m_threadId = m_thread.get_id();
    // Not m_running: a short body may have run to its end before this thread wakes up.
    m_cv.wait(lock, [this] { return m_entered; });
    return true;
}

void CThreadObject::Body()
{
    {
        std::lock_guard lock(m_mutex);
        m_running = true;
        m_entered = true;
    }
    m_cv.notify_all();
    Run();
    std::lock_guard lock(m_mutex);
    m_running = false;
}

void CThreadObject::RequestStop()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable() && !m_joining)
            return;
        m_stop = true;
    }
    m_cv.notify_all();
    OnStopRequested();
}

void CThreadObject::Stop()
{
    RequestStop();
    std::unique_lock lock(m_mutex);
    if (m_threadId == std::this_thread::get_id())
        return; // asked from the body itself: it returns on its own, a later Stop joins it
    if (m_joining) {
        m_cv.wait(lock, [this] { return !m_joining; }); // another thread is joining it
        return;
    }
    if (!m_thread.joinable())
        return;
    std::thread finished = std::move(m_thread);
    m_joining = true;
    lock.unlock();
    finished.join(); // outside the lock: the body takes it on its way out
    lock.lock();
    m_joining = false;
    m_threadId = {};
    lock.unlock();
    m_cv.notify_all();
}

bool CThreadObject::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return (m_thread.joinable() || m_joining) && m_running;
}

bool CThreadObject::HasThread() const
{
    std::lock_guard lock(m_mutex);
    return m_thread.joinable() || m_joining;
}

bool CThreadObject::IsCurrentThread() const
{
    std::lock_guard lock(m_mutex);
    return m_threadId != std::thread::id() && m_threadId == std::this_thread::get_id();
}

bool CThreadObject::StopRequested() const
{
    std::lock_guard lock(m_mutex);
    return m_stop;
}

void CThreadObject::Wake()
{
    {
        std::lock_guard lock(m_mutex);
        m_wake = true;
    }
    m_cv.notify_all();
}

template<typename Predicate>
bool CThreadObject::WaitFor(std::unique_lock<std::mutex>& lock, uint32_t ms, Predicate done)
{
    if (ms == kForever) {
        m_cv.wait(lock, done);
        return true;
    }
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), done);
}

bool CThreadObject::WaitForStop(uint32_t ms)
{
    std::unique_lock lock(m_mutex);
    return WaitFor(lock, ms, [this] { return m_stop; });
}

bool CThreadObject::WaitForWake(uint32_t ms)
{
    std::unique_lock lock(m_mutex);
    WaitFor(lock, ms, [this] { return m_wake || m_stop; });
    if (m_stop)
        return false;
    const bool woken = m_wake;
    m_wake = false;
    return woken;
}

FunctionThread::FunctionThread(std::function<void()> onStop)
    : m_onStop(std::move(onStop))
{ }

FunctionThread::~FunctionThread()
{
    Stop();
}

bool FunctionThread::Start(Body body)
{
    if (HasThread())
        return false;
    m_body = std::move(body);
    return CThreadObject::Start();
}

void FunctionThread::Run()
{
    if (m_body)
        m_body(*this);
}

void FunctionThread::OnStopRequested()
{
    if (m_onStop)
        m_onStop();
}
