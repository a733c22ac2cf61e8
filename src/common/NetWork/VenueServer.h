#pragma once
// The PC end of the Wi-Fi link for a venue: many boxes at once, each its own session. The server
// accepts every box that connects (up to a limit) and keeps the announcement going at its interval,
// so a box switched on later joins too. A session is one box, keyed by its address: its own
// connection, its own reply matching (one request at a time), and its own link facade over its own
// parameter model, with its own parameter sender and sender thread. No request or reply ever
// crosses sessions: a frame is only ever offered to the session of the connection it came in on.
// A box that reconnects from the same address takes its session back (the old connection, if the
// PC still holds it, is closed); a box whose connection ends keeps its session (its model), down
// and with its link flags cleared, until it comes back and opens the link again.
//
// This is an addition beside the one-box link (WirelessLink and the TCP server manager), which
// stays as it is: nothing changes for a program that does not make a VenueServer.
//
// Threads: the server's Asio io thread accepts, reads and closes, and offers each frame to its
// session's reply matching or hands it to the session's facade as unasked; callers on any thread
// use a session's facade (one exchange at a time per session, many sessions in parallel); the
// announcer has its two threads; a session's sender thread is made only when its parameter
// sender's throttle first runs on it.
//
// A session can also carry a second link to its box, the window's (VenueRoomTransport, when the
// main window tunes this room): its exchanges take the same one turn per box as the session's own
// facade, and it hears what the box sends unasked after the session's facade has answered it.

#include "common/Link/LinkFacade.h"
#include "common/Link/LinkTransport.h"
#include "common/NetWork/FrameAssembler.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/TcpServer.h"
#include "common/NetWork/UdpBroadCastManager.h"
#include "common/NetWork/WirelessExchange.h"
#include "common/NetWork/WirelessSender.h"
#include "model/ParamModel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class VenueServer;

// How many boxes a venue serves unless told otherwise.
inline constexpr size_t kVenueMaxBoxes = 256;

// One box of the venue: the transport of its connection and the link to it (facade and model).
class VenueSession final : public ILinkTransport
{
public:
    VenueSession(std::string address, CTcpServer& server);
    ~VenueSession() override;
    VenueSession(const VenueSession&) = delete;
    VenueSession& operator=(const VenueSession&) = delete;

    // The box's address ("192.168.4.21"): the session's key.
    const std::string& Address() const { return m_address; }
    // The link to this box: every device operation, over this session's connection only.
    LinkFacade& Facade() { return m_facade; }
    ParamModel& Model() { return m_model; }
    // How often the box has connected (1 for the first connection; more after reconnects).
    int Connections() const { return m_connections.load(); }

    // ILinkTransport
    bool IsUp() const override;
    LinkResult SendAndReceive(
        const Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble) override;
    void CancelRequest() override { CancelExchangeOf(this); }
    bool SendNotReceive(Frame& frame) override;
    void UnscramblePayload(Frame&) override { }
    // The box accepted CMD_LINK close: the venue's server keeps serving the other boxes, and this
    // box's connection stays until the box ends it.
    void OnLinkClosed() override { }
    void BeginTransfer() override { HoldTurn(this); }
    void EndTransfer() override { ReleaseTurn(this); }
    void SetListener(ILinkListener* listener) override { m_listener = listener; }

    // --- a second link to this box (VenueRoomTransport) ---------------------------------------------
    // One exchange with the box for `owner`, in turn with every other owner's (the session's own
    // facade is the session itself): the box has one pending-reply record, so a whole exchange
    // holds the box's one turn. Blocks while another owner's exchange runs.
    LinkResult Exchange(const void* owner, const Frame& request, Frame& reply, int timeoutMs, int attempts);
    // Ends `owner`'s exchange (Cancelled): the one in progress, or the one waiting for the turn;
    // nothing of any other owner's.
    void CancelExchangeOf(const void* owner);
    // `owner` keeps the box's turn from its next exchange until the matching ReleaseTurn: the box
    // hears a block transfer of one link unbroken by the other's exchanges. Nests; blocks while
    // another owner has the turn.
    void HoldTurn(const void* owner);
    void ReleaseTurn(const void* owner);
    // Who else hears the box: frames it sends unasked (after the session's facade has answered
    // them), its connection and its going. Null: nobody. Returns once no call to the old follower
    // runs any more, so the follower may go right after it is unset.
    void SetFollower(ILinkListener* follower);
    // True on the io thread while the follower hears an unasked frame: the session's facade has
    // answered it already, so what the follower would send back goes nowhere.
    static bool FollowerHearing();

private:
    friend class VenueServer;
    // On the io thread; Attach and Detach under the server's lock.
    void Attach(ConnectionId id);
    void Accepted(); // tells the listener, outside the server's lock
    // True when `id` was the session's connection (not an older one of a box that came back).
    bool Detach(ConnectionId id);
    // Tells the listener when the box closed it (`byBox`), and the follower of any end; outside the
    // server's lock.
    void ClosedByBox(bool byBox);
    void Receive(ConnectionId id, const uint8_t* data, size_t length);
    ConnectionId Connection() const { return m_connection.load(); }
    void TellFollower(const std::function<void(ILinkListener&)>& tell);
    // Waits until the box's turn is free or `owner`'s already, and takes it (once more); false when
    // a `cancellable` wait was cancelled (CancelExchangeOf) and the turn not taken.
    bool TakeTurn(const void* owner, bool cancellable);

