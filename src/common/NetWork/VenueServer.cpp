/*
 * Keeps one VenueSession per box address and routes the TCP server's io-thread callbacks to it:
 * OnAccept finds or makes the session and attaches the connection, OnReceive hands bytes to that
 * connection's session, and OnClose detaches it. Both maps change under m_mutex, and each change
 * wakes m_changed for the waiters. Within a session, TakeTurn lets one owner at a time talk to the
 * box, and unasked frames reach the listener before the follower.
 */
#include "common/NetWork/VenueServer.h"

#include "common/Link/LinkLog.h"
#include "common/NetWork/TcpServerManager.h"

#include <algorithm>

// --- VenueSession ----------------------------------------------------------------------------------

VenueSession::VenueSession(std::string address, CTcpServer& server)
    : m_address(std::move(address))
    , m_server(server)
{
    // The session is the wireless transport of its own facade, so the facade's exchanges run
    // through SendAndReceive below with the session itself as turn owner.
    m_facade.SetTransport(LinkKind::Wireless, this);
    m_facade.SetLinkKind(LinkKind::Wireless);
    m_facade.Sender().SetWirelessSender(&m_sender);
}

VenueSession::~VenueSession()
{
    m_facade.Sender().SetWirelessSender(nullptr);
    m_sender.Stop();
    m_facade.SetTransport(LinkKind::Wireless, nullptr);
}

bool VenueSession::IsUp() const
{
    const ConnectionId id = m_connection.load();
    return id != 0 && m_server.IsConnected(id);
}

namespace {
// Per thread, so only a call made on the io thread while the follower hears a frame sees it; sends
// on other threads are unaffected.
thread_local bool t_followerHearing = false;
} // namespace

LinkResult VenueSession::SendAndReceive(const Frame& request, Frame& reply, int timeoutMs, int attempts, bool)
{
    return Exchange(this, request, reply, timeoutMs, attempts);
}

LinkResult VenueSession::Exchange(
    const void* owner, const Frame& request, Frame& reply, int timeoutMs, int attempts)
{
    // The turn covers the whole send-and-wait, so a reply can never be matched to another owner's
    // request.
    if (!TakeTurn(owner, true))
        return LinkStatus::Cancelled; // cancelled while another owner had the box
    // A shorter timeout is raised to kWirelessMinTimeoutMs; each attempt writes to whatever
    // connection is current when it is sent, so after a reconnect a retry goes out on the new one.
    const LinkResult result = m_exchange.Exchange(request, reply, std::max(timeoutMs, kWirelessMinTimeoutMs),
        attempts,
        [this](const Frame& wire) { return m_server.Send(m_connection.load(), wire.data(), wire.size()); });
    ReleaseTurn(owner);
    return result;
}

bool VenueSession::TakeTurn(const void* owner, bool cancellable)
{
    std::unique_lock lock(m_turnMutex);
    // The turn is free to an owner that already has it, which lets an exchange run inside that
    // owner's own transfer hold.
    const auto free = [&] { return m_turnOwner == nullptr || m_turnOwner == owner; };
    if (cancellable) {
        // Listed while waiting so CancelExchangeOf can tell a waiting owner from an unknown one.
        m_waiting.push_back(owner);
        m_turnFree.wait(lock, [&] { return free() || m_cancelledWaiter == owner; });
        m_waiting.erase(std::find(m_waiting.begin(), m_waiting.end(), owner));
        // A cancel wins over a turn that came free at the same moment: the owner leaves without
        // the turn and the mark is cleared.
        if (m_cancelledWaiter == owner) {
            m_cancelledWaiter = nullptr;
            return false;
        }
    } else {
        m_turnFree.wait(lock, free);
    }
    m_turnOwner = owner;
    // Nested: BeginTransfer gives holds 1, an exchange inside it 2, its release 1, and EndTransfer
    // 0, which frees the turn.
    ++m_turnHolds;
    return true;
}

