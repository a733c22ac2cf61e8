#include "common/Link/LinkChannel.h"

#include <algorithm>

namespace {
constexpr int kWirelessMinTimeoutMs = 2000;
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
    const LinkKind kind = m_session.Kind();
    ILinkTransport* transport = TransportOf(kind);
    if (transport == nullptr || !transport->IsUp())
        return LinkStatus::LinkClosed;
    const uint8_t cmd = request[kFrameCmd];
    std::lock_guard exchange(m_exchange[Slot(kind)]);
    return transport->SendAndReceive(
        request, reply, TimeoutFor(cmd, kind), AttemptsFor(kind), IsScrambledCommand(cmd));
}
