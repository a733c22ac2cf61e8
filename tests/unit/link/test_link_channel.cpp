// The facade's request channel against the simulated box over USB: what each failure is reported
// as, the time and attempts it resolves per command and link, whole exchanges one at a time when two
// threads request at once, and answers to unasked frames that never wait behind an exchange.
#include "LinkRig.h"

#include <gtest/gtest.h>

#include <future>
#include <latch>

using namespace linktest;
using boxsim::Fault;
using boxsim::FaultKind;

// --- why an operation failed ------------------------------------------------------------------

struct ResultCase
{
    const char* name;
    Fault fault;
    LinkStatus result;
};

class ResultCodeTest : public ::testing::TestWithParam<ResultCase>
{
};

TEST_P(ResultCodeTest, NamingASlotReportsWhyItFailed)
{
    const ResultCase& c = GetParam();
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    rig.box().AddFault(c.fault);
    EXPECT_EQ(rig.link.NameModeSlot("Party", 3), c.result);
}

INSTANTIATE_TEST_SUITE_P(Faults, ResultCodeTest,
    ::testing::Values(
        ResultCase {"Answered", {FaultKind::DelayReply, CMD_NAME_MODE, 1, 1, 1}, LinkStatus::Ok},
        ResultCase {"AllRepliesDropped", {FaultKind::DropReply, CMD_NAME_MODE, 1, boxsim::kAlways},
            LinkStatus::Timeout},
        ResultCase {
            "RefusedByTheBox", {FaultKind::Refuse, CMD_NAME_MODE, 1, boxsim::kAlways}, LinkStatus::Refused},
        ResultCase {"EveryCheckByteWrong", {FaultKind::CorruptCheck, CMD_NAME_MODE, 1, boxsim::kAlways},
            LinkStatus::BadReply}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(LinkResults, ClosedLinkVersionMismatchAndBadArguments)
{
    LinkRig rig;
    EXPECT_EQ(rig.link.NameModeSlot("Party", 3), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.box().Log().size(), 0u) << "nothing is sent over a closed link";
    rig.box().Edit([](boxsim::SimBoxState& s) { s.protocolVersion = 14; });
    EXPECT_EQ(rig.Open(), LinkStatus::VersionMismatch);
    rig.box().Edit([](boxsim::SimBoxState& s) { s.protocolVersion = kProtocolVersion; });
    ASSERT_TRUE(rig.Open());
    EXPECT_EQ(rig.link.NameModeSlot("", 3), LinkStatus::BadArgument);
    EXPECT_EQ(rig.link.RecallMode(16), LinkStatus::BadArgument);
    EXPECT_EQ(rig.box().CountRequests(CMD_NAME_MODE) + rig.box().CountRequests(CMD_RECALL_MODE), 0);
}

class LinkStatusNameTest : public ::testing::TestWithParam<std::pair<LinkStatus, const char*>>
{
};

TEST_P(LinkStatusNameTest, EveryStatusHasAStableName)
{
    const auto [status, name] = GetParam();
    EXPECT_STREQ(LinkResult(status).Name(), name);
    EXPECT_EQ(static_cast<bool>(LinkResult(status)), status == LinkStatus::Ok);
}

INSTANTIATE_TEST_SUITE_P(Names, LinkStatusNameTest,
    ::testing::Values(std::pair {LinkStatus::Ok, "ok"}, std::pair {LinkStatus::LinkClosed, "link closed"},
        std::pair {LinkStatus::Timeout, "timeout"}, std::pair {LinkStatus::Refused, "refused"},
        std::pair {LinkStatus::BadReply, "bad reply"},
        std::pair {LinkStatus::VersionMismatch, "version mismatch"},
        std::pair {LinkStatus::Cancelled, "cancelled"}, std::pair {LinkStatus::BadArgument, "bad argument"}));

// --- what the channel resolves from the command and the link -----------------------------------

struct TimeoutCase
{
    uint8_t cmd;
    LinkKind kind;
    int timeoutMs;
};

class ChannelTimeoutTest : public ::testing::TestWithParam<TimeoutCase>
{
};

TEST_P(ChannelTimeoutTest, WaitsPerCommandAndLink)
{
    const TimeoutCase& c = GetParam();
    EXPECT_EQ(LinkChannel::TimeoutFor(c.cmd, c.kind), c.timeoutMs);
    EXPECT_EQ(LinkChannel::AttemptsFor(c.kind), c.kind == LinkKind::Usb ? 5 : 3);
}

INSTANTIATE_TEST_SUITE_P(Commands, ChannelTimeoutTest,
    ::testing::Values(TimeoutCase {CMD_READ_BLOCK, LinkKind::Usb, 200},
        TimeoutCase {CMD_READ_BLOCK, LinkKind::Wireless, 2000},
        TimeoutCase {CMD_RECALL_MODE, LinkKind::Usb, 10000},
        TimeoutCase {CMD_WIFI_SCAN, LinkKind::Wireless, 10000},
        TimeoutCase {CMD_WIFI_SET, LinkKind::Usb, 15000},
        TimeoutCase {CMD_WIFI_STATE, LinkKind::Wireless, 5000}));

TEST(LinkChannel, ScramblesTheCommandsThatAreScrambledAndLeavesTheRequestAlone)
{
    LinkRig rig(1, false);
    const ScrambleKey key {0x1D2C, 211, 0x1F5, 0x77};
    rig.manager.SetScrambleKey(key);
    rig.box().Edit([&](boxsim::SimBoxState& s) {
        s.key = key;
        s.keyPassword = {1, 2, 3, 4};
    });
    ASSERT_TRUE(rig.Open());
    const Frame request = MakeReadPasswordsRequest();
    Frame reply {};
    ASSERT_TRUE(rig.link.Channel().Request(request, reply));
    const std::optional<PasswordsReply> passwords = ParsePasswordsReply(reply);
    ASSERT_TRUE(passwords.has_value());
    EXPECT_EQ(passwords->key, (std::array<uint8_t, 4> {1, 2, 3, 4})) << "the reply came back unscrambled";
    rig.link.SetLinkKind(LinkKind::Wireless); // no wireless transport plugged in
    EXPECT_EQ(rig.link.Channel().Request(request, reply), LinkStatus::LinkClosed);
}

// --- two requesters at once -----------------------------------------------------------------------

// A device job reads mode names while the parameter sender flushes, on two threads at once, over the
// one USB engine: every exchange gets its own reply.
TEST(LinkChannel, TwoRequestersAtOnceEachGetTheirOwnReplies)
{
    LinkRig rig;
    rig.box().Edit([](boxsim::SimBoxState& s) {
        for (int slot = 0; slot < boxsim::kSlotCount; ++slot)
            s.slots[static_cast<size_t>(slot)].name = {static_cast<char>('A' + slot)};
        s.currentMode = 9;
    });
    ASSERT_TRUE(rig.Open());
    constexpr int kRounds = 60;
    std::latch start(2);
    auto job = std::async(std::launch::async, [&] {
        start.arrive_and_wait();
        int good = 0;
        for (int i = 0; i < kRounds; ++i) {
            const uint8_t k = static_cast<uint8_t>(i % 8 + 1);
            Frame reply {};
            if (!rig.link.Channel().Request(MakeReadModeNamesRequest(k), reply))
                continue;
            const std::optional<ModeNamesReply> names = ParseModeNamesReply(reply);
            if (names && names->requestNumber == k && names->first[0] == 'A' + 2 * (k - 1)
                && names->second[0] == 'A' + 2 * k - 1 && names->currentMode == 9)
                ++good;
        }
        return good;
    });
    auto flusher = std::async(std::launch::async, [&] {
        start.arrive_and_wait();
        int good = 0;
        for (int i = 0; i < kRounds; ++i) {
            rig.model.SetParamDeferred(epi_MainDelay_L, static_cast<uint16_t>(1000 + i));
            if (rig.link.Sender().FlushPending())
                ++good;
        }
        return good;
    });
    EXPECT_EQ(job.get(), kRounds);
    EXPECT_EQ(flusher.get(), kRounds);
    EXPECT_EQ(GetParam(epi_MainDelay_L, rig.box().State().working), 1000 + kRounds - 1);
    EXPECT_EQ(rig.box().CountRequests(CMD_READ_MODE_NAMES), kRounds) << "no request needed a repeat";
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PARAMS), kRounds);
}

