#pragma once
// The one outstanding request of a link (its pending-reply record): armed with the reply code it
// waits for, offered every frame that arrives, waited on with a timeout, and disarmed. The USB
// engine and the TCP server manager each keep one; the receiving thread offers frames, the
// requesting thread arms, waits and takes the reply. Thread-safe.

#include "common/Link/Frame.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class ReplyWaiter
{
public:
    enum class Outcome {
        Arrived, // the awaited reply is there: TakeReply
        TimedOut,
        Cancelled, // Cancel() ended this request
        Abandoned, // the caller's abandon condition became true
    };

    // Starts waiting for the reply with `expectedCode`. A Cancel() before this call does not count.
    void Arm(uint8_t expectedCode);
    // A frame that arrived: true when it is the awaited reply (kept and signalled), false when no
    // request waits for it, so it is the receiver's to hand on as unasked.
    bool Offer(const Frame& frame);
    bool Offer(const uint8_t* frame); // 64 bytes
    // Waits up to timeoutMs for the reply. `abandon`, when given, is checked under the waiter's lock
    // and ends the wait early; whoever changes what it reads calls Wake() afterwards.
    Outcome Wait(int timeoutMs, const std::function<bool()>& abandon = {});
    // The reply that arrived. Taking it consumes the arrival: the next Wait waits for a fresh one.
    Frame TakeReply();
    // Nothing waits any more; later frames are unasked.
    void Disarm();
    bool IsArmed() const;

    // Ends the request in progress, if any: its Wait returns Cancelled, now and for the rest of
    // this arming.
    void Cancel();
    // Makes a Wait in progress check its abandon condition again.
    void Wake();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_armed = false;
    uint8_t m_expected = 0;
    bool m_arrived = false;
    bool m_cancelled = false;
    Frame m_reply {};
};
