#pragma once
// Runs one device operation of the wireless link on a thread of its own and reports the result to
// a window as a posted message, so the UI thread never waits seconds for the box. Besides the five
// tasks of the windows it runs any job it is given (the UI's job runner sends every device
// operation on Wi-Fi this way).

#include "common/Link/DeviceOperations.h"
#include "common/Link/ThreadObject.h"
#include "common/Link/WindowSink.h"
#include "model/ParamBlock.h"

#include <array>
#include <atomic>
#include <functional>
#include <string>

enum WorkTask : int {
    WORK_CONNECT = 0, // OpenLink, then ReadAll
    WORK_READ_MODE_NAMES = 1, // ReadModeNames
    WORK_RECALL_MODE = 2, // RecallMode(index), a pause, then ReadAll
    WORK_SAVE_MODE = 3, // SaveToModeSlot(index), then NameModeSlot(name, index)
    WORK_WRITE_PC_MODE = 4, // WriteBlocks(blocks[0] current, [1] Sing, [2] Disco, target 0, notify 2)
    WORK_JOB = 5, // the callable given to StartJob; it reports its result itself
};

// The message a task's result is posted with (0 for a job: it posts nothing).
uint32_t ResultMessageOf(int task);

class CWirelessWorkThread : public CThreadObject
{
public:
    // `cancel` interrupts a request in progress (the TCP server manager's CancelPendingRequest),
    // so Stop never waits for a box that does not answer. `operations` must outlive the worker.
    explicit CWirelessWorkThread(IDeviceOperations& operations, std::function<void()> cancel = {});
    ~CWirelessWorkThread() override;

    // The caller sets index, name or blocks first. False when a task is still running or the
    // thread cannot start.
    bool Start(IWindowSink* window, int task);
    // Runs `job` on the worker's thread. The job may ask StopRequested() between its steps. False
    // when a task is still running or the thread cannot start.
    bool StartJob(std::function<void()> job);
    // Ends a running task; a request in progress is cancelled and the task's result is not posted.
    // Does nothing when no task runs.
    void Stop();

    // Pause between a recall and the read that follows it (500 ms; tests shorten it).
    void SetRecallSettleMs(uint32_t ms) { m_recallSettleMs = ms; }

    int index = 0; // device-mode position, 0-based
    std::string name; // device-mode name for a save
    std::array<ParamBlock, 3> blocks {};

protected:
    void Run() override;
    void OnStopRequested() override;

private:
    bool Launch(IWindowSink* window, int task);
    bool RunTask();

    IDeviceOperations& m_operations;
    std::function<void()> m_cancel;
    std::atomic<bool> m_active {false};
    int m_task = -1;
    IWindowSink* m_window = nullptr;
    std::function<void()> m_job;
    uint32_t m_recallSettleMs = 500;
};
