#pragma once
// Writes changed parameters to the box without flooding the link: at most one flush per 50 ms
// through a window timer (1012) on USB, or from the wireless sender thread. Every frame goes out
// through the link's request channel.

#include "common/Link/Frame.h"
#include "common/Link/LinkSession.h"
#include "common/Link/RequestChannel.h"
#include "common/Link/WindowSink.h"
#include "model/ParamModel.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// The wireless sender thread (writes the pending changes over Wi-Fi). The wireless layer provides
// it; without one, the wireless throttle action flushes on the caller's thread.
class IWirelessSender
{
public:
    virtual ~IWirelessSender() = default;
    virtual void Start() = 0; // creates the thread if needed and wakes it
    virtual void Stop() = 0; // ends the thread and joins it
};

class ParamSender
{
public:
    struct SendThrottle
    {
        int32_t alwaysDelay = 0; // 1: always wait a full period
        uint32_t period = 50; // ms
        ITimerHost* window = nullptr; // owns the timer
        uint32_t timerId = TIMER_PARAM_THROTTLE;
        uint32_t lastSend = 0; // tick of the last flush started by the throttle
        int32_t disabled = 0;
        ParamModel* owner = nullptr;
    };

    // The model it takes pending changes from, the session that says which link is in use, the
    // channel it sends through and the state that says whether the link is open. All must outlive it.
    ParamSender(
        ParamModel& model, const LinkSession& session, IRequestChannel& channel, const ILinkState& link);
    ParamSender(const ParamSender&) = delete;
    ParamSender& operator=(const ParamSender&) = delete;

    // The main window's set-up: always-delay 0, period 50, its timer host, timer 1012. The sender
    // sets the timer with its own expiry callback; the window needs to know nothing about it. The
    // timer host must outlive its use here or be replaced (null) before it goes.
    void Configure(ITimerHost* window, uint32_t periodMs = 50, uint32_t timerId = TIMER_PARAM_THROTTLE,
        bool alwaysDelay = false);
    // The tick source; null restores the steady clock. Must outlive the sender.
    void SetClock(const ITickClock* clock);
    void SetWirelessSender(IWirelessSender* sender) { m_wireless = sender; }
    const SendThrottle& Throttle() const { return m_throttle; }

    void WakeThrottle();
    // Takes every pending change and writes it, at most 11 records per frame, ascending. True when
    // every exchange succeeded (also when nothing was pending).
    bool FlushPending();
    // The same, saying why it failed: the first failed exchange's result (the frames after it are
    // still sent), LinkClosed when the link is not open (the rows are dropped), Ok otherwise.
    // One flush at a time: a flush on one thread (the window's) waits for one in progress on
    // another (the wireless sender's), so rows reach the box in the order they were given (a scene
    // switched, its rows, the scene switched back) and, once it returns, every row pending when it
    // was called has been written.
    LinkResult Flush();
    void StartWirelessSender();
    void StopWirelessSender();

    // The CMD_SET_PARAMS frames for `changes` (ascending rows with their values), 11 records each.
    static std::vector<Frame> BuildParamFrames(std::span<const PendingChange> changes);

private:
    void OnThrottleTimer();
    void SetThrottleTimer();
    void ThrottleAction();
    uint32_t Now() const;

    ParamModel& m_model;
    const LinkSession& m_session;
    IRequestChannel& m_channel;
    const ILinkState& m_link;
    SendThrottle m_throttle;
    const ITickClock* m_clock = nullptr;
    SteadyTickClock m_steady;
    bool m_everSent = false;
    IWirelessSender* m_wireless = nullptr;
    std::mutex m_flushing; // held for a whole flush: taking the rows and writing them
};
