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
    std::lock_guard lock(m_startStop);
    if (!CThreadObject::IsRunning()) {
        CThreadObject::Stop(); // joins a thread told to stop; it leaves its loop without waiting
        CThreadObject::Start();
    }
    Wake();
}

void WirelessSender::Stop()
{
    std::lock_guard lock(m_startStop);
    CThreadObject::Stop();
}

bool WirelessSender::IsRunning() const
{
    return CThreadObject::IsRunning() && !StopRequested();
}

void WirelessSender::Run()
{
    // Changes made while a flush runs wake the thread again through the throttle.
    while (WaitForWake())
        m_sender.FlushPending();
}
