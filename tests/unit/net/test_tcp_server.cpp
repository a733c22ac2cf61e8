// The TCP server the box connects to, on 127.0.0.1 with a free port.
#include "LoopbackClient.h"
#include "WaitUntil.h"
#include "common/NetWork/TcpServer.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Every callback is recorded under one mutex, because the server may call it on another thread
// while the test polls.
class RecordingListener : public ITcpServerListener
{
public:
    void OnAccept(ConnectionId id) override
    {
        std::lock_guard lock(mutex);
        accepted.push_back(id);
    }
    void OnReceive(ConnectionId, const uint8_t* data, size_t length) override
    {
        std::lock_guard lock(mutex);
        received.insert(received.end(), data, data + length);
    }
    void OnClose(ConnectionId id, SocketOperation operation, int) override
    {
        std::lock_guard lock(mutex);
        closed.emplace_back(id, operation);
    }
    // This returns a copy taken under the lock, so callers get a snapshot they can inspect without
    // holding the mutex.
    template<typename T> T Get(const T& field)
    {
        std::lock_guard lock(mutex);
        return field;
    }

    std::mutex mutex;
    std::vector<ConnectionId> accepted;
    std::vector<uint8_t> received;
    std::vector<std::pair<ConnectionId, SocketOperation>> closed;
};

class TcpServerTest : public ::testing::Test
{
protected:
    // Port 0 lets the system pick a free port, and LocalPort reports the port that was chosen.
    void SetUp() override { ASSERT_TRUE(server.Start("127.0.0.1", 0)); }
    // The count is cumulative over the fixture, so a second connection waits for 2; this returns
    // the newest id, or 0 if none arrived before the wait gave up.
    ConnectionId WaitAccepted(size_t count = 1)
    {
        EXPECT_TRUE(testwait::WaitUntil([&] { return listener.Get(listener.accepted).size() >= count; }));
        const auto accepted = listener.Get(listener.accepted);
        return accepted.empty() ? 0 : accepted.back();
    }

    RecordingListener listener;
    CTcpServer server {listener};
};

} // namespace

TEST_F(TcpServerTest, AcceptsReceivesAndSends)
{
    EXPECT_EQ(server.GetState(), ServerState::Started);
    ASSERT_NE(server.LocalPort(), 0);
    LoopbackClient client(server.LocalPort());
    ASSERT_TRUE(client.connected());
    const ConnectionId id = WaitAccepted();
    EXPECT_TRUE(server.IsConnected(id));
    EXPECT_EQ(server.GetConnectionCount(), 1u);
    std::string address;
    uint16_t port = 0;
    ASSERT_TRUE(server.GetRemoteAddress(id, address, port));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_NE(port, 0);

    const std::vector<uint8_t> frame(64, 0x5A);
    ASSERT_TRUE(client.Write(frame));
    // The 64 bytes may arrive over several OnReceive calls, so the wait is on the total.
    EXPECT_TRUE(testwait::WaitUntil([&] { return listener.Get(listener.received).size() == 64; }));

    std::vector<uint8_t> reply(64);
    for (size_t i = 0; i < reply.size(); ++i)
        reply[i] = static_cast<uint8_t>(i);
    // Send addresses the connection by id, and the client reads exactly those 64 bytes back.
    ASSERT_TRUE(server.Send(id, reply.data(), reply.size()));
    EXPECT_EQ(client.Read(64), reply);
}

TEST_F(TcpServerTest, ASecondClientIsClosedWhileOneIsConnected)
{
    LoopbackClient first(server.LocalPort());
    const ConnectionId id = WaitAccepted();
    // While one client is connected, a second is closed by the server and never reported to the
    // listener.
    LoopbackClient second(server.LocalPort());
    ASSERT_TRUE(second.connected()); // the kernel accepts; the server then closes it
    EXPECT_TRUE(second.WaitClosedByPeer());
    EXPECT_EQ(listener.Get(listener.accepted).size(), 1u);
    EXPECT_TRUE(server.IsConnected(id));
}

TEST_F(TcpServerTest, APeerThatGoesAwayIsReportedAsAReceiveClose)
{
    {
        // Leaving this scope destroys the client, so the server sees the peer go away while it is
        // reading.
        LoopbackClient client(server.LocalPort());
        WaitAccepted();
    }
    ASSERT_TRUE(testwait::WaitUntil([&] { return !listener.Get(listener.closed).empty(); }));
    const auto closed = listener.Get(listener.closed);
    EXPECT_EQ(closed[0].second, SocketOperation::Receive);
    EXPECT_FALSE(server.IsConnected(closed[0].first));
    EXPECT_EQ(server.GetConnectionCount(), 0u);

    // The server keeps listening for the box's next connection.
    LoopbackClient again(server.LocalPort());
    // The count is cumulative, so this is the fixture's second accept.
    WaitAccepted(2);
}

TEST_F(TcpServerTest, StopClosesClientsAndAllowsARestart)
{
    LoopbackClient client(server.LocalPort());
    const ConnectionId id = WaitAccepted();
    // Start while already started fails and leaves the running server as it was.
    EXPECT_FALSE(server.Start("127.0.0.1", 0)); // already started
    server.Stop();
    EXPECT_EQ(server.GetState(), ServerState::Stopped);
    EXPECT_TRUE(client.WaitClosedByPeer());
    EXPECT_FALSE(server.IsConnected(id));
    const uint8_t byte = 1;
    // After Stop, a send on the old id fails.
    EXPECT_FALSE(server.Send(id, &byte, 1));
    EXPECT_TRUE(listener.Get(listener.closed).empty()); // a close of our own is not reported

    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    LoopbackClient next(server.LocalPort());
    // The new connection gets an id different from the one before the restart.
    EXPECT_NE(WaitAccepted(2), id);
}

TEST(TcpServer, RefusesAnAddressThatIsNotIpv4)
{
    RecordingListener listener;
    CTcpServer server(listener);
    // An empty or non-numeric address is refused, and the server stays stopped.
    EXPECT_FALSE(server.Start("", 0));
    EXPECT_FALSE(server.Start("not-an-address", 0));
    EXPECT_EQ(server.GetState(), ServerState::Stopped);
}
