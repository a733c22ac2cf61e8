#pragma once
// One box's request/reply matching on the Wi-Fi link: one request at a time, its reply matched by
// the command byte (request + 1) in the box's pending-reply record, three attempts with the repeat
// mark. The TCP server manager keeps one for its one box; a venue keeps one per box, so a reply
// can only ever satisfy a request of the connection it came in on.

#include "common/Link/Frame.h"
#include "common/Link/LinkResult.h"
#include "common/Link/ReplyWaiter.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

inline constexpr uint8_t kRepeatedRequestMark = 2; // byte 3 of a request sent again

class WirelessExchange
{
public:
    // Writes one sealed frame to the box's connection; false when it could not.
    using Writer = std::function<bool(const Frame&)>;

    // `logName` names the caller in the link's log lines.
    explicit WirelessExchange(const char* logName);

    // One request with reply: writes a sealed copy of the frame up to `attempts` times, waiting
    // `timeoutMs` for each reply; a repeat carries 2 in byte 3 and a fresh check byte. `frame`
    // itself is never changed. A second caller waits for the first (at most 3 × its timeout +
    // 500 ms). Ok when a reply passed the reply rules; else why not (the last attempt's reason).
    LinkResult Exchange(const Frame& frame, Frame& reply, int timeoutMs, int attempts, const Writer& write);
    // A frame from the box: true when it is the awaited reply, else it is unasked.
    bool Offer(const Frame& frame) { return m_pending.Offer(frame); }
    // Ends the request in progress at once, as Cancelled.
    void Cancel() { m_pending.Cancel(); }
    // The connection is gone: the request in progress, and every one until Reopen, ends at once
    // as LinkClosed instead of waiting out its attempts.
    void Abandon();
    // A new connection: requests wait for their replies again.
    void Reopen();

private:
    bool AcquireIdle(int timeoutMs);
    void ReleaseIdle();

    const char* m_logName;
    ReplyWaiter m_pending; // the one outstanding request (the PendingReply record)
    std::atomic<bool> m_abandoned {false};

    // Lets one request out at a time.
    std::mutex m_idleMutex;
    std::condition_variable m_idleCondition;
    bool m_busy = false;
};
