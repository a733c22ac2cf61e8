#pragma once
// A small TCP server on Asio: one io thread accepts, reads and closes; callers on any thread send.
// The wireless link's manager is its listener. Asio stays inside TcpServer.cpp.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using ConnectionId = uint64_t;

// How a connection ended, as OnClose reports it.
enum class SocketOperation : int { Unknown = 0, Accept = 1, Connect = 2, Send = 3, Receive = 4, Close = 5 };

enum class ServerState : int { Starting = 0, Started = 1, Stopping = 2, Stopped = 3 };

// Called on the server's io thread. Keep the work short; never wait for this server's io there.
class ITcpServerListener
{
public:
    virtual ~ITcpServerListener() = default;
    virtual void OnAccept(ConnectionId id) = 0;
    virtual void OnReceive(ConnectionId id, const uint8_t* data, size_t length) = 0;
    virtual void OnClose(ConnectionId id, SocketOperation operation, int errorCode) = 0;
};

struct TcpServerSettings
{
    size_t maxConnections = 1;
    int keepAliveTimeMs = 1000; // silence before the first keep-alive probe
    int keepAliveIntervalMs = 1000; // between probes
    int sendTimeoutMs = 2000; // how long Send may wait for the write to finish
};

class CTcpServer
{
public:
    explicit CTcpServer(ITcpServerListener& listener);
    ~CTcpServer(); // stops the server
    CTcpServer(const CTcpServer&) = delete;
    CTcpServer& operator=(const CTcpServer&) = delete;

    void Apply(const TcpServerSettings& settings); // takes effect at the next Start
    // Binds to address:port (port 0 = any free port) and starts listening. False when not stopped
    // or when the address cannot be bound.
    bool Start(const std::string& address, uint16_t port);
    // Closes every connection and the listening socket and ends the io thread. OnClose is not
    // called for connections closed by Stop.
    void Stop();
    ServerState GetState() const;
    uint16_t LocalPort() const; // the bound port while started

    // Writes all bytes to the connection, waiting for the write to finish. False when the
    // connection is unknown, the write fails or does not finish in time.
    bool Send(ConnectionId id, const uint8_t* data, size_t length);
    // Closes one connection without reporting it to the listener (OnClose is not called); its
    // pending read ends quietly. Nothing when the connection is unknown.
    void Disconnect(ConnectionId id);
    size_t GetConnectionCount() const;
    bool IsConnected(ConnectionId id) const;
    bool GetRemoteAddress(ConnectionId id, std::string& address, uint16_t& port) const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
