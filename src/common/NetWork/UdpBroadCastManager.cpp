#include "common/NetWork/UdpBroadCastManager.h"

#include "common/Link/Frame.h"
#include "model/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>

namespace {

// What the box's Wi-Fi module puts in front of a datagram it hands on: "\r\n+IPD,54:". The
// check byte covers these 10 bytes and the first 53 of the datagram, 63 bytes like a frame.
constexpr std::array<uint8_t, 10> kModulePrefix
    = {0x0D, 0x0A, 0x2B, 0x49, 0x50, 0x44, 0x2C, 0x35, 0x34, 0x3A};
constexpr size_t kAddressOffset = 4;
constexpr size_t kAddressField = 16;
constexpr size_t kPortOffset = 20;
constexpr size_t kPortField = 33;
constexpr size_t kCheckOffset = 53;
constexpr size_t kStopFlagOffset = 14;
constexpr size_t kReceiveBufferSize = 64;

uint8_t AnnouncementCheck(const Announcement& datagram)
{
    std::array<uint8_t, kModulePrefix.size() + kCheckOffset> covered {};
    std::copy(kModulePrefix.begin(), kModulePrefix.end(), covered.begin());
    std::copy_n(datagram.begin(), kCheckOffset, covered.begin() + kModulePrefix.size());
    return CheckByte(covered);
}

std::string FieldText(const Announcement& datagram, size_t offset, size_t size)
{
    const auto* begin = reinterpret_cast<const char*>(datagram.data() + offset);
    return std::string(begin, strnlen(begin, size));
}

sockaddr_in Endpoint(const std::string& address, uint16_t port)
{
    sockaddr_in endpoint {};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr);
    return endpoint;
}

} // namespace

Announcement BuildAnnouncement(const std::string& localAddress, uint16_t tcpPort)
{
    Announcement datagram {};
    datagram[0] = kAnnouncementCommand;
    std::copy_n(localAddress.begin(), std::min(localAddress.size(), kAddressField - 1),
        datagram.begin() + kAddressOffset);
    const std::string port = std::to_string(tcpPort);
    std::copy(port.begin(), port.end(), datagram.begin() + kPortOffset);
    datagram[kCheckOffset] = AnnouncementCheck(datagram);
    return datagram;
}

bool AnnouncementCheckIsValid(const Announcement& datagram)
{
    return datagram[kCheckOffset] == AnnouncementCheck(datagram);
}

bool ParseAnnouncement(const Announcement& datagram, std::string& address, uint16_t& tcpPort)
{
    if (datagram[0] != kAnnouncementCommand)
        return false;
    const std::string addressText = FieldText(datagram, kAddressOffset, kAddressField);
    const std::string portText = FieldText(datagram, kPortOffset, kPortField);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    if (!IsIpv4Text(addressText) || error != std::errc() || end != portText.data() + portText.size()
        || port == 0 || port > 65535)
        return false;
    address = addressText;
    tcpPort = static_cast<uint16_t>(port);
    return true;
}

