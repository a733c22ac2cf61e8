/*
 * Turns pending parameter changes into set-parameter frames and writes them through the request
 * channel, paced by a throttle. WakeThrottle decides whether to flush now or to arm the window
 * timer, whose expiry callback flushes later. ThrottleAction picks the path by link kind: on USB
 * it flushes on the calling thread, and on wireless it wakes the sender thread. Flush holds a
 * mutex for its whole run, so flushes from the window thread and the sender thread follow one
 * another. The link state is checked after the pending rows are taken from the model.
 */
#include "common/Link/ParamSender.h"

#include <chrono>

uint32_t SteadyTickClock::NowMs() const
{
    using namespace std::chrono;
    // Truncated to 32 bits, the tick wraps about every 49.7 days. WakeThrottle's unsigned
    // subtraction still gives the right elapsed time across the wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ParamSender::ParamSender(
    ParamModel& model, const LinkSession& session, IRequestChannel& channel, const ILinkState& link)
    : m_model(model)
    , m_session(session)
    , m_channel(channel)
    , m_link(link)
{
    m_throttle.owner = &model;
}

void ParamSender::Configure(ITimerHost* window, uint32_t periodMs, uint32_t timerId, bool alwaysDelay)
{
    // Stops any timer on the previous host, so that host never calls back into this sender after
    // it is replaced.
    if (m_throttle.window != nullptr)
        m_throttle.window->KillTimer(m_throttle.timerId);
    m_throttle.window = window;
    m_throttle.period = periodMs;
    m_throttle.timerId = timerId;
    m_throttle.alwaysDelay = alwaysDelay ? 1 : 0;
}

void ParamSender::SetClock(const ITickClock* clock)
{
    m_clock = clock;
}

uint32_t ParamSender::Now() const
{
    return m_clock != nullptr ? m_clock->NowMs() : m_steady.NowMs();
}

void ParamSender::SetThrottleTimer()
{
    m_throttle.window->SetTimer(m_throttle.timerId, m_throttle.period, [this] { OnThrottleTimer(); });
}

void ParamSender::WakeThrottle()
{
    if (m_throttle.disabled)
        return;
    if (m_throttle.window == nullptr) {
        // No window to own the timer (tools, tests without one): write at once.
        ThrottleAction();
        return;
    }
    // Each wake first cancels the armed timer, so at most one expiry is ever pending.
    m_throttle.window->KillTimer(m_throttle.timerId);
    if (m_throttle.alwaysDelay) {
        SetThrottleTimer();
        return;
    }
    const uint32_t now = Now();
    // With a 50 ms period, a flush at tick 1000 and a wake at 1030, 30 < 50, so the timer is armed
    // for a full 50 ms rather than the 20 ms left. A wake at 1060 flushes at once.
    if (!m_everSent || now - m_throttle.lastSend >= m_throttle.period) {
        m_throttle.lastSend = now;
        m_everSent = true;
        ThrottleAction();
    } else {
        SetThrottleTimer();
    }
}

void ParamSender::OnThrottleTimer()
{
    if (m_throttle.window != nullptr)
        m_throttle.window->KillTimer(m_throttle.timerId);
    // Stamping the send time here makes a wake right after a timer flush wait for the timer too.
    m_throttle.lastSend = Now();
    m_everSent = true;
    ThrottleAction();
}

void ParamSender::ThrottleAction()
{
    if (m_session.Kind() == LinkKind::Wireless)
        StartWirelessSender();
    else
        FlushPending();
}

std::vector<Frame> ParamSender::BuildParamFrames(std::span<const PendingChange> changes)
{
    std::vector<Frame> frames;
    std::vector<ParamRecord> records;
    records.reserve(kMaxParamRecords);
    auto emit = [&] {
        Frame f {};
        MakeSetParamsRequest(records, f);
        frames.push_back(f);
        records.clear();
    };
    for (const PendingChange& change : changes) {
        // Indices outside the descriptor table produce no record and are dropped without notice.
        if (change.index < 0 || change.index >= epi_Param_Count)
            continue;
        const ParamDesc& row = g_ParamDesc[static_cast<size_t>(change.index)];
        records.push_back({static_cast<uint16_t>(row.offset), static_cast<uint8_t>(row.bytes), change.value});
        // For example, 25 changes give frames of 11, 11 and 3 records, in the order the changes
        // were given.
        if (records.size() == kMaxParamRecords)
            emit();
    }
    if (!records.empty())
        emit();
    return frames;
}

bool ParamSender::FlushPending()
{
    return static_cast<bool>(Flush());
}

LinkResult ParamSender::Flush()
{
    const std::lock_guard flushing(m_flushing);
    if (m_model.PendingCount() == 0)
        return LinkStatus::Ok;
    // The rows leave the model before the link check, so a closed link discards them rather than
    // keeping them for later.
    const PendingChanges taken = m_model.TakePendingChanges();
    if (!m_link.IsLinkOpen())
        return LinkStatus::LinkClosed; // the box closed the link: what it gets next comes from a fresh read
    LinkResult first;
    for (const Frame& frame : BuildParamFrames(taken)) {
        Frame reply {};
        // Every frame is still sent. `first` starts as Ok and takes only the first failure.
        if (LinkResult result = m_channel.Request(frame, reply); !result && first)
            first = result;
    }
    return first;
}

void ParamSender::StartWirelessSender()
{
    if (m_wireless != nullptr)
        m_wireless->Start();
    else
        FlushPending();
}

void ParamSender::StopWirelessSender()
{
    if (m_wireless != nullptr)
        m_wireless->Stop();
}