    const std::string m_address;
    CTcpServer& m_server;
    std::atomic<ConnectionId> m_connection {0};
    std::atomic<int> m_connections {0};
    std::atomic<ILinkListener*> m_listener {nullptr};
    WirelessExchange m_exchange {"VenueSession::Send"};
    // The box's one turn: whose exchanges or transfers run (null: none), and how many of them are
    // open (a transfer keeps the turn between its exchanges).
    std::mutex m_turnMutex;
    std::condition_variable m_turnFree;
    const void* m_turnOwner = nullptr;
    int m_turnHolds = 0;
    std::vector<const void*> m_waiting; // owners waiting for the turn
    const void* m_cancelledWaiter = nullptr; // a waiting owner whose exchange was cancelled
    // The follower, and its calls (io thread) against its change (any thread).
    std::mutex m_followerMutex;
    ILinkListener* m_follower = nullptr;
    FrameAssembler m_assembler; // io thread only
    ParamModel m_model;
    LinkFacade m_facade {m_model};
    WirelessSender m_sender {m_facade.Sender()}; // stopped before the facade goes
};

class VenueServer : private ITcpServerListener
{
public:
    struct Options
    {
        uint16_t tcpPort = kWirelessPort; // 0 = any free port (tests)
        uint16_t announcePort = kWirelessPort; // where the boxes listen for announcements
        int announcePeriodMs = kAnnouncementPeriodMs;
        size_t maxBoxes = kVenueMaxBoxes; // boxes (addresses) with a session; a further one is refused
        int linkSettleMs = -1; // each facade's pause after CMD_LINK open; -1 keeps the default
        int replyWaitCapMs = 0; // caps each facade's reply waits (tests); 0 = none
    };

    // `addresses` must outlive the server.
    VenueServer(const ILocalAddressProvider& addresses, Options options);
    ~VenueServer() override;
    VenueServer(const VenueServer&) = delete;
    VenueServer& operator=(const VenueServer&) = delete;

    // Listens on the PC's address and announces it. False when the PC has no address or the port
    // cannot be bound (nothing runs then).
    bool Start();
    // Ends the announcement and every connection; the sessions stay, down.
    void Stop();
    bool IsStarted() const { return m_server.GetState() == ServerState::Started; }
    uint16_t Port() const { return m_server.LocalPort(); }
    const CUdpBroadCastManager& Announcer() const { return m_announcer; }

    // Every session, connected or not, by address (ascending as text compares).
    std::vector<std::shared_ptr<VenueSession>> Sessions() const;
    // The sessions whose box is connected now.
    std::vector<std::shared_ptr<VenueSession>> ConnectedSessions() const;
    size_t ConnectedCount() const;
    // The session of a box's address; null when the text is not a well-formed IPv4 address or no
    // box has connected from it.
    std::shared_ptr<VenueSession> Find(const std::string& address) const;

    // Waits until at least `count` boxes are connected; false at the deadline.
    bool WaitForBoxes(size_t count, std::chrono::steady_clock::time_point deadline) const;
    // Waits until the box of `address` is connected; null at the deadline or for a malformed address.
    std::shared_ptr<VenueSession> WaitForBox(
        const std::string& address, std::chrono::steady_clock::time_point deadline) const;

private:
    // ITcpServerListener, on the io thread.
    void OnAccept(ConnectionId id) override;
    void OnReceive(ConnectionId id, const uint8_t* data, size_t length) override;
    void OnClose(ConnectionId id, SocketOperation operation, int errorCode) override;
    void Changed();
    // The PC's address changed (announcer thread): listen and announce on the new one.
    void Restart();
    void DetachAll();

    const ILocalAddressProvider& m_addresses;
    Options m_options;

    mutable std::mutex m_mutex; // guards the two maps
    mutable std::condition_variable m_changed; // a box connected or went
    std::map<std::string, std::shared_ptr<VenueSession>> m_sessions; // by address
    std::map<ConnectionId, std::shared_ptr<VenueSession>> m_byConnection; // the live connections

    CUdpBroadCastManager m_announcer;
    CTcpServer m_server; // last: its io thread stops before the members above go
};
