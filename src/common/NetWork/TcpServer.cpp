#include "common/NetWork/TcpServer.h"

#include "model/Log.h"

#include <asio.hpp>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace {

struct Connection
{
    explicit Connection(asio::io_context& io)
        : socket(io)
    { }
    asio::ip::tcp::socket socket;
    std::array<uint8_t, 1024> buffer {};
    std::string remoteAddress;
    uint16_t remotePort = 0;
    std::mutex sendMutex; // one sender at a time on the fast path
    bool sendPending = false; // an io-thread write is under way: the fast path must not overtake it
};

// Closing takes the send lock: a sender on the fast path never sees a socket half closed.
void CloseSocket(Connection& connection)
{
    std::lock_guard lock(connection.sendMutex);
    asio::error_code ignored;
    connection.socket.close(ignored);
}

void EnableKeepAlive(asio::ip::tcp::socket& socket, const TcpServerSettings& settings)
{
    socket.set_option(asio::socket_base::keep_alive(true));
    const int fd = socket.native_handle();
    // Linux counts keep-alive times in whole seconds.
    const int idle = std::max(1, settings.keepAliveTimeMs / 1000);
    const int interval = std::max(1, settings.keepAliveIntervalMs / 1000);
    const int count = 3;
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

} // namespace

class CTcpServer::Impl
{
public:
    explicit Impl(ITcpServerListener& listener)
        : m_listener(listener)
    { }

    ITcpServerListener& m_listener;
    TcpServerSettings m_settings;
    std::atomic<ServerState> m_state {ServerState::Stopped};
    std::shared_ptr<asio::io_context> m_io; // senders hold a copy while they post to it
    std::unique_ptr<asio::ip::tcp::acceptor> m_acceptor;
    std::thread m_thread;
    std::atomic<uint16_t> m_port {0};

    mutable std::mutex m_mutex; // guards m_connections and the m_io pointer
    std::map<ConnectionId, std::shared_ptr<Connection>> m_connections;
    ConnectionId m_nextId = 1;

    void Accept()
    {
        auto connection = std::make_shared<Connection>(*m_io);
        m_acceptor->async_accept(connection->socket, [this, connection](const asio::error_code& error) {
            if (error)
                return; // the acceptor was closed by Stop
            OnAccepted(connection);
            Accept();
        });
    }

    void OnAccepted(const std::shared_ptr<Connection>& connection)
    {
        asio::error_code ignored;
        const auto remote = connection->socket.remote_endpoint(ignored);
        connection->remoteAddress = remote.address().to_string();
        connection->remotePort = remote.port();
        ConnectionId id = 0;
        {
            std::lock_guard lock(m_mutex);
            if (m_connections.size() >= m_settings.maxConnections) {
                VLX_LOG(vlxlog::Warn, "refused a second connection from %s:%u\n",
                    connection->remoteAddress.c_str(), connection->remotePort);
                connection->socket.close(ignored);
                return;
            }
            id = m_nextId++;
            m_connections[id] = connection;
        }
        EnableKeepAlive(connection->socket, m_settings);
        // Frames are tiny and answered one by one: send each at once.
        connection->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        m_listener.OnAccept(id);
        Read(id, connection);
    }

    void Read(ConnectionId id, const std::shared_ptr<Connection>& connection)
    {
        connection->socket.async_read_some(asio::buffer(connection->buffer),
            [this, id, connection](const asio::error_code& error, size_t length) {
                if (error) {
                    if (error != asio::error::operation_aborted)
                        Drop(id, SocketOperation::Receive, error.value());
                    return;
                }
                m_listener.OnReceive(id, connection->buffer.data(), length);
                Read(id, connection);
            });
    }

