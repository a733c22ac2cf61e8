#include "common/NetWork/WirelessSender.h"

WirelessSender::WirelessSender(ParamSender& sender)
    : m_sender(sender)
{ }

WirelessSender::~WirelessSender()
{
    Stop();
}

void WirelessSender::Start()
{
    std::thread finished;
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
        if (m_running) {
            m_wake.notify_one();
            return;
        }
        finished = std::move(m_thread);
    }
    if (finished.joinable())
        finished.join(); // a thread told to stop leaves its loop without waiting for anything
    std::lock_guard lock(m_mutex);
    if (!m_running) {
        m_running = true;
        m_thread = std::thread(&WirelessSender::Loop, this);
    }
    m_wake.notify_one();
}

void WirelessSender::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }
    m_wake.notify_one();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool WirelessSender::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_running;
}

void WirelessSender::Loop()
{
    std::unique_lock lock(m_mutex);
    while (m_running) {
        m_wake.wait(lock, [this] { return m_woken || !m_running; });
        if (!m_running)
            break;
        m_woken = false;
        lock.unlock();
        // Changes made while this flush runs wake the thread again through the throttle.
        m_sender.FlushPending();
        lock.lock();
    }
}
