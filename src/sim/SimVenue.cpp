/*
 * Builds and runs a set of simulated boxes, each paired with a Wi-Fi module that connects from its
 * own loopback address. The constructor makes the boxes and their addresses. Start creates the
 * modules in order and then, in discover mode, the relay thread, which copies each announcement
 * datagram to every module's own socket. Stop ends the relay before closing its sockets and
 * stopping the modules. Per-box state files are named from one common base.
 */
#include "sim/SimVenue.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace boxsim {

std::optional<std::string> VenueBoxAddress(int index)
{
    if (index < 0 || index >= kMaxVenueBoxes)
        return std::nullopt;
    return "127.0.0." + std::to_string(index + 2);
}

std::string VenueStateFile(const std::string& base, int index)
{
    if (base.empty())
        return {};
    // Files are numbered from 1 though indexes start at 0: base "venue" and index 0 give
    // "venue.1".
    return base + "." + std::to_string(index + 1);
}

SimVenue::SimVenue(int count, const SimWifiModule::Options& options)
    : m_options(options)
{
    if (count < 1 || count > kMaxVenueBoxes)
        return;
    for (int i = 0; i < count; ++i) {
        m_boxes.push_back(std::make_shared<SimBox>());
        // The count check above keeps every index in range, so the optional always holds an
        // address here.
        m_addresses.push_back(*VenueBoxAddress(i));
    }
}

SimVenue::~SimVenue()
{
    Stop();
}

bool SimVenue::Start()
{
    // Refuses a venue with no boxes, and a second Start while modules already exist.
    if (m_boxes.empty() || !m_modules.empty())
        return false;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        SimWifiModule::Options options = m_options;
        options.sourceAddress = m_addresses[i];
        // Its own port on its own address: the venue hands it the announcements. (Two sockets that
        // allow address reuse may get the same free port; their addresses keep them apart.)
        options.udpAddress = m_addresses[i];
        // Port 0 lets each module bind a free port; the relay reads it back through UdpPort.
        options.udpPort = 0;
        if (m_options.note) {
            options.note = [note = m_options.note, address = m_addresses[i]](
                               const std::string& line) { note(address + ": " + line); };
        }
        auto module = std::make_unique<SimWifiModule>(m_boxes[i], options);
        if (!module->Start()) {
            // Stop also stops the modules already started, so a failed start leaves nothing
            // running.
            Stop();
            return false;
        }
        m_modules.push_back(std::move(module));
    }
    if (m_options.discover && !StartRelay()) {
        Stop();
        return false;
    }
    return true;
}

bool SimVenue::StartRelay()
{
    // The relay thread object is built with WakeRelay as its wake callback, which writes a byte
    // here so the relay's blocking poll returns.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_udp = ListenForAnnouncements(m_options.udpPort, {}, m_udpPort);
    if (m_udp < 0)
        return false;
    return m_relay.Start([this](FunctionThread& self) { Relay(self); });
}

void SimVenue::WakeRelay()
{
    if (m_wake[1] >= 0) {
        const uint8_t byte = 1;
        [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
    }
}

void SimVenue::Relay(FunctionThread& self)
{
    // Every module listens on its box's address; each gets a copy of every datagram.
    std::vector<sockaddr_in> boxes;
    // Destinations are built once, from each module's bound port and address; this works because
    // Start runs the relay only after every module has started.
    for (size_t i = 0; i < m_modules.size(); ++i) {
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(m_modules[i]->UdpPort());
        ::inet_pton(AF_INET, m_addresses[i].c_str(), &to.sin_addr);
        boxes.push_back(to);
    }
    while (!self.StopRequested()) {
        pollfd fds[2] = {{m_udp, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // A poll error or a wake byte alone goes back to the stop check without reading the
        // socket.
        if (::poll(fds, 2, -1) <= 0 || self.StopRequested() || (fds[0].revents & POLLIN) == 0)
            continue;
        // A datagram longer than 512 bytes is cut to 512 by recv.
        std::array<uint8_t, 512> datagram {};
        const ssize_t n = ::recv(m_udp, datagram.data(), datagram.size(), 0);
        if (n <= 0)
            continue;
        // Send failures are ignored, so one unreachable module does not stop delivery to the
        // others.
        for (const sockaddr_in& to : boxes)
            ::sendto(m_udp, datagram.data(), static_cast<size_t>(n), MSG_NOSIGNAL,
                reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
}

void SimVenue::Stop()
{
    // The thread is stopped first, so the relay is no longer using the descriptors closed below.
    m_relay.Stop();
    for (int* fd : {&m_udp, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_udpPort = 0;
    for (auto& module : m_modules)
        module->Stop();
    m_modules.clear();
}

int SimVenue::ConnectedCount() const
{
    int connected = 0;
    for (const auto& module : m_modules)
        connected += module->IsConnected() ? 1 : 0;
    return connected;
}

std::vector<size_t> SimVenue::LoadStates(const std::string& base)
{
    std::vector<size_t> missing;
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        if (!m_boxes[i]->LoadState(VenueStateFile(base, static_cast<int>(i))))
            missing.push_back(i);
    }
    return missing;
}

bool SimVenue::SaveStates(const std::string& base) const
{
    bool saved = true;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        saved = m_boxes[i]->SaveState(VenueStateFile(base, static_cast<int>(i))) && saved;
    return saved;
}

} // namespace boxsim
