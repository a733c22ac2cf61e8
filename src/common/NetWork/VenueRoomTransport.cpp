/*
 * Forwards every link operation to its VenueSession with itself as owner, so its exchanges,
 * cancels and transfer holds stay apart from those of the session's own facade, which the session
 * runs with itself as owner.
 */
#include "common/NetWork/VenueRoomTransport.h"

#include "common/NetWork/VenueServer.h"

VenueRoomTransport::VenueRoomTransport(std::shared_ptr<VenueSession> session)
    : m_session(std::move(session))
{ }

VenueRoomTransport::~VenueRoomTransport()
{
    SetListener(nullptr);
}

const std::string& VenueRoomTransport::Address() const
{
    return m_session->Address();
}

bool VenueRoomTransport::IsUp() const
{
    return m_session->IsUp();
}

LinkResult VenueRoomTransport::SendAndReceive(
    const Frame& request, Frame& reply, int timeoutMs, int attempts, bool)
{
    return m_session->Exchange(this, request, reply, timeoutMs, attempts);
}

void VenueRoomTransport::CancelRequest()
{
    m_session->CancelExchangeOf(this);
}

bool VenueRoomTransport::SendNotReceive(Frame& frame)
{
    if (VenueSession::FollowerHearing())
        return true;
    return m_session->SendNotReceive(frame);
}

void VenueRoomTransport::OnLinkClosed()
{
    m_session->Facade().Session().ClearFlags();
}

void VenueRoomTransport::BeginTransfer()
{
    m_session->HoldTurn(this);
}

void VenueRoomTransport::EndTransfer()
{
    m_session->ReleaseTurn(this);
}

void VenueRoomTransport::SetListener(ILinkListener* listener)
{
    // Unsetting when this transport never set a follower leaves the session's follower untouched,
    // so the destructor's call then does nothing.
    if (listener == nullptr && !m_following)
        return;
    m_session->SetFollower(listener);
    m_following = listener != nullptr;
}