// While an exchange waits for a box that does not answer, the box pushes data: the receive thread
// acknowledges it at once instead of queueing behind the exchange.
TEST(LinkChannel, AnswersToUnaskedFramesDoNotWaitForTheExchangeInProgress)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    rig.box().AddFault({FaultKind::StopAnswering, CMD_RECALL_MODE, 1, 1});
    auto recall = std::async(std::launch::async, [&] { return rig.link.RecallMode(2); }); // 5 × 10 s
    ASSERT_TRUE(WaitUntil([&] { return rig.box().CountRequests(CMD_RECALL_MODE) == 1; }));
    rig.box().SendPushData({1, 2, 3});
    ASSERT_TRUE(WaitUntil([&] { return rig.box().CountRequests(PUSH_DATA_ACK) == 1; }));
    EXPECT_EQ(recall.wait_for(0s), std::future_status::timeout) << "the ack went out during the exchange";
    rig.usb.CancelRequest();
    ASSERT_EQ(recall.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(recall.get(), LinkStatus::Cancelled);
    EXPECT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_UI_UPDATE) == 1; }));
}

// The network dialog's load on a worker thread — the Wi-Fi scan, one slow exchange after another —
// while the parameter sender flushes on USB: the exchanges take turns, each gets its own reply.
TEST(LinkChannel, AWifiScanOnASlowBoxAndTheSenderTakeTurns)
{
    LinkRig rig;
    const std::vector<std::string> networks {"Foo", "Bar", "Baz", "Qux"};
    rig.box().Edit([&](boxsim::SimBoxState& s) { s.scanList = networks; });
    ASSERT_TRUE(rig.Open());
    rig.box().AddFault({FaultKind::DelayReply, CMD_WIFI_SCAN, 1, boxsim::kAlways, 40});
    constexpr int kFlushes = 30;
    std::latch start(2);
    auto job = std::async(std::launch::async, [&] {
        start.arrive_and_wait();
        return rig.link.ReadWifiScanList();
    });
    auto flusher = std::async(std::launch::async, [&] {
        start.arrive_and_wait();
        int good = 0;
        for (int i = 0; i < kFlushes; ++i) {
            rig.model.SetParamDeferred(epi_MainDelay_L, static_cast<uint16_t>(2000 + i));
            if (rig.link.Sender().FlushPending())
                ++good;
        }
        return good;
    });
    EXPECT_EQ(job.get(), LinkStatus::Ok);
    EXPECT_EQ(flusher.get(), kFlushes);
    const WifiScanTable scan = rig.link.WifiScanList();
    for (size_t i = 0; i < networks.size(); ++i)
        EXPECT_STREQ(scan[i].data(), networks[i].c_str());
    EXPECT_EQ(scan[networks.size()][0], '\0');
    EXPECT_EQ(GetParam(epi_MainDelay_L, rig.box().State().working), 2000 + kFlushes - 1);
    EXPECT_EQ(rig.box().CountRequests(CMD_WIFI_SCAN), static_cast<int>(networks.size()) + 1)
        << "no request needed a repeat";
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PARAMS), kFlushes);
}