void VenueSession::HoldTurn(const void* owner)
{
    TakeTurn(owner, false);
}

void VenueSession::ReleaseTurn(const void* owner)
{
    {
        std::lock_guard lock(m_turnMutex);
        if (m_turnOwner != owner || m_turnHolds == 0)
            return;
        if (--m_turnHolds == 0)
            m_turnOwner = nullptr;
    }
    m_turnFree.notify_all();
}

void VenueSession::CancelExchangeOf(const void* owner)
{
    {
        std::lock_guard lock(m_turnMutex);
        // The turn holder's running exchange is cancelled directly; a waiting owner is marked
        // instead and woken, and an owner in neither place is ignored.
        if (m_turnOwner == owner) {
            m_exchange.Cancel();
            return;
        }
        if (std::find(m_waiting.begin(), m_waiting.end(), owner) == m_waiting.end())
            return;
        m_cancelledWaiter = owner;
    }
    m_turnFree.notify_all();
}

void VenueSession::SetFollower(ILinkListener* follower)
{
    std::lock_guard lock(m_followerMutex);
    m_follower = follower;
}

bool VenueSession::FollowerHearing()
{
    return t_followerHearing;
}

void VenueSession::TellFollower(const std::function<void(ILinkListener&)>& tell)
{
    std::lock_guard lock(m_followerMutex);
    if (m_follower != nullptr)
        tell(*m_follower);
}

bool VenueSession::SendNotReceive(Frame& frame)
{
    // Sealed once and sent as is up to kWirelessAttempts times; only a failed write is retried,
    // and no reply is awaited.
    SealFrame(frame);
    for (int attempt = 0; attempt < kWirelessAttempts; ++attempt) {
        if (m_server.Send(m_connection.load(), frame.data(), frame.size()))
            return true;
    }
    return false;
}

void VenueSession::Attach(ConnectionId id)
{
    // A fresh connection starts with empty frame assembly and lifts the abandon mark left by the
    // last Detach, so exchanges can wait for replies again.
    m_assembler.Reset();
    m_exchange.Reopen();
    m_connection = id;
    ++m_connections;
}

void VenueSession::Accepted()
{
    if (ILinkListener* listener = m_listener.load())
        listener->OnWirelessAccepted();
    TellFollower([](ILinkListener& follower) { follower.OnWirelessAccepted(); });
}

bool VenueSession::Detach(ConnectionId id)
{
    ConnectionId expected = id;
    // Clears the connection only if it is still `id`: after Attach of a newer id, Detach of the
    // old one fails and leaves the new connection alone.
    if (!m_connection.compare_exchange_strong(expected, 0))
        return false; // an older connection of a box that has reconnected
    m_exchange.Abandon(); // a request waiting for this box ends now
    // What the box's session established ends with its connection; the box's data stays.
    m_facade.Session().ClearFlags();
    return true;
}

void VenueSession::ClosedByBox(bool byBox)
{
    if (ILinkListener* listener = m_listener.load(); listener != nullptr && byBox)
        listener->OnWirelessClosedByBox();
    // The follower hears of every end of the box's connection: its link is gone either way.
    TellFollower([](ILinkListener& follower) { follower.OnWirelessClosedByBox(); });
}

void VenueSession::Receive(ConnectionId id, const uint8_t* data, size_t length)
{
    // Bytes of a connection that is no longer the session's are dropped, even when they arrive
    // after a reconnect.
    if (id != m_connection.load())
        return;
    m_assembler.Feed(data, length, [this](const FrameAssembler::Frame& frame) {
        // A frame the waiting exchange takes as its reply goes no further; any other is unasked
        // and goes to the listener, then the follower.
        if (m_exchange.Offer(frame))
            return;
        if (ILinkListener* listener = m_listener.load())
            listener->OnUnaskedFrame(frame, LinkKind::Wireless, *this);
        TellFollower([&frame](ILinkListener& follower) {
            // Answered above: the follower only hears it.
            struct Answered final : IUnaskedReplyPath
            {
                bool SendNotReceive(Frame&) override { return true; }
                void UnscramblePayload(Frame&) override { }
            } answered;
            // Set only around the follower's call, so the window facade's SendNotReceive made
            // inside it returns true without writing to the box.
            t_followerHearing = true;
            follower.OnUnaskedFrame(frame, LinkKind::Wireless, answered);
            t_followerHearing = false;
        });
    });
}

