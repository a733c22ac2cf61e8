#pragma once
// The PC end of the Wi-Fi link. The PC is the server: it announces itself, the box's Wi-Fi module
// connects to it, and from then on both sides exchange the same 64-byte frames as on USB. One
// request at a time; the reply is matched by its command byte; every other frame the box sends,
// and the box's arrival and departure, go to the link listener (the link facade) like an
// unsolicited USB report. Payloads are never scrambled here.

#include "common/Link/Frame.h"
#include "common/Link/LinkTransport.h"
#include "common/NetWork/FrameAssembler.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/TcpServer.h"
#include "common/NetWork/WirelessExchange.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class CUdpBroadCastManager;

inline constexpr int kWirelessAttempts = kWirelessSendAttempts;
inline constexpr int kWirelessMinTimeoutMs = 2000;

class CTCPServerManager : public ILinkTransport, private ITcpServerListener
{
public:
    // `port` is 8086 in the product; tests pass 0 for a free port (see Port()).
    CTCPServerManager(const ILocalAddressProvider& addresses, uint16_t port);
    ~CTCPServerManager() override;
    CTCPServerManager(const CTCPServerManager&) = delete;
    CTCPServerManager& operator=(const CTCPServerManager&) = delete;

    // The announcer to stop when the box connects; may be null and must outlive the server.
    void SetAnnouncer(CUdpBroadCastManager* announcer) { m_announcer = announcer; }

    // Binds to the local address and listens. False when already running, when the PC has no
    // address (nothing is bound then) or when the port cannot be bound.
    bool StartServer();
    void StopServer();
    bool IsServerStarted() const { return m_server.GetState() == ServerState::Started; }
    bool IsDeviceConnected() const;
    // The connected box's address ("192.168.4.2"), empty while no box is connected.
    std::string BoxAddress() const;
    uint16_t Port() const { return m_server.LocalPort(); }
    std::string LocalAddressText() const;

    // One request with reply: sends a sealed copy of the frame up to three times, waiting
    // `timeoutMs` for each reply; a repeat carries 2 in byte 3 and a fresh check byte. `frame`
    // itself is never changed. A second caller waits for the first (at most 3 × its timeout +
    // 500 ms). Ok when a reply passed the reply rules; else why not (the last attempt's reason).
    LinkResult Send(const Frame& frame, Frame& reply, int timeoutMs);
    // Ends the request in progress at once, as Cancelled (a worker being stopped uses it).
    void CancelPendingRequest();

    // ILinkTransport
    bool IsUp() const override { return IsDeviceConnected(); }
    LinkResult SendAndReceive(
        const Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble) override;
    void CancelRequest() override { CancelPendingRequest(); }
    bool SendNotReceive(Frame& frame) override;
    void UnscramblePayload(Frame&) override { }
    void OnLinkClosed() override { StopServer(); }
    void SetListener(ILinkListener* listener) override { m_listener = listener; }

private:
    // ITcpServerListener, on the server's io thread.
    void OnAccept(ConnectionId id) override;
    void OnReceive(ConnectionId id, const uint8_t* data, size_t length) override;
    void OnClose(ConnectionId id, SocketOperation operation, int errorCode) override;

    void OnFrame(const Frame& frame);
    bool WriteFrame(const Frame& frame);
    LinkResult Exchange(const Frame& frame, Frame& reply, int timeoutMs, int attempts);

    const ILocalAddressProvider& m_addresses;
    const uint16_t m_port;
    std::atomic<ILinkListener*> m_listener {nullptr};
    CUdpBroadCastManager* m_announcer = nullptr;

    // One request at a time and its reply (the PendingReply record).
    WirelessExchange m_exchange {"CTCPServerManager::Send"};

    std::atomic<ConnectionId> m_connection {0};
    FrameAssembler m_assembler; // io thread only
    mutable std::mutex m_addressMutex;
    std::string m_localAddress;
    CTcpServer m_server; // last: its io thread stops before the members above go away
};