    // Forgets a connection that failed; reports the close unless the server itself is stopping.
    void Drop(ConnectionId id, SocketOperation operation, int errorCode)
    {
        std::shared_ptr<Connection> connection;
        {
            std::lock_guard lock(m_mutex);
            auto it = m_connections.find(id);
            if (it == m_connections.end())
                return;
            connection = it->second;
            m_connections.erase(it);
        }
        CloseSocket(*connection);
        if (m_state == ServerState::Started)
            m_listener.OnClose(id, operation, errorCode);
    }

    void CloseAll()
    {
        asio::error_code ignored;
        m_acceptor->close(ignored);
        std::map<ConnectionId, std::shared_ptr<Connection>> connections;
        {
            std::lock_guard lock(m_mutex);
            connections.swap(m_connections);
        }
        for (auto& [id, connection] : connections)
            CloseSocket(*connection);
    }

    // Ends the io thread of the last run and releases its io objects. Never on that thread itself.
    void JoinIoThread()
    {
        if (m_thread.joinable())
            m_thread.join();
        m_acceptor.reset();
        std::lock_guard lock(m_mutex);
        m_io.reset();
    }

    std::shared_ptr<Connection> Find(ConnectionId id) const
    {
        std::lock_guard lock(m_mutex);
        auto it = m_connections.find(id);
        return it == m_connections.end() ? nullptr : it->second;
    }
};

CTcpServer::CTcpServer(ITcpServerListener& listener)
    : m_impl(std::make_unique<Impl>(listener))
{ }

CTcpServer::~CTcpServer()
{
    Stop();
    if (m_impl->m_thread.joinable() && m_impl->m_thread.get_id() != std::this_thread::get_id())
        m_impl->JoinIoThread();
}

void CTcpServer::Apply(const TcpServerSettings& settings)
{
    m_impl->m_settings = settings;
}

bool CTcpServer::Start(const std::string& address, uint16_t port)
{
    Impl& d = *m_impl;
    ServerState expected = ServerState::Stopped;
    if (d.m_thread.joinable() && d.m_thread.get_id() == std::this_thread::get_id())
        return false; // a restart from inside our own handler: the old io thread is still running
    if (!d.m_state.compare_exchange_strong(expected, ServerState::Starting))
        return false;
    d.JoinIoThread();
    asio::error_code error;
    const auto ip = asio::ip::make_address_v4(address, error);
    if (error) {
        d.m_state = ServerState::Stopped;
        return false;
    }
    {
        std::lock_guard lock(d.m_mutex);
        d.m_io = std::make_shared<asio::io_context>(1);
    }
    d.m_acceptor = std::make_unique<asio::ip::tcp::acceptor>(*d.m_io);
    const asio::ip::tcp::endpoint endpoint(ip, port);
    d.m_acceptor->open(endpoint.protocol(), error);
    if (!error)
        d.m_acceptor->set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        d.m_acceptor->bind(endpoint, error);
    if (!error)
        d.m_acceptor->listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        VLX_LOG(
            vlxlog::Error, "cannot listen on %s:%u: %s\n", address.c_str(), port, error.message().c_str());
        d.m_acceptor.reset();
        d.m_io.reset();
        d.m_state = ServerState::Stopped;
        return false;
    }
    d.m_port = d.m_acceptor->local_endpoint(error).port();
    d.Accept();
    d.m_state = ServerState::Started;
    d.m_thread = std::thread([io = d.m_io] { io->run(); });
    return true;
}

void CTcpServer::Stop()
{
    Impl& d = *m_impl;
    ServerState expected = ServerState::Started;
    if (!d.m_state.compare_exchange_strong(expected, ServerState::Stopping))
        return;
    if (d.m_thread.get_id() == std::this_thread::get_id()) {
        // Stopped from one of our own handlers: close at once; the thread is joined later.
        d.CloseAll();
        d.m_io->stop();
    } else {
        // Close everything on the io thread; run() returns once the aborted handlers have drained.
        asio::post(*d.m_io, [&d] { d.CloseAll(); });
        d.JoinIoThread();
    }
    d.m_port = 0;
    d.m_state = ServerState::Stopped;
}

