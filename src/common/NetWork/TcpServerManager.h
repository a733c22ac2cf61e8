#pragma once
// The PC end of the Wi-Fi link. The PC is the server: it announces itself, the box's Wi-Fi module
// connects to it, and from then on both sides exchange the same 64-byte frames as on USB. One
// request at a time; the reply is matched by its command byte; every other frame the box sends
// goes to the link facade like an unsolicited USB report. Payloads are never scrambled here.

#include "common/Link/Frame.h"
#include "common/Link/LinkTransport.h"
#include "common/NetWork/FrameAssembler.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/TcpServer.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

class LinkFacade;
class CUdpBroadCastManager;

inline constexpr int kWirelessAttempts = 3;
inline constexpr int kWirelessMinTimeoutMs = 2000;
inline constexpr uint8_t kRepeatedRequestMark = 2; // byte 3 of a request sent again

class CTCPServerManager : public ILinkTransport, private ITcpServerListener
{
public:
    // `port` is 8086 in the product; tests pass 0 for a free port (see Port()).
    CTCPServerManager(const ILocalAddressProvider& addresses, uint16_t port);
    ~CTCPServerManager() override;
    CTCPServerManager(const CTCPServerManager&) = delete;
    CTCPServerManager& operator=(const CTCPServerManager&) = delete;

    // Where unasked frames and the window messages go; the announcer to stop when the box
    // connects. Both may be null and must outlive the manager's server.
    void SetFacade(LinkFacade* facade) { m_facade = facade; }
    void SetAnnouncer(CUdpBroadCastManager* announcer) { m_announcer = announcer; }

    // Binds to the local address and listens. False when already running, when the PC has no
    // address (nothing is bound then) or when the port cannot be bound.
    bool StartServer();
    void StopServer();
    bool IsServerStarted() const { return m_server.GetState() == ServerState::Started; }
    bool IsDeviceConnected() const;
    uint16_t Port() const { return m_server.LocalPort(); }
    std::string LocalAddressText() const;

    // One request with reply: seals the frame, sends it up to three times, waiting `timeoutMs`
    // for each reply; a repeat carries 2 in byte 3 and a fresh check byte. A second caller waits
    // for the first (at most 3 × its timeout + 500 ms). True when a reply passed the reply rules.
    bool Send(Frame& frame, Frame& reply, int timeoutMs);
    // Ends the request in progress at once, as a failure (a worker being stopped uses it).
    void CancelPendingRequest();

    // ILinkTransport
    bool IsUp() const override { return IsDeviceConnected(); }
    bool SendAndReceive(Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble) override;
    bool SendNotReceive(Frame& frame) override;
    void UnscramblePayload(Frame&) override { }
    LinkTimeouts Timeouts() const override { return LinkTimeouts::Wireless; }
    void OnLinkClosed() override { StopServer(); }

private:
    // ITcpServerListener, on the server's io thread.
    void OnAccept(ConnectionId id) override;
    void OnReceive(ConnectionId id, const uint8_t* data, size_t length) override;
    void OnClose(ConnectionId id, SocketOperation operation, int errorCode) override;

    void OnFrame(const Frame& frame);
    bool AcquireIdle(int timeoutMs);
    void ReleaseIdle();
    bool WriteFrame(const Frame& frame);

    const ILocalAddressProvider& m_addresses;
    const uint16_t m_port;
    LinkFacade* m_facade = nullptr;
    CUdpBroadCastManager* m_announcer = nullptr;

    // The one outstanding request: pending flag, expected reply code, the reply and its signal.
    mutable std::mutex m_lock;
    std::condition_variable m_replyCondition;
    bool m_pending = false;
    uint8_t m_expected = 0;
    bool m_replyArrived = false;
    uint32_t m_cancelGeneration = 0;
    Frame m_replyBuffer {};

    // Lets one request out at a time.
    std::mutex m_idleMutex;
    std::condition_variable m_idleCondition;
    bool m_busy = false;

    std::atomic<ConnectionId> m_connection {0};
    FrameAssembler m_assembler; // io thread only
    mutable std::mutex m_addressMutex;
    std::string m_localAddress;
    CTcpServer m_server; // last: its io thread stops before the members above go away
};
