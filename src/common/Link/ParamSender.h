#pragma once
// Writes changed parameters to the box without flooding the link: at most one flush per 50 ms
// through the window's timer 1012 on USB, or from the wireless sender thread.

#include "common/Link/Frame.h"
#include "common/Link/WindowSink.h"

#include <cstdint>
#include <vector>

class ParamModel;
class LinkFacade;

// The wireless sender thread (polls the pending changes and writes them over TCP). The wireless
// layer provides it; without one, the wireless throttle action flushes on the caller's thread.
class IWirelessSender
{
public:
    virtual ~IWirelessSender() = default;
    virtual void Start() = 0; // creates the thread if needed and lets it run
    virtual void Stop() = 0; // clears its running flag and joins it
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

    ParamSender(ParamModel& model, LinkFacade& link);

    // The main window's set-up: always-delay 0, period 50, its timer host, timer 1012.
    void Configure(ITimerHost* window, uint32_t periodMs = 50, uint32_t timerId = TIMER_PARAM_THROTTLE,
        bool alwaysDelay = false);
    // The tick source; null restores the steady clock. Must outlive the sender.
    void SetClock(const ITickClock* clock);
    void SetWirelessSender(IWirelessSender* sender) { m_wireless = sender; }
    const SendThrottle& Throttle() const { return m_throttle; }

    void WakeThrottle();
    void OnThrottleTimer();
    // Takes every pending index and writes the current values, at most 11 records per frame,
    // ascending. True when every exchange succeeded (also when nothing was pending).
    bool FlushPending();
    void StartWirelessSender();
    void StopWirelessSender();

    // The CMD_SET_PARAMS frames for `indices` (ascending) with their current values in `block`.
    static std::vector<Frame> BuildParamFrames(const ParamBlock& block, const std::vector<int>& indices);

private:
    void ThrottleAction();
    uint32_t Now() const;

    ParamModel& m_model;
    LinkFacade& m_link;
    SendThrottle m_throttle;
    const ITickClock* m_clock = nullptr;
    SteadyTickClock m_steady;
    bool m_everSent = false;
    IWirelessSender* m_wireless = nullptr;
};
