/*
 * Builds the facade's parts in declaration order, then registers with the model. The destructor
 * unplugs both transports so they stop calling back, and leaves the model only if this facade is
 * still its link.
 */
#include "common/Link/LinkFacade.h"

LinkFacade::LinkFacade(ParamModel& model)
    : m_model(model)
    , m_channel(m_session)
    , m_sender(model, m_session, m_channel, m_channel)
    , m_context {model, m_session, m_channel, m_channel}
    , m_sessionService(m_session, m_channel, m_sender, m_window)
    , m_blocks(m_context)
    , m_modes(m_context, m_blocks)
    , m_access(m_context)
    , m_wifi(m_context)
{
    m_model.SetLink(this);
}

LinkFacade::~LinkFacade()
{
    for (LinkKind kind : {LinkKind::Usb, LinkKind::Wireless})
        SetTransport(kind, nullptr);
    if (m_model.Link() == this)
        m_model.SetLink(nullptr);
}

void LinkFacade::SetTransport(LinkKind kind, ILinkTransport* transport)
{
    ILinkTransport* old = m_channel.TransportOf(kind);
    // Plugging in the same transport again is a no-op, so its listener is not dropped.
    if (old == transport)
        return;
    if (old != nullptr)
        old->SetListener(nullptr);
    m_channel.SetTransport(kind, transport);
    if (transport != nullptr)
        transport->SetListener(this);
}