// --- VenueServer -----------------------------------------------------------------------------------

VenueServer::VenueServer(const ILocalAddressProvider& addresses, Options options)
    : m_addresses(addresses)
    , m_options(options)
    , m_announcer(addresses,
          CUdpBroadCastManager::Options {options.announcePort, options.tcpPort, options.announcePeriodMs},
          [this] { Restart(); })
    , m_server(*this)
{ }

VenueServer::~VenueServer()
{
    Stop();
}

bool VenueServer::Start()
{
    const auto local = m_addresses.GetLocalAddress();
    if (!local) {
        VLX_LINK_LOG(vlxlog::Warn, "VenueServer::Start", "no local IPv4 address: the venue is not started\n");
        return false;
    }
    TcpServerSettings settings;
    // Room for a box's new connection while the PC still holds its old one.
    settings.maxConnections = m_options.maxBoxes * 2;
    settings.keepAliveTimeMs = 1000;
    settings.keepAliveIntervalMs = 1000;
    m_server.Apply(settings);
    if (!m_server.Start(local->address, m_options.tcpPort))
        return false;
    // Announces the port actually bound, which differs from the option when tcpPort is 0.
    m_announcer.SetTcpPort(m_server.LocalPort());
    if (!m_announcer.Start()) {
        m_server.Stop();
        // An announcer that fails undoes the server start, so nothing runs and the sessions are
        // down.
        DetachAll();
        return false;
    }
    return true;
}

void VenueServer::Stop()
{
    m_announcer.Stop();
    m_server.Stop(); // reports no close: the sessions are let go below
    DetachAll();
}

void VenueServer::DetachAll()
{
    std::vector<std::shared_ptr<VenueSession>> detached;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, session] : m_byConnection) {
            if (session->Detach(id))
                detached.push_back(session);
        }
        m_byConnection.clear();
    }
    m_changed.notify_all();
    for (const std::shared_ptr<VenueSession>& session : detached)
        session->ClosedByBox(false); // the follower hears that the box's link is gone
}

void VenueServer::Restart()
{
    // On the announcer's thread: the server is restarted here, the announcer by Start.
    m_server.Stop();
    // The dropped connections' sessions go down and their followers hear it before the server
    // listens again.
    DetachAll();
    Start();
}

void VenueServer::Changed()
{
    {
        std::lock_guard lock(m_mutex); // a waiter between its check and its wait sees the change
    }
    m_changed.notify_all();
}

