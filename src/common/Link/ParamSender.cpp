#include "common/Link/ParamSender.h"

#include "common/Link/LinkFacade.h"
#include "model/ParamModel.h"

#include <chrono>

uint32_t SteadyTickClock::NowMs() const
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

ParamSender::ParamSender(ParamModel& model, LinkFacade& link)
    : m_model(model)
    , m_link(link)
{
    m_throttle.owner = &model;
}

void ParamSender::Configure(ITimerHost* window, uint32_t periodMs, uint32_t timerId, bool alwaysDelay)
{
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

void ParamSender::WakeThrottle()
{
    if (m_throttle.disabled)
        return;
    if (m_throttle.window == nullptr) {
        // No window to own the timer (tools, tests without one): write at once.
        ThrottleAction();
        return;
    }
    m_throttle.window->KillTimer(m_throttle.timerId);
    if (m_throttle.alwaysDelay) {
        m_throttle.window->SetTimer(m_throttle.timerId, m_throttle.period);
        return;
    }
    const uint32_t now = Now();
    if (!m_everSent || now - m_throttle.lastSend >= m_throttle.period) {
        m_throttle.lastSend = now;
        m_everSent = true;
        ThrottleAction();
    } else {
        m_throttle.window->SetTimer(m_throttle.timerId, m_throttle.period);
    }
}

void ParamSender::OnThrottleTimer()
{
    if (m_throttle.window != nullptr)
        m_throttle.window->KillTimer(m_throttle.timerId);
    m_throttle.lastSend = Now();
    m_everSent = true;
    ThrottleAction();
}

void ParamSender::ThrottleAction()
{
    if (m_model.linkKind.load() == LinkKind::Wireless)
        StartWirelessSender();
    else
        FlushPending();
}

std::vector<Frame> ParamSender::BuildParamFrames(const ParamBlock& block, const std::vector<int>& indices)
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
    for (int index : indices) {
        if (index < 0 || index >= epi_Param_Count)
            continue;
        const ParamDesc& row = g_ParamDesc[static_cast<size_t>(index)];
        records.push_back(
            {static_cast<uint16_t>(row.offset), static_cast<uint8_t>(row.bytes), GetParam(index, block)});
        if (records.size() == kMaxParamRecords)
            emit();
    }
    if (!records.empty())
        emit();
    return frames;
}

bool ParamSender::FlushPending()
{
    if (m_model.PendingCount() == 0)
        return true;
    const PendingChangeMap taken = m_model.TakePendingChanges();
    if (!m_link.IsLinkOpen())
        return false; // the box closed the link: what it gets next comes from a fresh read
    std::vector<int> indices;
    indices.reserve(taken.size());
    for (const auto& entry : taken)
        indices.push_back(entry.first);
    bool all = true;
    for (Frame& frame : BuildParamFrames(m_model.Current(), indices)) {
        Frame reply {};
        if (!m_link.SendRequest(frame, reply, m_link.TimeoutFor(CMD_SET_PARAMS), false))
            all = false;
    }
    return all;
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