// A job whose window has closed is cancelled while the box keeps its scan waiting and the sender
// waits for its turn behind it: the job's exchange ends at once, its later ones are refused without
// being sent, and the sender's exchange goes through untouched.
TEST(LinkChannel, CancellingAJobEndsOnlyItsOwnExchanges)
{
    LinkRig rig;
    rig.box().Edit([](boxsim::SimBoxState& s) { s.scanList = {"Foo", "Bar"}; });
    ASSERT_TRUE(rig.Open());
    rig.box().AddFault({FaultKind::DelayReply, CMD_WIFI_SCAN, 1, boxsim::kAlways, 30000});
    ExchangeCancel cancel;
    auto job = std::async(std::launch::async, [&] {
        const ExchangeCancelScope scope(cancel);
        const LinkResult scan = rig.link.ReadWifiScanList();
        const uint8_t state = rig.link.ReadWifiState();
        return std::pair {scan, state};
    });
    ASSERT_TRUE(WaitUntil([&] { return rig.box().CountRequests(CMD_WIFI_SCAN) == 1; }));
    rig.model.SetParamDeferred(epi_MainDelay_L, 1234);
    auto flush = std::async(std::launch::async, [&] { return rig.link.Sender().FlushPending(); });
    rig.link.CancelExchanges(cancel);
    ASSERT_EQ(job.wait_for(5s), std::future_status::ready) << "the box would keep the scan 5 x 30 s";
    const auto [scan, state] = job.get();
    EXPECT_EQ(scan, LinkStatus::Cancelled);
    EXPECT_EQ(state, 0);
    ASSERT_EQ(flush.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(flush.get());
    EXPECT_EQ(GetParam(epi_MainDelay_L, rig.box().State().working), 1234);
    EXPECT_EQ(rig.box().CountRequests(CMD_WIFI_SCAN), 1);
    EXPECT_EQ(rig.box().CountRequests(CMD_WIFI_STATE), 0) << "nothing is sent after the cancel";
}

// A job that has not had its turn yet — the sender's exchange is in progress — gives up when it is
// cancelled, before it sends anything; the sender's exchange is not disturbed.
TEST(LinkChannel, AJobCancelledBeforeItsTurnSendsNothing)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    rig.box().AddFault({FaultKind::DelayReply, CMD_SET_PARAMS, 1, 1, 300});
    rig.model.SetParamDeferred(epi_MainDelay_L, 777);
    auto flush = std::async(std::launch::async, [&] { return rig.link.Sender().FlushPending(); });
    ASSERT_TRUE(WaitUntil([&] { return rig.box().CountRequests(CMD_SET_PARAMS) == 1; }));
    ExchangeCancel cancel;
    std::latch waiting(1);
    auto job = std::async(std::launch::async, [&] {
        const ExchangeCancelScope scope(cancel);
        waiting.count_down();
        return rig.link.ReadWifiState();
    });
    waiting.wait();
    rig.link.CancelExchanges(cancel);
    EXPECT_EQ(job.get(), 0);
    EXPECT_TRUE(flush.get());
    EXPECT_EQ(GetParam(epi_MainDelay_L, rig.box().State().working), 777);
    EXPECT_EQ(rig.box().CountRequests(CMD_WIFI_STATE), 0);
}
