// The protocol engine and its receive thread against the simulated box: matching, retries,
// time-outs, unasked frames, scrambling, closing and device removal.
#include "LinkRig.h"
#include "common/HidDevice/Protocol.h"

#include <gtest/gtest.h>

#include <future>

using namespace linktest;
using boxsim::Fault;
using boxsim::FaultKind;

namespace {

// Keeps a copy of every frame the receive path passes to OnUnsolicited, so a test can see which
// frames no request claimed.
class RecordingEngine : public CProtocolDev
{
public:
    using CProtocolDev::CProtocolDev;
    // Close is called here, while m_mutex and m_frames still exist, rather than being left to the
    // base class destructor that runs after they are gone.
    ~RecordingEngine() override { Close(); }
    // Runs on the receive thread and copies a fixed 64 bytes, so frame must point at a whole
    // frame; it returns true for every frame.
    bool OnUnsolicited(const uint8_t* frame) override
    {
        Frame f;
        std::copy_n(frame, 64, f.begin());
        // The receive thread appends here while the test thread reads through Unsolicited, so both
        // sides take the same lock.
        std::lock_guard lock(m_mutex);
        m_frames.push_back(f);
        return true;
    }
    // Returns a copy made under the lock, so a test can poll it with WaitUntil while frames keep
    // arriving.
    std::vector<Frame> Unsolicited() const
    {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Frame> m_frames;
};

struct EngineRig
{
    // The backend is declared first because manager and engine take its address: it is built
    // before them and destroyed after them.
    boxsim::SimHidBackend backend;
    std::shared_ptr<boxsim::SimBox> box = std::make_shared<boxsim::SimBox>();
    CDeviceManager manager {&backend};
    RecordingEngine engine {&backend};

