/*
 * Binds a datagram socket to every local interface on a port the kernel chooses, and port()
 * reports that port so the code under test can send to it. Receive waits up to a deadline for a
 * single datagram and returns its bytes with the sender's port. Drain repeats Receive with no wait
 * to empty the queue between test steps. SendToLoopback sends only to addresses that begin with
 * "127.".
 */
#pragma once
// A UDP socket on this machine for tests: bound to 0.0.0.0 (so loopback broadcasts reach it),
// receiving with a deadline and sending only to 127.x addresses.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UdpPeer
{
public:
    UdpPeer()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in any {};
        any.sin_family = AF_INET;
        // Port 0, left zero by the initializer, lets the kernel pick a free port; getsockname then
        // reads back which one was chosen.
        any.sin_addr.s_addr = htonl(INADDR_ANY);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&any), sizeof any);
        socklen_t length = sizeof any;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&any), &length);
        m_port = ntohs(any.sin_port);
    }
    ~UdpPeer() { ::close(m_fd); }
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    uint16_t port() const { return m_port; }

    struct Datagram
    {
        std::vector<uint8_t> bytes;
        uint16_t fromPort = 0;
    };

    std::optional<Datagram> Receive(std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        pollfd p {m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(deadline.count())) <= 0)
            return std::nullopt;
        Datagram d;
        // A datagram longer than 256 bytes comes back cut to its first 256, because a datagram
        // socket discards the rest of a message that does not fit.
        d.bytes.resize(256);
        sockaddr_in from {};
        socklen_t length = sizeof from;
        const ssize_t n = ::recvfrom(
            m_fd, d.bytes.data(), d.bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0)
            return std::nullopt;
        d.bytes.resize(static_cast<size_t>(n));
        d.fromPort = ntohs(from.sin_port);
        return d;
    }

    // Only loopback destinations: tests never send beyond this machine.
    bool SendToLoopback(uint16_t port, const std::vector<uint8_t>& bytes, const char* address = "127.0.0.1")
    {
        // rfind with a start position of 0 tests only for the prefix.
        if (std::string(address).rfind("127.", 0) != 0)
            return false;
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        inet_pton(AF_INET, address, &to.sin_addr);
        return ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to)
            == static_cast<ssize_t>(bytes.size());
    }

    // Drops whatever is queued.
    void Drain()
    {
        // A zero deadline makes poll return at once, so the loop ends as soon as nothing is
        // queued.
        while (Receive(std::chrono::milliseconds(0)))
            ;
    }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};