// One announcement from Start to Stop: its socket, its two threads and what they share. A run
// outlives its threads: the manager keeps it (current or retired) until both are joined.
struct CUdpBroadCastManager::Run
{
    ~Run()
    {
        for (int fd : {socket, wake[0], wake[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    // Ends both loops: the announcer's wait between announcements ends with its stop signal, the
    // listener's poll with a byte on the wake pipe.
    void Deactivate()
    {
        announcing = false;
        announce.RequestStop();
        listen.RequestStop();
    }

    void WakeListener()
    {
        const uint8_t byte = 1;
        [[maybe_unused]] const auto written = ::write(wake[1], &byte, 1);
    }

    // Joins the threads other than the calling one; true when none is left to join.
    bool JoinExceptSelf()
    {
        for (FunctionThread* t : {&announce, &listen}) {
            if (!t->IsCurrentThread())
                t->Stop();
        }
        return !announce.HasThread() && !listen.HasThread();
    }

    sockaddr_in Destination()
    {
        std::lock_guard lock(destinationMutex);
        return destination;
    }

    int socket = -1;
    int wake[2] = {-1, -1};
    uint16_t socketPort = 0;
    uint16_t tcpPort = 0;
    std::string localAddress;
    std::atomic<bool> announcing {false}; // what IsRunning reports
    std::mutex destinationMutex;
    sockaddr_in destination {};
    FunctionThread announce;
    FunctionThread listen {[this] { WakeListener(); }};
};

CUdpBroadCastManager::CUdpBroadCastManager(
    const ILocalAddressProvider& addresses, Options options, std::function<void()> onAddressChanged)
    : m_addresses(addresses)
    , m_options(options)
    , m_onAddressChanged(std::move(onAddressChanged))
{ }

CUdpBroadCastManager::~CUdpBroadCastManager()
{
    Stop();
}

void CUdpBroadCastManager::SetTcpPort(uint16_t port)
{
    std::lock_guard lock(m_mutex);
    m_options.tcpPort = port;
}

bool CUdpBroadCastManager::Start()
{
    Stop();
    const auto local = m_addresses.GetLocalAddress();
    if (!local) {
        VLX_LOG(vlxlog::Warn, "no local IPv4 address: nothing is announced\n");
        return false;
    }
    auto run = std::make_shared<Run>();
    run->localAddress = local->address;
    run->socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    const sockaddr_in any = Endpoint("0.0.0.0", 0);
    sockaddr_in bound {};
    socklen_t boundLength = sizeof bound;
    if (run->socket < 0 || ::setsockopt(run->socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0
        || ::bind(run->socket, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0
        || ::getsockname(run->socket, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0
        || ::pipe2(run->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        VLX_LOG(vlxlog::Error, "cannot open the announcement socket: %s\n", std::strerror(errno));
        return false;
    }
    run->socketPort = ntohs(bound.sin_port);
    const std::string broadcast
        = local->broadcast.empty() ? SlashTwentyFourBroadcast(local->address) : local->broadcast;
    run->destination = Endpoint(broadcast, m_options.destinationPort);
    run->announcing = true;
    // Published before the first datagram goes out: a box may connect at once, and the stop that
    // its connection causes must find this run.
    std::lock_guard lock(m_mutex);
    run->tcpPort = m_options.tcpPort;
    m_current = run;
    Run* raw = run.get(); // the manager keeps the run alive until its threads are joined
    run->announce.Start([this, raw](FunctionThread& self) { AnnounceThread(this, *raw, self); });
    run->listen.Start([this, raw](FunctionThread& self) { ListenThread(this, *raw, self); });
    return true;
}

void CUdpBroadCastManager::Stop()
{
    Shutdown(nullptr, true);
}

void CUdpBroadCastManager::StopWithoutWaiting()
{
    Shutdown(nullptr, false);
}

void CUdpBroadCastManager::Shutdown(const Run* onlyIfCurrent, bool join)
{
    std::vector<std::shared_ptr<Run>> runs;
    {
        std::lock_guard lock(m_mutex);
        if (m_current && (onlyIfCurrent == nullptr || m_current.get() == onlyIfCurrent)) {
            m_current->Deactivate();
            runs.push_back(std::move(m_current));
        }
        if (!join) {
            m_retired.insert(m_retired.end(), runs.begin(), runs.end());
            return;
        }
        runs.insert(runs.end(), m_retired.begin(), m_retired.end());
        m_retired.clear();
    }
    // Join outside the lock: a thread being joined may itself be calling Start or Stop.
    std::vector<std::shared_ptr<Run>> unfinished;
    for (auto& run : runs) {
        if (!run->JoinExceptSelf())
            unfinished.push_back(run); // our own thread: joined by a later Stop or the destructor
    }
    if (!unfinished.empty()) {
        std::lock_guard lock(m_mutex);
        m_retired.insert(m_retired.end(), unfinished.begin(), unfinished.end());
    }
}

bool CUdpBroadCastManager::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_current && m_current->announcing;
}

std::string CUdpBroadCastManager::LocalAddressText() const
{
    std::lock_guard lock(m_mutex);
    return m_current ? m_current->localAddress : std::string();
}

uint16_t CUdpBroadCastManager::SocketPort() const
{
    std::lock_guard lock(m_mutex);
    return m_current ? m_current->socketPort : 0;
}

void CUdpBroadCastManager::AnnounceThread(CUdpBroadCastManager* self, Run& run, FunctionThread& thread)
{
    const Announcement datagram = BuildAnnouncement(run.localAddress, run.tcpPort);
    while (!thread.StopRequested()) {
        const auto now = self->m_addresses.GetLocalAddress();
        if (now && now->address != run.localAddress) {
            VLX_LOG(vlxlog::Info, "local address changed from %s to %s: restarting the wireless link\n",
                run.localAddress.c_str(), now->address.c_str());
            run.announcing = false;
            if (self->m_onAddressChanged)
                self->m_onAddressChanged();
            return;
        }
        if (now) { // without an address this pass sends nothing; it may come back
            const sockaddr_in destination = run.Destination();
            ::sendto(run.socket, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
        }
        thread.WaitForStop(static_cast<uint32_t>(self->m_options.periodMs));
    }
}

void CUdpBroadCastManager::ListenThread(CUdpBroadCastManager* self, Run& run, FunctionThread& thread)
{
    std::array<uint8_t, kReceiveBufferSize> buffer {};
    while (!thread.StopRequested()) {
        pollfd fds[2] = {{run.socket, POLLIN, 0}, {run.wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        if (thread.StopRequested() || (fds[1].revents & POLLIN) != 0)
            break;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        sockaddr_in from {};
        socklen_t fromLength = sizeof from;
        const ssize_t received = ::recvfrom(
            run.socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received <= 0)
            continue;
        {
            // Later announcements go to whoever spoke to us last instead of the broadcast address.
            std::lock_guard lock(run.destinationMutex);
            run.destination = from;
        }
        if (buffer[kStopFlagOffset] == 1) {
            VLX_LOG(vlxlog::Info, "the box asked to stop announcing\n");
            self->Shutdown(&run, true); // a stale run must not stop the announcement that replaced it
            return;
        }
    }
}
