/*
 * Serialises request-reply exchanges on one link and matches replies by command: each request
 * waits for the previous one, is sealed and written through the caller's writer, and the armed
 * ReplyWaiter takes the reply. A failed attempt is resent marked as a repeat until one succeeds,
 * is cancelled or the attempts run out, or until Abandon marks the connection gone; Reopen clears
 * that mark.
 */
#include "common/NetWork/WirelessExchange.h"

#include "common/Link/LinkLog.h"

#include <chrono>

WirelessExchange::WirelessExchange(const char* logName)
    : m_logName(logName)
{ }

bool WirelessExchange::AcquireIdle(int timeoutMs)
{
    std::unique_lock lock(m_idleMutex);
    // Waits at most 3 * timeoutMs + 500 ms for the previous exchange, e.g. 3500 ms for a 1000 ms
    // timeout.
    const bool idle = m_idleCondition.wait_for(
        lock, std::chrono::milliseconds(3 * timeoutMs + 500), [this] { return !m_busy; });
    // After the wait a request goes ahead even when the earlier one has not finished.
    m_busy = true;
    return idle;
}

void WirelessExchange::ReleaseIdle()
{
    {
        std::lock_guard lock(m_idleMutex);
        m_busy = false;
    }
    m_idleCondition.notify_all();
}

void WirelessExchange::Abandon()
{
    m_abandoned = true;
    m_pending.Wake();
}

void WirelessExchange::Reopen()
{
    m_abandoned = false;
}

LinkResult WirelessExchange::Exchange(
    const Frame& frame, Frame& reply, int timeoutMs, int attempts, const Writer& write)
{
    AcquireIdle(timeoutMs);
    Frame wire = frame;
    SealFrame(wire);
    const uint8_t cmd = wire[kFrameCmd];
    // The reply carries the request's command plus one, wrapping in uint8_t: 0x20 expects 0x21,
    // 0xFF expects 0x00.
    const uint8_t expected = static_cast<uint8_t>(cmd + 1);
    reply.fill(0);
    m_pending.Arm(expected);
    const auto abandoned = [this] { return m_abandoned.load(); };
    LinkResult result = LinkStatus::Timeout;
    for (int attempt = 0;
         attempt < attempts && result != LinkStatus::Ok && result != LinkStatus::Cancelled && !abandoned();
         ++attempt) {
        if (!write(wire)) {
            VLX_LINK_LOG(vlxlog::Error, m_logName, "Send failed. cmd=0x%02x", cmd);
            // A failed write is retried on the next attempt without the repeat mark.
            result = LinkStatus::LinkClosed;
            continue;
        }
        const ReplyWaiter::Outcome outcome = m_pending.Wait(timeoutMs, abandoned);
        if (outcome == ReplyWaiter::Outcome::Cancelled) {
            result = LinkStatus::Cancelled;
            break;
        }
        result = LinkStatus::Timeout;
        if (outcome == ReplyWaiter::Outcome::Arrived) {
            // Taking the reply consumes it: a bad one must not satisfy the next attempt.
            const Frame received = m_pending.TakeReply();
            result = StatusOf(CheckReplyStatus(received.data(), expected));
            if (result)
                reply = received;
        }
        if (!result) {
            VLX_LINK_LOG(vlxlog::Error, m_logName, "WaitTimeout. cmd=0x%02x", cmd);
            wire[kFrameStatus] = kRepeatedRequestMark;
            SealFrame(wire); // the box drops a repeat whose check byte is stale
        }
    }
    // An exchange ended by Abandon reports LinkClosed instead of Timeout.
    if (abandoned() && result != LinkStatus::Ok && result != LinkStatus::Cancelled)
        result = LinkStatus::LinkClosed;
    m_pending.Disarm();
    ReleaseIdle();
    return result;
}
