#pragma once
// The link facade's request channel: the two transports (USB, wireless), the choice between them by
// the session's link kind, and one whole exchange at a time per link. Two requesters — the
// parameter sender's flush and a dialog's device job, say — therefore never share a transport's
// one pending-reply record. Answers to unasked frames go straight to the transport
// (SendNotReceive) without waiting here, so a receiving thread is never blocked behind an exchange
// that waits for it.

#include "common/Link/LinkSession.h"
#include "common/Link/LinkTransport.h"
#include "common/Link/RequestChannel.h"

#include <array>
#include <atomic>
#include <mutex>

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
    // IRequestChannel: LinkClosed when the transport of the current kind is missing or down.
    LinkResult Request(const Frame& request, Frame& reply) override;

    // The reply wait per attempt and the attempts of a command on a link: USB 5 × the command's
    // USB time; wireless 3 × its wireless time, at least 2000 ms.
    static int TimeoutFor(uint8_t cmd, LinkKind kind);
    static int AttemptsFor(LinkKind kind);

private:
    static size_t Slot(LinkKind kind) { return kind == LinkKind::Wireless ? 1 : 0; }

    const LinkSession& m_session;
    std::array<std::atomic<ILinkTransport*>, 2> m_transports {};
    std::array<std::mutex, 2> m_exchange; // per link: held for one whole exchange
};
