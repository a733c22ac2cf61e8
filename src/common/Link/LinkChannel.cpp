/*
 * Sends each request through the transport of the session's current link kind and lets only one
 * exchange run at a time per link, using a per-link Turn guarded by a mutex and condition
 * variable. A thread-local pointer set by ExchangeCancelScope ties a thread's exchanges to its
 * ExchangeCancel. Cancel uses that link to wake a requester waiting for its turn, or to keep
 * cancelling its transport request until the turn is released.
 */
#include "common/Link/LinkChannel.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr int kWirelessMinTimeoutMs = 2000;
// How often a cancel is repeated while the exchange it targets has not ended: a cancel that lands
// before the transport has armed its reply record does not count there.
constexpr auto kCancelRepeat = std::chrono::milliseconds(10);

// Each thread sees only the token of its own scope; null outside a scope marks a plain requester
// that cannot be cancelled.
thread_local ExchangeCancel* t_cancel = nullptr;
} // namespace

ExchangeCancelScope::ExchangeCancelScope(ExchangeCancel& cancel)
{
    t_cancel = &cancel;
}

ExchangeCancelScope::~ExchangeCancelScope()
{
    t_cancel = nullptr;
}

LinkChannel::LinkChannel(const LinkSession& session)
    : m_session(session)
{ }

void LinkChannel::SetTransport(LinkKind kind, ILinkTransport* transport)
{
    m_transports[Slot(kind)] = transport;
}

ILinkTransport* LinkChannel::TransportOf(LinkKind kind) const
{
    return m_transports[Slot(kind)].load();
}

ILinkTransport* LinkChannel::Transport() const
{
    return TransportOf(m_session.Kind());
}

bool LinkChannel::IsLinkOpen() const
{
    const ILinkTransport* transport = Transport();
    return transport != nullptr && transport->IsUp() && m_session.LinkOpenFlag();
}

int LinkChannel::TimeoutFor(uint8_t cmd, LinkKind kind)
{
    if (kind == LinkKind::Wireless)
        return std::max(CommandTimeoutMs(cmd, LinkTimeouts::Wireless), kWirelessMinTimeoutMs);
    return CommandTimeoutMs(cmd, LinkTimeouts::Usb);
}

int LinkChannel::AttemptsFor(LinkKind kind)
{
    return kind == LinkKind::Wireless ? kWirelessSendAttempts : kSendAttempts;
}

LinkResult LinkChannel::Request(const Frame& request, Frame& reply)
{
    const ExchangeCancel* cancel = t_cancel;
    if (cancel != nullptr && cancel->IsCancelled())
        return LinkStatus::Cancelled;
    const LinkKind kind = m_session.Kind();
    ILinkTransport* transport = TransportOf(kind);
    if (transport == nullptr || !transport->IsUp())
        return LinkStatus::LinkClosed;
    const uint8_t cmd = request[kFrameCmd];
    int timeoutMs = TimeoutFor(cmd, kind);
    // With a command time of 15000 ms and a cap of 50, each attempt waits 50 ms; a cap of 0 or
    // less changes nothing.
    if (const int cap = m_replyWaitCapMs.load(); cap > 0)
        timeoutMs = std::min(timeoutMs, cap);

    // The turn comes from the kind read once above, so switching the link mid-exchange cannot
    // release another link's turn.
    Turn& turn = m_turns[Slot(kind)];
    {
        std::unique_lock lock(turn.mutex);
        turn.changed.wait(lock, [&] { return !turn.busy || (cancel != nullptr && cancel->IsCancelled()); });
        // Still busy here means the wait ended only through cancellation; this requester never
        // took the turn and must not clear it.
        if (turn.busy)
            return LinkStatus::Cancelled; // cancelled while waiting for its turn
        turn.busy = true;
        // Owner and transport are recorded so that Cancel can find this exchange and cancel the
        // very transport it uses.
        turn.owner = cancel;
        turn.transport = transport;
    }
    // The exchange runs outside the lock, so Cancel can take the mutex and reach the transport
    // meanwhile.
    const LinkResult result
        = transport->SendAndReceive(request, reply, timeoutMs, AttemptsFor(kind), IsScrambledCommand(cmd));
    {
        std::lock_guard lock(turn.mutex);
        turn.busy = false;
        turn.owner = nullptr;
        turn.transport = nullptr;
    }
    // Wakes both the requesters waiting for the turn and a Cancel loop waiting for busy to clear.
    turn.changed.notify_all();
    return result;
}

std::function<void()> LinkChannel::BeginTransfer()
{
    ILinkTransport* transport = Transport();
    if (transport == nullptr)
        return {};
    transport->BeginTransfer();
    // The captured pointer ends the transfer on the transport it began on; with no transport the
    // returned function is empty.
    return [transport] { transport->EndTransfer(); };
}

void LinkChannel::Cancel(ExchangeCancel& cancel)
{
    // Set before scanning, so any Request started afterwards returns Cancelled at its first check.
    cancel.m_cancelled = true;
    for (Turn& turn : m_turns) {
        std::unique_lock lock(turn.mutex);
        turn.changed.notify_all(); // a requester waiting for its turn gives up
        // Each wait releases the mutex, so the holder can clear busy, which ends the loop.
        while (turn.busy && turn.owner == &cancel) {
            turn.transport->CancelRequest();
            turn.changed.wait_for(lock, kCancelRepeat);
        }
    }
}
