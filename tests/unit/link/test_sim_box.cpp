// The simulated box on its own: reply rules, bulk writes into slots, scene switching and the
// state file, and the trace of velvox-boxsim.
#include "LinkRig.h"
#include "sim/FrameTrace.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace linktest;
using boxsim::SimBox;
using boxsim::SimBoxState;

namespace {
// Works on a copy and seals it, because the box answers only frames whose check byte is valid.
Frame Sealed(Frame f)
{
    SealFrame(f);
    return f;
}
} // namespace

// A frame with a broken check byte gets no reply. The unknown code 0x50 is answered with 0x51, a
// zero in byte 3 and a valid check. An acknowledgement is recorded but gets no reply.
TEST(SimBox, AnswersOnlySealedRequestsAndRefusesUnknownCommands)
{
    SimBox box;
    Frame bad = MakeLinkRequest(LINK_OPEN);
    bad[63] = 0x12;
    EXPECT_TRUE(box.Receive(bad).empty());
    const auto unknown = box.Receive(Sealed(MakeRequest(0x50)));
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].frame[0], 0x51);
    EXPECT_EQ(unknown[0].frame[3], 0);
    EXPECT_TRUE(HasValidCheck(unknown[0].frame));
    EXPECT_TRUE(box.Receive(Sealed(MakeStateAckRequest())).empty()) << "acknowledgements get no reply";
    EXPECT_EQ(box.CountRequests(CMD_STATE_ACK), 1);
}

// Each out-of-range write or read gets a zero in byte 3, and the working block stays equal to the
// factory default.
TEST(SimBox, RefusesOutOfRangeRecordsAndReads)
{
    SimBox box;
    const ParamRecord outside {1403, 2, 1};
    Frame f {};
    MakeSetParamsRequest(std::span(&outside, 1), f);
    EXPECT_EQ(box.Receive(Sealed(f)).at(0).frame[3], 0);
    EXPECT_EQ(box.Receive(Sealed(MakeReadBlockRequest(1, 58, 1350))).at(0).frame[3], 0);
    EXPECT_EQ(box.Receive(Sealed(MakeReadBlockRequest(1, 59, 0))).at(0).frame[3], 0);
    EXPECT_EQ(box.State().working, FactoryDefaultBlock());
}

// Writing 1 to every work mode row is answered with 0xFF in byte 3. The active scene becomes 1,
// and the working block takes MainAT = 3 from the stored disco section.
TEST(SimBox, SwitchingTheWorkModeSwapsTheOutputSection)
{
    SimBox box;
    box.Edit([](SimBoxState& s) { StoreParam(epi_MainAT, 3, s.disco); });
    std::vector<ParamRecord> records;
    for (int row : kWorkModeRows)
        records.push_back({static_cast<uint16_t>(g_ParamDesc[row].offset), 1, 1});
    Frame f {};
    MakeSetParamsRequest(records, f);
    ASSERT_EQ(box.Receive(Sealed(f)).at(0).frame[3], 0xFF);
    const SimBoxState s = box.State();
    EXPECT_EQ(s.activeScene, 1);
    EXPECT_EQ(GetParam(epi_MainAT, s.working), 3);
    EXPECT_EQ(GetParam(epi_MainWorkMode, s.working), 1);
}

// The state is saved to a temporary file and loaded into a new box, and each edited field must
// survive. Once the file is removed, LoadState fails.
TEST(SimBox, StateFileRoundTrips)
{
    SimBox box;
    box.Edit([](SimBoxState& s) {
        StoreParam(epi_Micvolume, 55, s.working);
        s.slots[4].name = {'S', 'l', 'o', 't', '5'};
        StoreParam(epi_EchoDelay, 321, s.slots[4].disco);
        s.adminPassword = {0, 1, 2, 3, 4, 5};
        s.protocolVersion = 14;
        s.scanList = {"one", "two"};
        s.currentNetwork = "two";
        s.wifi.name = "two";
        s.key = {1, 2, 3, 4};
    });
    const std::string path = ::testing::TempDir() + "/velvox_boxsim_state.bin";
    ASSERT_TRUE(box.SaveState(path));
    SimBox copy;
    ASSERT_TRUE(copy.LoadState(path));
    const SimBoxState a = box.State();
    const SimBoxState b = copy.State();
    EXPECT_EQ(a.working, b.working);
    EXPECT_EQ(a.slots[4].name, b.slots[4].name);
    EXPECT_EQ(a.slots[4].disco, b.slots[4].disco);
    EXPECT_EQ(a.adminPassword, b.adminPassword);
    EXPECT_EQ(b.protocolVersion, 14);
    EXPECT_EQ(a.scanList, b.scanList);
    EXPECT_EQ(b.currentNetwork, "two");
    // The key was set to {1, 2, 3, 4}, and its third field is multiplier.
    EXPECT_EQ(b.key.multiplier, 3);
    std::remove(path.c_str());
    SimBox empty;
    EXPECT_FALSE(empty.LoadState(path));
}

// Each password byte is shown as " **", the same three characters a visible byte takes, so the
// line keeps its full length while the name stays readable.
TEST(SimBox, TheFrameTraceNeverShowsAWifiPassword)
{
    WifiRequest request;
    request.mode = 0;
    std::snprintf(request.name, sizeof request.name, "Stage");
    std::snprintf(request.password, sizeof request.password, "12345678");
    const std::string line = boxsim::FrameTraceLine("in", Sealed(MakeWifiSetRequest(request)));
    EXPECT_EQ(line.find(" 31 32 33 34"), std::string::npos) << line; // "1234"
    EXPECT_NE(line.find(" 53 74 61 67 65"), std::string::npos) << line; // the name "Stage" stays
    std::string hidden;
    for (size_t i = 0; i < sizeof request.password; ++i)
        hidden += " **";
    EXPECT_NE(line.find(hidden), std::string::npos) << line;
    EXPECT_EQ(line.size(), 3 + 3 * kFrameSize);

    // Other frames are shown whole.
    const std::string state = boxsim::FrameTraceLine("out", Sealed(MakeWifiStateRequest()));
    EXPECT_EQ(state.find('*'), std::string::npos) << state;
}

// A password frame's trace starts with the direction and the command code but shows none of the
// digits. The reply that carries the passwords is hidden in the same way.
TEST(SimBox, TheFrameTraceShowsOnlyTheCodeOfPasswordFrames)
{
    const uint8_t digits[] = {1, 2, 3, 4, 5, 6};
    const Frame login = Sealed(MakeSetPasswordRequest(0, digits));
    const std::string line = boxsim::FrameTraceLine("in", login);
    char code[8];
    std::snprintf(code, sizeof code, " %02X ", login[kFrameCmd]);
    EXPECT_EQ(line.rfind(std::string("in ") + code, 0), 0u) << line;
    EXPECT_EQ(line.find(" 01 02 03"), std::string::npos) << line;

    const uint8_t admin[] = {9, 8, 7, 6, 5, 4};
    const uint8_t key[] = {1, 1, 1, 1};
    const std::string reply = boxsim::FrameTraceLine("out", Sealed(MakePasswordsReply(admin, key)));
    EXPECT_EQ(reply.find(" 09 08 07"), std::string::npos) << reply;
}
