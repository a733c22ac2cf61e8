#pragma once
// The simulated box's Wi-Fi module: it finds the PC by its UDP announcement (or is given an
// address), connects to the PC's TCP server and serves frames with the same SimBox as on USB. When
// the PC's server goes away it goes back to searching, as a real module in search mode does.

#include "common/Link/ThreadObject.h"
#include "sim/SimBox.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace boxsim {

// A UDP socket that hears the program's announcements on `port` (0: any free port) at `address`
// (empty: every address), with SO_REUSEADDR so several boxes can share the port; the port it got in
// `boundPort`. −1 (and a line on stderr) when it cannot be had.
int ListenForAnnouncements(uint16_t port, const std::string& address, uint16_t& boundPort);

// Faults of the TCP transport itself (the SimBox has its own: drop, delay, corrupt, refuse).
struct WifiFaults
{
    bool splitWrites = false; // every frame goes out in two writes
    int closeAfterRequests = 0; // close the connection on receiving the n-th request (0 = never)
};

class SimWifiModule
{
public:
    struct Options
    {
        bool discover = true; // true: wait for an announcement; false: connect to host:port
        uint16_t udpPort = 8086; // where announcements are awaited (0 = any free port)
        std::string host = "127.0.0.1";
        uint16_t port = 8086;
        int retryDelayMs = 500; // pause before connecting again after a failure or a close
        // Called with "in" / "out" and every frame that crosses the connection (the --verbose log).
        std::function<void(const char*, const Frame&)> trace;
        // Called with a line for every connection event (connected, closed, ignored datagram).
        std::function<void(const std::string&)> note;
        // The local address the connection comes from (the box's own address on the network);
        // empty: whatever the system picks. A venue of simulated boxes gives each its own.
        std::string sourceAddress;
        // The local address announcements are awaited on; empty: every address (0.0.0.0), so the
        // network's broadcasts reach the module. A venue hands each box its announcements itself.
        std::string udpAddress;
    };

    SimWifiModule(std::shared_ptr<SimBox> box, Options options);
    ~SimWifiModule();
    SimWifiModule(const SimWifiModule&) = delete;
    SimWifiModule& operator=(const SimWifiModule&) = delete;

    // Binds the announcement port (discover mode) and starts the module's thread.
    bool Start();
    void Stop();

    bool IsConnected() const { return m_connected; }
    int ConnectionCount() const { return m_connections; }
    uint16_t UdpPort() const { return m_udpPort; }
    // Where the last connection went, as "address:port".
    std::string Peer() const;

    void SetFaults(const WifiFaults& faults);
    // The next reply goes out in one write together with `extra` (two frames in one segment).
    void CoalesceNextReplyWith(const Frame& extra);

private:
    void Loop(FunctionThread& self);
    void WakeThread();
    bool Stopping() const { return m_thread.StopRequested(); }
    std::optional<std::pair<std::string, uint16_t>> AwaitAnnouncement();
    int ConnectTo(const std::string& host, uint16_t port);
    void Serve(int fd);
    bool WriteFrames(int fd, const std::vector<Frame>& frames);
    bool WriteFramesLocked(int fd, const std::vector<Frame>& frames);
    bool WaitOrStop(int ms);
    void Unasked(const Frame& frame);
    void Note(const std::string& line) const;

    std::shared_ptr<SimBox> m_box;
    Options m_options;
    std::atomic<bool> m_connected {false};
    std::atomic<int> m_connections {0};
    std::atomic<uint16_t> m_udpPort {0};
    int m_udp = -1;
    int m_wake[2] = {-1, -1};

    mutable std::mutex m_mutex; // guards the fields below and every write to the socket
    int m_socket = -1;
    std::string m_peer;
    WifiFaults m_faults;
    std::optional<Frame> m_coalesce;

    FunctionThread m_thread {[this] { WakeThread(); }}; // last: stopped before the members above go
};

} // namespace boxsim
