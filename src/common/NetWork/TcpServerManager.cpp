#include "common/NetWork/TcpServerManager.h"

#include "common/Link/LinkFacade.h"
#include "common/Link/LinkLog.h"
#include "common/Link/WindowSink.h"
#include "common/NetWork/UdpBroadCastManager.h"

#include <algorithm>
#include <chrono>

CTCPServerManager::CTCPServerManager(const ILocalAddressProvider& addresses, uint16_t port)
    : m_addresses(addresses)
    , m_port(port)
    , m_server(*this)
{ }

CTCPServerManager::~CTCPServerManager()
{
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
        std::lock_guard lock(m_addressMutex);
        m_localAddress = local->address;
    }
    TcpServerSettings settings;
    settings.maxConnections = 1;
    settings.keepAliveTimeMs = 1000;
    settings.keepAliveIntervalMs = 1000;
    m_server.Apply(settings);
    if (m_server.GetState() != ServerState::Stopped)
        return false;
    return m_server.Start(local->address, m_port);
}

void CTCPServerManager::StopServer()
{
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
    return m_server.GetConnectionCount() != 0 && m_server.IsConnected(m_connection);
}

bool CTCPServerManager::AcquireIdle(int timeoutMs)
{
    std::unique_lock lock(m_idleMutex);
    const bool idle = m_idleCondition.wait_for(
        lock, std::chrono::milliseconds(3 * timeoutMs + 500), [this] { return !m_busy; });
    // After the wait a request goes ahead even when the earlier one has not finished.
    m_busy = true;
    return idle;
}

void CTCPServerManager::ReleaseIdle()
{
    {
        std::lock_guard lock(m_idleMutex);
        m_busy = false;
    }
    m_idleCondition.notify_all();
}

bool CTCPServerManager::WriteFrame(const Frame& frame)
{
    return m_server.Send(m_connection, frame.data(), frame.size());
}

bool CTCPServerManager::Send(Frame& frame, Frame& reply, int timeoutMs)
{
    AcquireIdle(timeoutMs);
    SealFrame(frame);
    const uint8_t expected = static_cast<uint8_t>(frame[kFrameCmd] + 1);
    uint32_t generation = 0;
    {
        std::lock_guard lock(m_lock);
        m_replyBuffer.fill(0);
        m_replyArrived = false;
        m_expected = expected;
        m_pending = true;
        generation = m_cancelGeneration;
    }
    bool passed = false;
    bool cancelled = false;
    for (int attempt = 0; attempt < kWirelessAttempts && !passed && !cancelled; ++attempt) {
        if (!WriteFrame(frame)) {
            VLX_LINK_LOG(
                vlxlog::Error, "CTCPServerManager::Send", "Send failed. cmd=0x%02x", frame[kFrameCmd]);
            continue;
        }
        std::unique_lock lock(m_lock);
        m_replyCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs),
            [&] { return m_replyArrived || m_cancelGeneration != generation; });
        cancelled = m_cancelGeneration != generation;
        if (m_replyArrived && !cancelled) {
            reply = m_replyBuffer;
            passed = CheckReply(reply.data(), expected);
        }
        if (!passed && !cancelled) {
            // A bad reply must not satisfy the next attempt: wait for a fresh one.
            m_replyArrived = false;
            lock.unlock();
            VLX_LINK_LOG(
                vlxlog::Error, "CTCPServerManager::Send", "WaitTimeout. cmd=0x%02x", frame[kFrameCmd]);
            frame[kFrameStatus] = kRepeatedRequestMark;
            SealFrame(frame); // the box drops a repeat whose check byte is stale
        }
    }
    {
        std::lock_guard lock(m_lock);
        m_pending = false;
    }
    ReleaseIdle();
    return passed;
}

void CTCPServerManager::CancelPendingRequest()
{
    {
        std::lock_guard lock(m_lock);
        ++m_cancelGeneration;
    }
    m_replyCondition.notify_all();
}

bool CTCPServerManager::SendAndReceive(Frame& request, Frame& reply, int timeoutMs, int, bool)
{
    return Send(request, reply, std::max(timeoutMs, kWirelessMinTimeoutMs));
}

bool CTCPServerManager::SendNotReceive(Frame& frame)
{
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
    m_assembler.Reset();
    std::string address;
    uint16_t port = 0;
    m_server.GetRemoteAddress(id, address, port);
    VLX_LINK_LOG(vlxlog::Notice, "CTCPServerManager::OnAccept", "id:%d,ip:%s,port:%d,connect success\n",
        static_cast<int>(id), address.c_str(), port);
    if (m_facade != nullptr && m_facade->WindowSink() != nullptr)
        m_facade->WindowSink()->Post(UM_WIRELESS_ACCEPTED, 0, 0);
}

void CTCPServerManager::OnReceive(ConnectionId id, const uint8_t* data, size_t length)
{
    if (id != m_connection)
        return;
    m_assembler.Feed(data, length, [this](const FrameAssembler::Frame& frame) { OnFrame(frame); });
}

void CTCPServerManager::OnFrame(const Frame& frame)
{
#ifndef NDEBUG
    VLX_LINK_TRACE("CTCPServerManager::OnReceive", "OnReceive : cmd=0x%02x,byte4:%d\n", frame[0], frame[4]);
#endif
    {
        std::lock_guard lock(m_lock);
        if (m_pending && frame[kFrameCmd] == m_expected) {
            m_replyBuffer = frame;
            m_replyArrived = true;
            m_replyCondition.notify_all();
            return;
        }
    }
    // Handed on outside the lock, so the handler may answer with any request of its own.
    if (m_facade != nullptr)
        m_facade->OnUnaskedFrame(frame.data(), LinkKind::Wireless, *this);
}

void CTCPServerManager::OnClose(ConnectionId id, SocketOperation operation, int errorCode)
{
#ifndef NDEBUG
    VLX_LINK_TRACE("CTCPServerManager::OnClose", "OnClose :%d %d\n", static_cast<int>(operation), errorCode);
#else
    (void)errorCode;
#endif
    if (id != m_connection || operation != SocketOperation::Receive)
        return;
    if (m_facade != nullptr && m_facade->WindowSink() != nullptr)
        m_facade->WindowSink()->Post(UM_LINK_STATE, 0, 0);
}
