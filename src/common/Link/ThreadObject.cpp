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
    if (m_thread.joinable())
        return false;
    m_stop = false;
    m_running = false;
    m_entered = false;
    try {
        m_thread = std::thread(&CThreadObject::Body, this);
    } catch (const std::system_error&) {
        return false;
    }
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

void CThreadObject::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            return;
        m_stop = true;
    }
    m_cv.notify_all();
    OnStopRequested();
    if (m_thread.get_id() == std::this_thread::get_id()) {
        return; // asked from the body itself: it returns on its own, a later Stop joins it
    }
    m_thread.join();
}

bool CThreadObject::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_thread.joinable() && m_running;
}

bool CThreadObject::StopRequested() const
{
    std::lock_guard lock(m_mutex);
    return m_stop;
}

bool CThreadObject::WaitForStop(uint32_t ms)
{
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
}
