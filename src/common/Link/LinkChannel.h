#pragma once
// The link facade's request channel: the two transports (USB, wireless), the choice between them by
// the session's link kind, and one whole exchange at a time per link. Two requesters — the
// parameter sender's flush and a dialog's device job, say — therefore never share a transport's
// one pending-reply record. Answers to unasked frames go straight to the transport
// (SendNotReceive) without waiting here, so a receiving thread is never blocked behind an exchange
// that waits for it.
//
// A requester on a thread of its own (a dialog's device job) can be ended from outside without
// touching anyone else's exchange: it runs inside an ExchangeCancelScope, and Cancel(token) ends
// the exchange it has in progress or waits for, and refuses the ones it starts afterwards.

#include "common/Link/LinkSession.h"
#include "common/Link/LinkTransport.h"
#include "common/Link/RequestChannel.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>

// The right to end one requester's exchanges. Shared between the requester's thread (through an
// ExchangeCancelScope) and whoever may cancel it; it must outlive both.
class ExchangeCancel
{
public:
    bool IsCancelled() const { return m_cancelled.load(); }

private:
    friend class LinkChannel;
    std::atomic<bool> m_cancelled {false};
};

// While it lives, the exchanges the current thread makes through any LinkChannel belong to
// `cancel`. Scopes do not nest.
class ExchangeCancelScope
{
public:
    explicit ExchangeCancelScope(ExchangeCancel& cancel);
    ~ExchangeCancelScope();
    ExchangeCancelScope(const ExchangeCancelScope&) = delete;
    ExchangeCancelScope& operator=(const ExchangeCancelScope&) = delete;
};

class LinkChannel final : public IRequestChannel, public ILinkState
{
public:
    explicit LinkChannel(const LinkSession& session);

    void SetTransport(LinkKind kind, ILinkTransport* transport);
    ILinkTransport* TransportOf(LinkKind kind) const;
    // The transport of the session's link kind; null when none is plugged in.
    ILinkTransport* Transport() const;

    // ILinkState: the transport is up and the box accepted the link.
    bool IsLinkOpen() const override;
    // IRequestChannel: LinkClosed when the transport of the current kind is missing or down;
    // Cancelled when the calling thread's ExchangeCancel has been cancelled.
    LinkResult Request(const Frame& request, Frame& reply) override;
    // Begins the transfer on the current link's transport; the function returned ends it on that
    // same transport, whatever the link is by then.
    std::function<void()> BeginTransfer() override;

    // Ends the exchanges of `cancel`'s requester: the one in progress (its transport request is
    // cancelled) or waiting for its turn, and every later one. Returns once none of its exchanges
    // is in progress any more; the exchanges of other requesters go on untouched.
    void Cancel(ExchangeCancel& cancel);

    // Caps every reply wait at `ms` (0: no cap). Tests use it so that a box that never answers
    // fails in milliseconds instead of 5 x 15 s.
    void SetReplyWaitCapMs(int ms) { m_replyWaitCapMs = ms; }

    // The reply wait per attempt and the attempts of a command on a link: USB 5 × the command's
    // USB time; wireless 3 × its wireless time, at least 2000 ms.
    static int TimeoutFor(uint8_t cmd, LinkKind kind);
    static int AttemptsFor(LinkKind kind);

private:
    static size_t Slot(LinkKind kind) { return kind == LinkKind::Wireless ? 1 : 0; }

    // One link's turn: at most one exchange at a time, and who holds it.
    struct Turn
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool busy = false;
        const ExchangeCancel* owner = nullptr; // the holder's token, null for a plain requester
        ILinkTransport* transport = nullptr; // the holder's transport
    };

    const LinkSession& m_session;
    std::array<std::atomic<ILinkTransport*>, 2> m_transports {};
    std::array<Turn, 2> m_turns; // per link
    std::atomic<int> m_replyWaitCapMs {0};
};