ServerState CTcpServer::GetState() const
{
    return m_impl->m_state;
}

uint16_t CTcpServer::LocalPort() const
{
    return m_impl->m_port;
}

bool CTcpServer::Send(ConnectionId id, const uint8_t* data, size_t length)
{
    Impl& d = *m_impl;
    std::shared_ptr<Connection> connection;
    std::shared_ptr<asio::io_context> io;
    {
        std::lock_guard lock(d.m_mutex);
        auto it = d.m_connections.find(id);
        if (it == d.m_connections.end())
            return false;
        connection = it->second;
        io = d.m_io;
    }
    if (!io || d.m_state != ServerState::Started)
        return false;
    if (d.m_thread.get_id() == std::this_thread::get_id()) {
        // Called from one of our own handlers (an answer to a frame the box sent): the io thread
        // owns the socket, so write directly instead of waiting for ourselves.
        asio::error_code error;
        asio::write(connection->socket, asio::buffer(data, length), error);
        return !error;
    }
    {
        // The fast path: a frame fits the socket's send buffer, so one non-blocking send from the
        // caller's thread puts it on the wire without a trip through the io thread. The kernel
        // keeps this safe beside the io thread's pending read. Anything short of a whole write
        // takes the io thread's path below.
        std::lock_guard lock(connection->sendMutex);
        if (!connection->socket.is_open())
            return false;
        if (!connection->sendPending) {
            const ssize_t sent
                = ::send(connection->socket.native_handle(), data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent == static_cast<ssize_t>(length))
                return true;
            if (sent > 0) {
                data += sent;
                length -= static_cast<size_t>(sent);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                return false;
            }
        }
        connection->sendPending = true; // until the io thread has written the rest
    }
    auto done = std::make_shared<std::promise<bool>>();
    auto result = done->get_future();
    auto bytes = std::make_shared<std::vector<uint8_t>>(data, data + length);
    // Writes happen on the io thread, which owns the socket; the caller waits for the outcome.
    asio::post(*io, [&d, id, connection, bytes, done] {
        asio::async_write(connection->socket, asio::buffer(*bytes),
            [&d, id, connection, bytes, done](const asio::error_code& error, size_t) {
                {
                    std::lock_guard lock(connection->sendMutex);
                    connection->sendPending = false;
                }
                done->set_value(!error);
                if (error && error != asio::error::operation_aborted)
                    d.Drop(id, SocketOperation::Send, error.value());
            });
    });
    if (result.wait_for(std::chrono::milliseconds(d.m_settings.sendTimeoutMs)) != std::future_status::ready)
        return false;
    try {
        return result.get();
    } catch (const std::future_error&) {
        return false; // the server stopped before the write ran
    }
}

void CTcpServer::Disconnect(ConnectionId id)
{
    Impl& d = *m_impl;
    std::shared_ptr<Connection> connection;
    std::shared_ptr<asio::io_context> io;
    {
        std::lock_guard lock(d.m_mutex);
        auto it = d.m_connections.find(id);
        if (it == d.m_connections.end())
            return;
        connection = it->second;
        d.m_connections.erase(it);
        io = d.m_io;
    }
    if (io == nullptr || d.m_thread.get_id() == std::this_thread::get_id()) {
        CloseSocket(*connection);
        return;
    }
    // The io thread owns the socket: it closes it, and the read in progress ends as aborted.
    asio::post(*io, [connection] { CloseSocket(*connection); });
}

size_t CTcpServer::GetConnectionCount() const
{
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->m_connections.size();
}

bool CTcpServer::IsConnected(ConnectionId id) const
{
    return m_impl->Find(id) != nullptr;
}

bool CTcpServer::GetRemoteAddress(ConnectionId id, std::string& address, uint16_t& port) const
{
    auto connection = m_impl->Find(id);
    if (!connection)
        return false;
    address = connection->remoteAddress;
    port = connection->remotePort;
    return true;
}
