#include "common/NetWork/WirelessWorkThread.h"

#include "common/Link/LinkFacade.h"

uint32_t ResultMessageOf(int task)
{
    switch (task) {
    case WORK_CONNECT:
        return UM_WIRELESS_RESULT;
    case WORK_READ_MODE_NAMES:
        return UM_MODE_NAMES_RESULT;
    case WORK_RECALL_MODE:
        return UM_RECALL_MODE_RESULT;
    case WORK_SAVE_MODE:
        return UM_SAVE_MODE_RESULT;
    case WORK_WRITE_PC_MODE:
        return UM_PC_MODE_RESULT;
    default:
        return 0;
    }
}

CWirelessWorkThread::CWirelessWorkThread(LinkFacade& facade, std::function<void()> cancel)
    : m_facade(facade)
    , m_cancel(std::move(cancel))
{ }

CWirelessWorkThread::~CWirelessWorkThread()
{
    Stop();
}

bool CWirelessWorkThread::Start(IWindowSink* window, int task)
{
    if (IsRunning())
        return false;
    CThreadObject::Stop(); // joins the thread of an earlier, finished task
    m_task = task;
    m_window = window;
    m_active = true;
    if (!CThreadObject::Start()) {
        m_active = false;
        return false;
    }
    return true;
}

void CWirelessWorkThread::Stop()
{
    m_active = false;
    CThreadObject::Stop();
}

void CWirelessWorkThread::OnStopRequested()
{
    if (m_cancel)
        m_cancel();
}

void CWirelessWorkThread::Run()
{
    if (!m_active)
        return;
    const bool result = RunTask();
    const uint32_t message = ResultMessageOf(m_task);
    // A stopped task's owner has gone on without it: nothing is posted.
    if (m_active && m_window != nullptr && message != 0)
        m_window->Post(message, result ? 1 : 0, 0);
}

bool CWirelessWorkThread::RunTask()
{
    switch (m_task) {
    case WORK_CONNECT:
        return m_facade.OpenLink() && m_facade.ReadAll();
    case WORK_READ_MODE_NAMES:
        return m_facade.ReadModeNames();
    case WORK_RECALL_MODE:
        if (!m_facade.RecallMode(index))
            return false;
        if (WaitForStop(m_recallSettleMs))
            return false;
        return m_facade.ReadAll();
    case WORK_SAVE_MODE:
        return m_facade.SaveToModeSlot(index) && m_facade.NameModeSlot(name, index);
    case WORK_WRITE_PC_MODE:
        return m_facade.WriteBlocks(blocks[0], blocks[1], blocks[2], 0, 2);
    default:
        return false; // no such task
    }
}