void VenueServer::OnAccept(ConnectionId id)
{
    std::string address;
    uint16_t port = 0;
    // A connection whose peer address is unknown or not IPv4 text is closed before any session is
    // made for it.
    if (!m_server.GetRemoteAddress(id, address, port) || !IsIpv4Text(address)) {
        VLX_LINK_LOG(vlxlog::Warn, "VenueServer::OnAccept", "refused a connection without an IPv4 address\n");
        m_server.Disconnect(id);
        return;
    }
    std::shared_ptr<VenueSession> session;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_sessions.find(address);
        if (it == m_sessions.end()) {
            // The limit counts addresses with a session, connected or not, so a known box that
            // reconnects is never refused.
            if (m_sessions.size() >= m_options.maxBoxes) {
                VLX_LINK_LOG(vlxlog::Warn, "VenueServer::OnAccept", "refused %s: the venue has %zu boxes\n",
                    address.c_str(), m_sessions.size());
                m_server.Disconnect(id);
                return;
            }
            auto made = std::make_shared<VenueSession>(address, m_server);
            if (m_options.linkSettleMs >= 0)
                made->Facade().SetLinkSettleMs(m_options.linkSettleMs);
            if (m_options.replyWaitCapMs > 0)
                made->Facade().SetReplyWaitCapMs(m_options.replyWaitCapMs);
            it = m_sessions.emplace(address, std::move(made)).first;
        }
        session = it->second;
        // The session's connection changes together with the map, so a waiter that counts the
        // map finds every counted session connected.
        if (const ConnectionId old = session->Connection(); old != 0) {
            // The box came back while the PC still held its old connection: that one is dead.
            m_byConnection.erase(old);
            // The old connection is detached without ClosedByBox, so listeners hear only Accepted;
            // its later OnClose finds no entry and returns.
            session->Detach(old);
            m_server.Disconnect(old);
        }
        m_byConnection[id] = session;
        session->Attach(id);
    }
    VLX_LINK_LOG(vlxlog::Notice, "VenueServer::OnAccept", "id:%d,ip:%s,port:%d,connect success\n",
        static_cast<int>(id), address.c_str(), port);
    session->Accepted();
    // Wakes the waiters only after the listener and follower have heard of the box.
    Changed();
}

void VenueServer::OnReceive(ConnectionId id, const uint8_t* data, size_t length)
{
    std::shared_ptr<VenueSession> session;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_byConnection.find(id);
        if (it == m_byConnection.end())
            return;
        session = it->second;
    }
    session->Receive(id, data, length);
}

void VenueServer::OnClose(ConnectionId id, SocketOperation operation, int)
{
    std::shared_ptr<VenueSession> session;
    bool wasCurrent = false;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_byConnection.find(id);
        if (it == m_byConnection.end())
            return;
        session = it->second;
        m_byConnection.erase(it);
        wasCurrent = session->Detach(id);
    }
    // A close seen while receiving counts as the box's own; any other end reaches only the
    // follower.
    if (wasCurrent)
        session->ClosedByBox(operation == SocketOperation::Receive);
    Changed();
}

std::vector<std::shared_ptr<VenueSession>> VenueServer::Sessions() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<VenueSession>> sessions;
    for (const auto& [address, session] : m_sessions)
        sessions.push_back(session);
    return sessions;
}

std::vector<std::shared_ptr<VenueSession>> VenueServer::ConnectedSessions() const
{
    std::vector<std::shared_ptr<VenueSession>> sessions = Sessions();
    std::erase_if(sessions, [](const std::shared_ptr<VenueSession>& s) { return !s->IsUp(); });
    return sessions;
}

size_t VenueServer::ConnectedCount() const
{
    std::lock_guard lock(m_mutex);
    return m_byConnection.size();
}

std::shared_ptr<VenueSession> VenueServer::Find(const std::string& address) const
{
    if (!IsIpv4Text(address))
        return nullptr;
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(address);
    return it == m_sessions.end() ? nullptr : it->second;
}

bool VenueServer::WaitForBoxes(size_t count, std::chrono::steady_clock::time_point deadline) const
{
    std::unique_lock lock(m_mutex);
    // Counts live connections, and a reconnecting box replaces its entry, so it never counts
    // twice.
    return m_changed.wait_until(lock, deadline, [&] { return m_byConnection.size() >= count; });
}

std::shared_ptr<VenueSession> VenueServer::WaitForBox(
    const std::string& address, std::chrono::steady_clock::time_point deadline) const
{
    if (!IsIpv4Text(address))
        return nullptr;
    std::unique_lock lock(m_mutex);
    std::shared_ptr<VenueSession> found;
    // Wakes on each connect or close and returns the session once its address has a current
    // connection.
    m_changed.wait_until(lock, deadline, [&] {
        auto it = m_sessions.find(address);
        if (it == m_sessions.end() || it->second->Connection() == 0)
            return false;
        found = it->second;
        return true;
    });
    return found;
}
