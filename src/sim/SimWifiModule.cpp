/*
 * Runs a simulated box's Wi-Fi side on its own thread. The loop waits for an announcement or uses
 * the fixed host, connects over TCP (optionally from a given source address), then feeds received
 * bytes through a frame assembler to the SimBox and writes its replies back, retrying after every
 * failure or close. A wake pipe lets Stop break each blocking poll and delay. The mutex guards the
 * connected socket, the peer, the faults and the coalesce frame, and serialises socket writes, so
 * unasked frames written through the box's sink never interleave with replies.
 */
#include "sim/SimWifiModule.h"

#include "common/NetWork/FrameAssembler.h"
#include "common/NetWork/UdpBroadCastManager.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace boxsim {
namespace {

constexpr int kConnectTimeoutMs = 2000;

// send may accept only part of the data, so this loops until all is written; EINTR retries, and
// zero or any other error fails. MSG_NOSIGNAL turns a closed peer into an error return instead of
// SIGPIPE.
bool WriteAll(int fd, const uint8_t* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

SimWifiModule::SimWifiModule(std::shared_ptr<SimBox> box, Options options)
    : m_box(std::move(box))
    , m_options(std::move(options))
{ }

SimWifiModule::~SimWifiModule()
{
    Stop();
}

int ListenForAnnouncements(uint16_t port, const std::string& address, uint16_t& boundPort)
{
    // Bound to 0.0.0.0 (unless told otherwise): broadcasts to the network's broadcast address reach
    // it too.
    const int udp = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (udp < 0)
        return -1;
    const int on = 1;
    ::setsockopt(udp, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in any {};
    any.sin_family = AF_INET;
    any.sin_port = htons(port);
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof any;
    // A non-empty address that is not dotted IPv4 fails the same way a bind does; getsockname
    // reads back the port the system chose when `port` is 0.
    if ((!address.empty() && ::inet_pton(AF_INET, address.c_str(), &any.sin_addr) != 1)
        || ::bind(udp, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0
        || ::getsockname(udp, reinterpret_cast<sockaddr*>(&any), &length) != 0) {
        std::fprintf(stderr, "boxsim: cannot listen for announcements on UDP port %u: %s\n", port,
            std::strerror(errno));
        ::close(udp);
        return -1;
    }
    boundPort = ntohs(any.sin_port);
    return udp;
}

bool SimWifiModule::Start()
{
    // A second Start while the thread runs is refused.
    if (m_thread.HasThread())
        return false;
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    if (m_options.discover) {
        uint16_t bound = 0;
        m_udp = ListenForAnnouncements(m_options.udpPort, m_options.udpAddress, bound);
        if (m_udp < 0) {
            // Stop closes the wake pipe opened above.
            Stop();
            return false;
        }
        m_udpPort = bound;
    }
    // The sink is installed before the thread starts; Unasked writes only while a socket is set,
    // so frames the box sends before a connection are dropped.
    m_box->SetUnaskedSink([this](const Frame& frame) { Unasked(frame); });
    if (!m_thread.Start([this](FunctionThread& self) { Loop(self); })) {
        Stop();
        return false;
    }
    return true;
}

void SimWifiModule::WakeThread()
{
    if (m_wake[1] >= 0) {
        const uint8_t byte = 1;
        [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
    }
}

void SimWifiModule::Stop()
{
    m_thread.Stop();
    // Cleared after the thread has stopped, so the box stops calling Unasked on a module that is
    // shutting down.
    m_box->SetUnaskedSink(nullptr);
    // Closed only after the thread ends, since the loop polls both the UDP socket and the wake
    // pipe.
    for (int* fd : {&m_udp, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

std::string SimWifiModule::Peer() const
{
    std::lock_guard lock(m_mutex);
    return m_peer;
}

void SimWifiModule::SetFaults(const WifiFaults& faults)
{
    std::lock_guard lock(m_mutex);
    m_faults = faults;
}

void SimWifiModule::CoalesceNextReplyWith(const Frame& extra)
{
    std::lock_guard lock(m_mutex);
    m_coalesce = extra;
}

void SimWifiModule::Note(const std::string& line) const
{
    if (m_options.note)
        m_options.note(line);
}

bool SimWifiModule::WaitOrStop(int ms)
{
    pollfd p {m_wake[0], POLLIN, 0};
    ::poll(&p, 1, ms);
    return Stopping();
}

void SimWifiModule::Loop(FunctionThread& self)
{
    while (!self.StopRequested()) {
        std::string host = m_options.host;
        uint16_t port = m_options.port;
        if (m_options.discover) {
            const auto announced = AwaitAnnouncement();
            // Going back to the top re-checks the stop request before waiting again.
            if (!announced)
                continue; // stopped, or a datagram that was not an announcement
            std::tie(host, port) = *announced;
        }
        const int fd = ConnectTo(host, port);
        if (fd < 0) {
            Note("cannot connect to " + host + ":" + std::to_string(port));
            // With a fixed host the module keeps retrying, one attempt every retryDelayMs.
            WaitOrStop(m_options.retryDelayMs);
            continue;
        }
        {
            // Set under the lock, so Unasked sees either -1 or a live connection.
            std::lock_guard lock(m_mutex);
            m_socket = fd;
            m_peer = host + ":" + std::to_string(port);
        }
        ++m_connections;
        m_connected = true;
        Note("connected to " + host + ":" + std::to_string(port));
        Serve(fd);
        m_connected = false;
        Note("connection closed");
        {
            // Cleared under the lock before the close below, so Unasked cannot write to a closed
            // or reused descriptor.
            std::lock_guard lock(m_mutex);
            m_socket = -1;
        }
        ::close(fd);
        WaitOrStop(m_options.retryDelayMs);
    }
}

std::optional<std::pair<std::string, uint16_t>> SimWifiModule::AwaitAnnouncement()
{
    pollfd fds[2] = {{m_udp, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) <= 0 || Stopping() || (fds[0].revents & POLLIN) == 0)
        return std::nullopt;
    Announcement datagram {};
    const ssize_t n = ::recv(m_udp, datagram.data(), datagram.size(), 0);
    std::string address;
    uint16_t port = 0;
    if (n != static_cast<ssize_t>(kAnnouncementSize) || !AnnouncementCheckIsValid(datagram)
        || !ParseAnnouncement(datagram, address, port)) {
        Note("ignored a datagram that is not an announcement");
        return std::nullopt; // as the module does
    }
    Note("announcement from " + address + ":" + std::to_string(port));
    return std::make_pair(address, port);
}

int SimWifiModule::ConnectTo(const std::string& host, uint16_t port)
{
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    // Only dotted IPv4 is accepted; host names are not resolved.
    if (::inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1)
        return -1;
    // Non-blocking so the connect can be bounded by a timeout and interrupted by the wake pipe.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (!m_options.sourceAddress.empty()) {
        sockaddr_in from {};
        from.sin_family = AF_INET;
        if (::inet_pton(AF_INET, m_options.sourceAddress.c_str(), &from.sin_addr) != 1
            || ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
            Note("cannot connect from " + m_options.sourceAddress);
            ::close(fd);
            return -1;
        }
    }
    // EINPROGRESS means the non-blocking connect is still under way; its result is checked after
    // the poll.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    pollfd fds[2] = {{fd, POLLOUT, 0}, {m_wake[0], POLLIN, 0}};
    int error = 0;
    socklen_t length = sizeof error;
    // Fails on a 2000 ms timeout, on a wake from Stop (then the socket lacks POLLOUT), or when
    // SO_ERROR reports the connect failed.
    if (::poll(fds, 2, kConnectTimeoutMs) <= 0 || (fds[0].revents & POLLOUT) == 0
        || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        ::close(fd);
        return -1;
    }
    // Back to blocking for Serve's recv and WriteAll; TCP_NODELAY sends small frames at once.
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

void SimWifiModule::Serve(int fd)
{
    FrameAssembler assembler;
    // Counts across the whole connection: with closeAfterRequests 3, the third request closes it
    // without a reply.
    int requests = 0;
    bool open = true;
    while (open && !Stopping()) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || Stopping())
            break;
        uint8_t buffer[512];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break; // the PC closed the connection or it failed
        // Feed may call this several times per read, once per complete frame; after `open` turns
        // false, the remaining frames of that read are skipped.
        assembler.Feed(buffer, static_cast<size_t>(n), [&](const FrameAssembler::Frame& request) {
            if (!open)
                return;
            int closeAfter = 0;
            {
                std::lock_guard lock(m_mutex);
                // Read per request, so SetFaults takes effect in the middle of a connection.
                closeAfter = m_faults.closeAfterRequests;
            }
            if (closeAfter > 0 && ++requests >= closeAfter) {
                open = false; // closes in the middle of the exchange, before any reply
                return;
            }
            if (m_options.trace)
                m_options.trace("in", request);
            for (const Outgoing& out : m_box->Receive(request)) {
                // The delay waits on the wake pipe, so Stop cuts it short and the connection is
                // closed.
                if (out.delayMs > 0 && WaitOrStop(out.delayMs)) {
                    open = false;
                    return;
                }
                std::vector<Frame> frames = {out.frame};
                {
                    std::lock_guard lock(m_mutex);
                    // The extra frame is taken once, joined to the first reply frame written after
                    // CoalesceNextReplyWith, and then cleared.
                    if (m_coalesce) {
                        frames.push_back(*m_coalesce);
                        m_coalesce.reset();
                    }
                }
                if (!WriteFrames(fd, frames))
                    open = false;
            }
        });
    }
}

bool SimWifiModule::WriteFrames(int fd, const std::vector<Frame>& frames)
{
    // Callers that already hold the lock, like Unasked, use WriteFramesLocked directly.
    std::lock_guard lock(m_mutex);
    return WriteFramesLocked(fd, frames);
}

bool SimWifiModule::WriteFramesLocked(int fd, const std::vector<Frame>& frames)
{
    std::vector<uint8_t> bytes;
    for (const Frame& f : frames) {
        if (m_options.trace)
            m_options.trace("out", f);
        bytes.insert(bytes.end(), f.begin(), f.end());
    }
    // With splitWrites, the first 10 bytes go out, then after 2 ms the rest, in a second write.
    if (!m_faults.splitWrites)
        return WriteAll(fd, bytes.data(), bytes.size());
    // Two writes with a pause between them, so the PC's reads see the frame in pieces.
    constexpr size_t kFirstPiece = 10;
    if (!WriteAll(fd, bytes.data(), kFirstPiece))
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return WriteAll(fd, bytes.data() + kFirstPiece, bytes.size() - kFirstPiece);
}

void SimWifiModule::Unasked(const Frame& frame)
{
    // Under the lock: the serving thread cannot close the socket in the middle of this write.
    std::lock_guard lock(m_mutex);
    // Without a connection the unasked frame is dropped.
    if (m_socket >= 0)
        WriteFramesLocked(m_socket, {frame});
}

} // namespace boxsim
