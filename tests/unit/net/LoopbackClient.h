/*
 * Connects a stream socket to the loopback address at the given port in the constructor and owns
 * that descriptor until Close or destruction, with copying deleted so only one object ever closes
 * it. An m_fd of -1 marks a failed connect or a closed socket; connected() reports it, and Write
 * and Read then return false or an empty vector without touching the socket. Read gathers chunks
 * until it has the requested count, the peer closes, or one overall deadline runs out.
 * WaitClosedByPeer tells a close by the peer apart from data arriving.
 */
#pragma once
// A blocking TCP client on 127.0.0.1 for tests: connect, write, read with a deadline.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <vector>

class LoopbackClient
{
public:
    // On a failed connect the descriptor is closed at once and set to -1, so a test can check
    // connected() before writing.
    explicit LoopbackClient(uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~LoopbackClient() { Close(); }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return m_fd >= 0; }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool Write(const std::vector<uint8_t>& bytes)
    {
        // MSG_NOSIGNAL makes a send to a peer that already closed return an error instead of
        // raising SIGPIPE and ending the test process. A partial send also counts as failure.
        return m_fd >= 0
            && ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Reads exactly `count` bytes, or fewer when the deadline passes or the peer closes.
    std::vector<uint8_t> Read(size_t count, std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        std::vector<uint8_t> bytes;
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (m_fd >= 0 && bytes.size() < count) {
            // The time left is recomputed on each pass, so several chunks share one deadline
            // rather than each getting the full wait.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p {m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                break;
            uint8_t chunk[256];
            // No more than the bytes still missing is asked for, so anything past `count` stays
            // queued for the next Read.
            const ssize_t n = ::recv(m_fd, chunk, std::min(sizeof chunk, count - bytes.size()), 0);
            // Zero means the peer closed and a negative value means an error; either way the bytes
            // gathered so far are returned.
            if (n <= 0)
                break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        return bytes;
    }
    // True when the peer closed the connection within the deadline.
    bool WaitClosedByPeer(std::chrono::milliseconds deadline = std::chrono::seconds(5))
    {
        pollfd p {m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(deadline.count())) <= 0)
            return false;
        uint8_t byte;
        // recv returns 0 only on an orderly close. If data arrives first, one byte of it is
        // consumed and the result is false.
        return ::recv(m_fd, &byte, 1, 0) == 0;
    }

private:
    int m_fd = -1;
};