    // The device is added before the engine connects to its path, and the receive thread is
    // started and the owner set before OnConnectDevice, which every test using the rig expects to
    // succeed.
    EngineRig()
    {
        backend.AddDevice(SimPath(0), box);
        manager.StartReceiveThread();
        engine.SetOwner(&manager);
        engine.Init(0x2B53, 0x0016, SimPath(0));
        EXPECT_TRUE(engine.OnConnectDevice());
    }
    // Defaults to 5 attempts of 200 ms each; the last argument is false, where the scrambled
    // exchanges further down pass true.
    LinkResult Exchange(const Frame& request, Frame& reply, int attempts = 5, int timeoutMs = 200)
    {
        return engine.SendAndReceive(request.data(), reply.data(), attempts, timeoutMs, false);
    }
};

} // namespace

// The link request goes out as 0x70 and the reply expected back is 0x71. Byte 63 of what the box
// received is the check byte the engine wrote, fixed at 0x0F for this request.
TEST(Protocol, MatchesTheReplyWhoseCodeIsTheRequestsPlusOne)
{
    EngineRig rig;
    Frame request = MakeLinkRequest(LINK_OPEN);
    Frame reply {};
    ASSERT_TRUE(rig.Exchange(request, reply));
    EXPECT_EQ(reply[0], 0x71);
    const std::optional<LinkReply> link = ParseLinkReply(reply);
    ASSERT_TRUE(link.has_value());
    EXPECT_TRUE(link->accepted);
    EXPECT_EQ(link->version, 15);
    EXPECT_EQ(rig.box->CountRequests(CMD_LINK), 1);
    EXPECT_EQ(rig.box->Requests(CMD_LINK)[0][63], 0x0F);
}

// One injected fault and what it must lead to: the final status, how many requests the box sees,
// and how often a log text appears.
struct RetryCase
{
    const char* name;
    Fault fault;
    LinkStatus result;
    int requests;
    const char* trace;
    int traces;
};

class RetryTest : public ::testing::TestWithParam<RetryCase>
{
};

TEST_P(RetryTest, FailedAttemptsAreTracedAndRepeated)
{
    const RetryCase& c = GetParam();
    EngineRig rig;
    rig.box->AddFault(c.fault);
    LogCapture log;
    Frame request = MakeSceneRequest(0);
    // A copy taken before sending, to check that the caller's frame is not changed in place.
    const Frame sent = request;
    Frame reply {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rig.Exchange(request, reply), c.result);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(request, sent) << "the caller's request is left as it was";
    EXPECT_EQ(rig.box->CountRequests(CMD_SCENE), c.requests);
    EXPECT_EQ(log.Count(c.trace), c.traces);
    // Only bytes 0 to 62 are compared, because byte 63 is the check byte the engine writes into
    // what goes out.
    for (const Frame& f : rig.box->Requests(CMD_SCENE))
        EXPECT_TRUE(std::equal(f.begin(), f.begin() + 63, sent.begin())) << "resent unchanged";
    // The worst case here is 5 attempts of 200 ms, about 1 s, so 15 s only catches a wait that
    // never ends.
    EXPECT_LT(elapsed, 15s) << "bounded by attempts x timeout";
}

// Traced for DroppedOnce: the first reply is dropped, one WaitTimeout is logged, and the second
// attempt is answered, giving Ok after 2 requests. With five drops all 5 attempts time out.
// RefusedAlways ends as Refused, with a WaitTimeout logged for each of the 5 attempts.
// SlowFirstReply delays the reply by 120 ms, under the 200 ms timeout, so one request is enough
// and no timeout is logged.
INSTANTIATE_TEST_SUITE_P(Faults, RetryTest,
    ::testing::Values(RetryCase {"DroppedOnce", {FaultKind::DropReply, CMD_SCENE, 1, 1}, LinkStatus::Ok, 2,
                          "WaitTimeout. cmd=0x7e", 1},
        RetryCase {"DroppedFiveTimes", {FaultKind::DropReply, CMD_SCENE, 1, 5}, LinkStatus::Timeout, 5,
            "WaitTimeout. cmd=0x7e", 5},
        RetryCase {"BadCheckByte", {FaultKind::CorruptCheck, CMD_SCENE, 1, 1}, LinkStatus::Ok, 2,
            "CheckReply error: reply crc", 1},
        RetryCase {"BadCheckByteAlways", {FaultKind::CorruptCheck, CMD_SCENE, 1, boxsim::kAlways},
            LinkStatus::BadReply, 5, "CheckReply error: reply crc", 5},
        RetryCase {"Refused", {FaultKind::Refuse, CMD_SCENE, 1, 2}, LinkStatus::Ok, 3,
            "CheckReply error: reply falg", 2},
        RetryCase {"RefusedAlways", {FaultKind::Refuse, CMD_SCENE, 1, boxsim::kAlways}, LinkStatus::Refused,
            5, "WaitTimeout.", 5},
        RetryCase {"SlowFirstReply", {FaultKind::DelayReply, CMD_SCENE, 1, 1, 120}, LinkStatus::Ok, 1,
            "WaitTimeout.", 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The box sends a link state event while no request is waiting, so the engine hands it to
// OnUnsolicited.
TEST(Protocol, FrameWithoutAWaitingRequestGoesToTheUnaskedHandler)
{
    EngineRig rig;
    rig.box->SendLinkState(1);
    ASSERT_TRUE(WaitUntil([&] { return rig.engine.Unsolicited().size() == 1; }));
    EXPECT_EQ(rig.engine.Unsolicited()[0][0], EVT_LINK_STATE);
}

// One attempt with a 20 ms timeout, against a reply delayed by 150 ms. The reply arrives after the
// request has returned Timeout, so it goes to the unasked handler with code CMD_LINK + 1, and the
// caller's reply buffer stays all zero.
TEST(Protocol, ReplyAfterTheRequestGaveUpIsUnasked)
{
    EngineRig rig;
    rig.box->AddFault({FaultKind::DelayReply, CMD_LINK, 1, 1, 150});
    Frame request = MakeLinkRequest(LINK_OPEN);
    Frame reply {};
    EXPECT_EQ(rig.Exchange(request, reply, 1, 20), LinkStatus::Timeout);
    ASSERT_TRUE(WaitUntil([&] { return rig.engine.Unsolicited().size() == 1; }));
    EXPECT_EQ(rig.engine.Unsolicited()[0][0], CMD_LINK + 1);
    EXPECT_EQ(reply, Frame {}) << "the late reply never reaches the finished request";
}

// WaitIdle(0) returning false is taken to mean the receive thread is busy in a read. Close must
// still return within 2 s, the thread must go idle within 1 s, and later exchanges report
// LinkClosed.
TEST(Protocol, CloseWhileTheReaderIsBlockedReturnsAtOnce)
{
    EngineRig rig;
    ASSERT_TRUE(WaitUntil([&] { return !rig.manager.ReceiveThread()->WaitIdle(0); }));
    const auto start = std::chrono::steady_clock::now();
    rig.engine.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(rig.engine.IsConnected());
    EXPECT_TRUE(rig.manager.ReceiveThread()->WaitIdle(1000));
    Frame request = MakeLinkRequest(LINK_OPEN);
    Frame reply {};
    EXPECT_EQ(rig.Exchange(request, reply), LinkStatus::LinkClosed);
}

// The engine and the box are given the same key, so the box can read the scrambled password and
// the engine can read the scrambled reply.
TEST(Protocol, NonZeroScrambleKeyRoundTrips)
{
    EngineRig rig;
    const ScrambleKey key {0x4D2, 113, 0x2A7, 0x3B};
    rig.engine.SetScrambleKey(key);
    rig.box->Edit([&](boxsim::SimBoxState& s) {
        s.key = key;
        s.adminPassword = {1, 2, 3, 4, 5, 6};
    });
    const uint8_t digits[] = {9, 8, 7, 6, 5, 4};
    Frame request = MakeSetPasswordRequest(2, digits);
    const Frame plain = request;
    Frame reply {};
    ASSERT_TRUE(rig.engine.SendAndReceive(request.data(), reply.data(), 5, 200, true));
    // After a successful exchange the caller's first 63 bytes read as they did before sending.
    EXPECT_TRUE(std::equal(request.begin(), request.begin() + 63, plain.begin())) << "request restored";
    const Frame wire = rig.box->Requests(CMD_SET_PASSWORD).at(0);
    // Only bytes 4 to 62 are required to differ from the plain request.
    EXPECT_FALSE(std::equal(wire.begin() + 4, wire.begin() + 63, plain.begin() + 4))
        << "payload scrambled on the wire";
    const auto stored = rig.box->State().adminPassword;
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), digits));

    Frame read = MakeReadPasswordsRequest();
    ASSERT_TRUE(rig.engine.SendAndReceive(read.data(), reply.data(), 5, 200, true));
    // The read is sent scrambled as well, and the digits come back readable at bytes 4 to 9 of the
    // reply.
    EXPECT_TRUE(std::equal(reply.begin() + 4, reply.begin() + 10, digits));
}

// Every attempt is refused, 2 attempts of 50 ms each, so the result is Refused. The caller's
// frame, including a check byte the caller set by hand, must come back exactly as it was. The box
// must still have received a copy that differs from it and carries a valid check.
TEST(Protocol, AFailedScrambledRequestIsLeftAsItWas)
{
    EngineRig rig;
    const ScrambleKey key {0x4D2, 113, 0x2A7, 0x3B};
    rig.engine.SetScrambleKey(key);
    rig.box->Edit([&](boxsim::SimBoxState& s) { s.key = key; });
    rig.box->AddFault({FaultKind::Refuse, CMD_SET_PASSWORD, 1, boxsim::kAlways});
    const uint8_t digits[] = {9, 8, 7, 6, 5, 4};
    Frame request = MakeSetPasswordRequest(2, digits);
    request[kFrameCheck] = 0x5C; // whatever the caller left there stays too
    const Frame before = request;
    Frame reply {};
    EXPECT_EQ(rig.engine.SendAndReceive(request.data(), reply.data(), 2, 50, true), LinkStatus::Refused);
    EXPECT_EQ(request, before) << "neither scrambled nor resealed";
    EXPECT_EQ(reply, Frame {});
    const Frame wire = rig.box->Requests(CMD_SET_PASSWORD).at(0);
    EXPECT_NE(wire, before) << "what went out was a scrambled, sealed copy";
    EXPECT_TRUE(HasValidCheck(wire));
}

// Exactly one write, sealed with a valid check byte. The box sends no reply to acknowledgements,
// so there is nothing to wait for.
TEST(Protocol, SendNotReceiveSealsAndWritesOnce)
{
    EngineRig rig;
    Frame ack = MakeStateAckRequest();
    ASSERT_TRUE(rig.engine.SendNotReceive(ack.data()));
    ASSERT_EQ(rig.box->CountRequests(CMD_STATE_ACK), 1);
    EXPECT_TRUE(HasValidCheck(rig.box->Requests(CMD_STATE_ACK)[0]));
}

// The box stops answering after the first link request. With 5 attempts of 2000 ms the request
// would take about 10 s, so finishing in under 5 s with LinkClosed shows that the removal ended
// the wait.
TEST(Protocol, DeviceRemovedUnderARequestEndsItAsAFailure)
{
    EngineRig rig;
    rig.box->AddFault({FaultKind::StopAnswering, CMD_LINK, 1, 1});
    // Run on another thread so the test thread can remove the device while the request is waiting.
    auto pending = std::async(std::launch::async, [&] {
        Frame request = MakeLinkRequest(LINK_OPEN);
        Frame reply {};
        const auto start = std::chrono::steady_clock::now();
        const LinkResult ok = rig.Exchange(request, reply, 5, 2000); // 10 s if nobody noticed the removal
        return std::pair {ok, std::chrono::steady_clock::now() - start};
    });
    // The device is removed only after the box has the request, so the removal hits a request that
    // is waiting and not one still being written.
    ASSERT_TRUE(WaitUntil([&] { return rig.box->CountRequests(CMD_LINK) == 1; }));
    rig.backend.RemoveDevice(SimPath(0));
    const auto [ok, elapsed] = pending.get();
    EXPECT_EQ(ok, LinkStatus::LinkClosed);
    EXPECT_LT(elapsed, 5s);
    // Nothing stays armed: the next request fails at its writes, at once.
    LogCapture log;
    Frame request = MakeLinkRequest(LINK_OPEN);
    Frame reply {};
    EXPECT_EQ(rig.Exchange(request, reply), LinkStatus::LinkClosed);
    // All 5 attempts fail when writing, each logging one "Send failed" line.
    EXPECT_EQ(log.Count("Send failed. cmd=0x70"), 5);
}

// Two boxes on two paths, served by one manager. Engine a is connected and being read when b
// connects. Afterwards b's exchange must work, and a, given 1 attempt of 50 ms, must fail.
TEST(Protocol, AttachingWhileAnOldEngineIsStillServedRestartsTheThread)
{
    boxsim::SimHidBackend backend;
    auto boxA = std::make_shared<boxsim::SimBox>();
    auto boxB = std::make_shared<boxsim::SimBox>();
    backend.AddDevice(SimPath(0), boxA);
    backend.AddDevice(SimPath(1), boxB);
    CDeviceManager manager(&backend);
    ASSERT_TRUE(manager.StartReceiveThread());
    RecordingEngine a(&backend);
    RecordingEngine b(&backend);
    for (auto [engine, path] : {std::pair {&a, SimPath(0)}, std::pair {&b, SimPath(1)}}) {
        engine->SetOwner(&manager);
        engine->Init(0x2B53, 0x0016, path);
    }
    ASSERT_TRUE(a.OnConnectDevice());
    // Waits until the receive thread is busy serving a before b connects.
    ASSERT_TRUE(WaitUntil([&] { return !manager.ReceiveThread()->WaitIdle(0); }));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(b.OnConnectDevice()); // a never dropped its flag: the thread is restarted for b
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    Frame request = MakeLinkRequest(LINK_OPEN);
    Frame reply {};
    EXPECT_TRUE(b.SendAndReceive(request.data(), reply.data(), 5, 200, false));
    Frame again = MakeLinkRequest(LINK_OPEN);
    EXPECT_FALSE(a.SendAndReceive(again.data(), reply.data(), 1, 50, false)) << "nobody reads for a any more";
}
