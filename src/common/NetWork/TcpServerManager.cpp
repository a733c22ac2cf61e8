/*
 * Runs the PC end of the wireless link on top of CTcpServer. StartServer binds to the provider's
 * local address and the fixed port. The io thread's callbacks track the one current connection,
 * cut its byte stream into frames with FrameAssembler, and offer each frame to the
 * WirelessExchange. Frames the exchange does not claim go to the link listener. Requests from
 * other threads run through the exchange, which writes each attempt with WriteFrame.
 */
#include "common/NetWork/TcpServerManager.h"

#include "common/Link/LinkLog.h"
#include "common/NetWork/UdpBroadCastManager.h"

#include <algorithm>

CTCPServerManager::CTCPServerManager(const ILocalAddressProvider& addresses, uint16_t port)
    : m_addresses(addresses)
    , m_port(port)
    , m_server(*this)
{ }

CTCPServerManager::~CTCPServerManager()
{
    // Stopping in the body ends the io thread's callbacks before any member is destroyed.
    m_server.Stop();
}

bool CTCPServerManager::StartServer()
{
    const auto local = m_addresses.GetLocalAddress();
    if (!local) {
        VLX_LINK_LOG(vlxlog::Warn, "CTCPServerManager::StartServer",
            "no local IPv4 address: the wireless server is not started\n");
        return false;
    }
    {
        // LocalAddressText reads this from other threads, so it is written under the mutex.
        std::lock_guard lock(m_addressMutex);
        m_localAddress = local->address;
    }
    TcpServerSettings settings;
    settings.maxConnections = 1;
    settings.keepAliveTimeMs = 1000;
    settings.keepAliveIntervalMs = 1000;
    m_server.Apply(settings);
    // Apply only takes effect at the next Start, so applying first is harmless; this check makes a
    // second StartServer return false without binding again.
    if (m_server.GetState() != ServerState::Stopped)
        return false;
    return m_server.Start(local->address, m_port);
}

void CTCPServerManager::StopServer()
{
    // Leaves a server that is Starting or Stopping alone.
    if (m_server.GetState() == ServerState::Started)
        m_server.Stop();
}

std::string CTCPServerManager::LocalAddressText() const
{
    std::lock_guard lock(m_addressMutex);
    return m_localAddress;
}

bool CTCPServerManager::IsDeviceConnected() const
{
    // m_connection keeps the last accepted id after that connection closes, so IsConnected is what
    // rules out a stale id.
    return m_server.GetConnectionCount() != 0 && m_server.IsConnected(m_connection);
}

std::string CTCPServerManager::BoxAddress() const
{
    std::string address;
    uint16_t port = 0;
    if (!IsDeviceConnected() || !m_server.GetRemoteAddress(m_connection, address, port))
        return {};
    return address;
}

bool CTCPServerManager::WriteFrame(const Frame& frame)
{
    return m_server.Send(m_connection, frame.data(), frame.size());
}

LinkResult CTCPServerManager::Send(const Frame& frame, Frame& reply, int timeoutMs)
{
    return Exchange(frame, reply, timeoutMs, kWirelessAttempts);
}

LinkResult CTCPServerManager::Exchange(const Frame& frame, Frame& reply, int timeoutMs, int attempts)
{
    // The exchange handles attempts, timeouts and matching the reply; the lambda only writes each
    // attempt to the current connection.
    return m_exchange.Exchange(
        frame, reply, timeoutMs, attempts, [this](const Frame& wire) { return WriteFrame(wire); });
}

void CTCPServerManager::CancelPendingRequest()
{
    m_exchange.Cancel();
}

LinkResult CTCPServerManager::SendAndReceive(
    const Frame& request, Frame& reply, int timeoutMs, int attempts, bool)
{
    // The timeout is raised to the wireless minimum (500 → 2000 ms), and the scramble flag is
    // ignored.
    return Exchange(request, reply, std::max(timeoutMs, kWirelessMinTimeoutMs), attempts);
}

bool CTCPServerManager::SendNotReceive(Frame& frame)
{
    // Sealed once, so every attempt writes the same bytes; the loop stops at the first write that
    // succeeds.
    SealFrame(frame);
    for (int attempt = 0; attempt < kWirelessAttempts; ++attempt) {
        if (WriteFrame(frame))
            return true;
    }
    return false;
}

void CTCPServerManager::OnAccept(ConnectionId id)
{
    if (m_announcer != nullptr)
        m_announcer->StopWithoutWaiting(); // its thread may be waiting for this one
    m_connection = id;
    // A new box replaces the old connection, and the reset drops any partial frame left from it.
    m_assembler.Reset();
    std::string address;
    uint16_t port = 0;
    m_server.GetRemoteAddress(id, address, port);
    VLX_LINK_LOG(vlxlog::Notice, "CTCPServerManager::OnAccept", "id:%d,ip:%s,port:%d,connect success\n",
        static_cast<int>(id), address.c_str(), port);
    if (ILinkListener* listener = m_listener.load())
        listener->OnWirelessAccepted();
}

void CTCPServerManager::OnReceive(ConnectionId id, const uint8_t* data, size_t length)
{
    // Bytes from any connection but the latest accepted one are dropped.
    if (id != m_connection)
        return;
    m_assembler.Feed(data, length, [this](const FrameAssembler::Frame& frame) { OnFrame(frame); });
}

void CTCPServerManager::OnFrame(const Frame& frame)
{
#ifndef NDEBUG
    if (CarriesPassword(frame[0]))
        VLX_LINK_TRACE(
            "CTCPServerManager::OnReceive", "OnReceive : cmd=0x%02x\n", frame[0]); // digits stay out
    else
        VLX_LINK_TRACE(
            "CTCPServerManager::OnReceive", "OnReceive : cmd=0x%02x,byte4:%d\n", frame[0], frame[4]);
#endif
    // True when the frame answered the request in progress.
    if (m_exchange.Offer(frame))
        return;
    // Handed on outside the waiter's lock, so the handler may answer with any frame of its own.
    if (ILinkListener* listener = m_listener.load())
        listener->OnUnaskedFrame(frame, LinkKind::Wireless, *this);
}

void CTCPServerManager::OnClose(ConnectionId id, SocketOperation operation, int errorCode)
{
#ifndef NDEBUG
    VLX_LINK_TRACE("CTCPServerManager::OnClose", "OnClose :%d %d\n", static_cast<int>(operation), errorCode);
#else
    (void)errorCode;
#endif
    // Only a close during a read on the current connection means the box left; failed sends are
    // not reported here.
    if (id != m_connection || operation != SocketOperation::Receive)
        return;
    if (ILinkListener* listener = m_listener.load())
        listener->OnWirelessClosedByBox();
}
