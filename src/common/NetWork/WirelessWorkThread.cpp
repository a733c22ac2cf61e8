/*
 * Runs one wireless device task per thread start and posts its result to a window. Launch joins
 * any finished earlier thread, records the task and window, and sets m_active before starting the
 * thread. Run either calls the given job, which reports for itself, or runs the task through
 * RunTask and posts 1 or 0 with the task's message from ResultMessageOf. Stop clears m_active
 * before joining, so a stopped task posts nothing, and OnStopRequested calls the cancel hook so a
 * request blocked on the box ends early.
 */
#include "common/NetWork/WirelessWorkThread.h"

// WORK_JOB and unknown tasks give 0, which Run reads as "post nothing".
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

CWirelessWorkThread::CWirelessWorkThread(IDeviceOperations& operations, std::function<void()> cancel)
    : m_operations(operations)
    , m_cancel(std::move(cancel))
{ }

CWirelessWorkThread::~CWirelessWorkThread()
{
    Stop();
}

bool CWirelessWorkThread::Launch(IWindowSink* window, int task)
{
    if (IsRunning())
        return false;
    // Joining here is needed before a new Start can reuse the thread object.
    CThreadObject::Stop(); // joins the thread of an earlier, finished task
    m_task = task;
    m_window = window;
    // Set before the thread starts, because Run returns at once while it is false; reset when the
    // start fails.
    m_active = true;
    if (!CThreadObject::Start()) {
        m_active = false;
        return false;
    }
    return true;
}

bool CWirelessWorkThread::Start(IWindowSink* window, int task)
{
    if (task == WORK_JOB)
        return false; // a job comes with its callable: StartJob
    return Launch(window, task);
}

bool CWirelessWorkThread::StartJob(std::function<void()> job)
{
    // Checked before m_job is replaced, so a running job's callable is never overwritten under it;
    // Launch checks again.
    if (!job || IsRunning())
        return false;
    m_job = std::move(job);
    return Launch(nullptr, WORK_JOB);
}

void CWirelessWorkThread::Stop()
{
    // Cleared before the join, so a task that finishes during the join skips its Post.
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
    if (m_task == WORK_JOB) {
        m_job();
        return;
    }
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
        return m_operations.OpenLink() && m_operations.ReadAll();
    case WORK_READ_MODE_NAMES:
        return static_cast<bool>(m_operations.ReadModeNames());
    case WORK_RECALL_MODE:
        // A failed recall skips both the pause and the read.
        if (!m_operations.RecallMode(index))
            return false;
        // A true result from WaitForStop ends the task as failed without the read.
        if (WaitForStop(m_recallSettleMs))
            return false;
        return static_cast<bool>(m_operations.ReadAll());
    case WORK_SAVE_MODE:
        return m_operations.SaveToModeSlot(index) && m_operations.NameModeSlot(name, index);
    case WORK_WRITE_PC_MODE:
        // Target 0 and notify 2 are passed unchanged to WriteBlocks.
        return static_cast<bool>(m_operations.WriteBlocks(blocks[0], blocks[1], blocks[2], 0, 2));
    default:
        return false; // no such task
    }
}
