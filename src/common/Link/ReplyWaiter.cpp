/*
 * Keeps one outstanding request per link, guarded by a mutex and a condition variable. The
 * requester arms the waiter with the reply code it expects, then waits. The receiving thread
 * offers each frame, and a matching frame is stored and wakes the waiter. Cancel and the abandon
 * predicate end the wait early.
 */
#include "common/Link/ReplyWaiter.h"

#include <algorithm>
#include <chrono>

void ReplyWaiter::Arm(uint8_t expectedCode)
{
    std::lock_guard lock(m_mutex);
    m_armed = true;
    m_expected = expectedCode;
    m_arrived = false;
    m_cancelled = false;
    // Clearing the cancel flag here means a Cancel made before arming does not count.
    m_reply.fill(0);
}

bool ReplyWaiter::Offer(const Frame& frame)
{
    {
        std::lock_guard lock(m_mutex);
        // An unarmed waiter or a different code returns false, and the receiver then treats the
        // frame as unasked.
        if (!m_armed || frame[kFrameCmd] != m_expected)
            return false;
        m_reply = frame;
        m_arrived = true;
    }
    m_condition.notify_all();
    return true;
}

bool ReplyWaiter::Offer(const uint8_t* frame)
{
    if (frame == nullptr)
        return false;
    Frame copy;
    std::copy_n(frame, kFrameSize, copy.begin());
    return Offer(copy);
}

ReplyWaiter::Outcome ReplyWaiter::Wait(int timeoutMs, const std::function<bool()>& abandon)
{
    std::unique_lock lock(m_mutex);
    // A negative timeout is clamped to 0, so the predicate is checked once and the call returns at
    // once.
    const bool done = m_condition.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
        [&] { return m_arrived || m_cancelled || (abandon && abandon()); });
    if (m_cancelled)
        return Outcome::Cancelled;
    if (m_arrived)
        return Outcome::Arrived;
    // The predicate held without an arrival or a cancel, so the abandon condition ended the wait.
    return done ? Outcome::Abandoned : Outcome::TimedOut;
}

Frame ReplyWaiter::TakeReply()
{
    std::lock_guard lock(m_mutex);
    m_arrived = false;
    return m_reply;
}

void ReplyWaiter::Disarm()
{
    std::lock_guard lock(m_mutex);
    m_armed = false;
    m_arrived = false;
}

bool ReplyWaiter::IsArmed() const
{
    std::lock_guard lock(m_mutex);
    return m_armed;
}

void ReplyWaiter::Cancel()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_armed)
            return;
        m_cancelled = true;
    }
    m_condition.notify_all();
}

void ReplyWaiter::Wake()
{
    // Under the lock: a Wait between its check and its sleep cannot miss the change.
    std::lock_guard lock(m_mutex);
    m_condition.notify_all();
}
