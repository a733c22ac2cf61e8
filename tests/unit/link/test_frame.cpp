// The frame codec: check byte, keystream, request builders, reply rules.
#include "LinkRig.h"
#include "common/Link/Frame.h"
#include "common/Link/ParamSender.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace linktest;

TEST(CheckByte, KnownValues)
{
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(CheckByte(abc), 0xB9);
    const std::array<uint8_t, 63> zeros {};
    EXPECT_EQ(CheckByte(zeros), 0xFF);
    Frame open = MakeLinkRequest(LINK_OPEN);
    SealFrame(open);
    EXPECT_EQ(open[63], 0x0F);
}

TEST(CheckByte, TableIsLinearAndBuiltFromTheSingleBits)
{
    const auto& t = CheckTable();
    const uint8_t bits[] = {0x31, 0x62, 0xC4, 0x88, 0x21, 0x73, 0xE6, 0xCC};
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(t[1u << b], bits[b]);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[3], 0x53);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(t[a ^ b], t[a] ^ t[b]);
}

struct ReplyCase
{
    const char* name;
    std::function<void(Frame&)> spoil;
    bool accepted;
    const char* trace;
};

class CheckReplyTest : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(CheckReplyTest, AppliesTheRulesInOrder)
{
    const ReplyCase& c = GetParam();
    Frame reply {};
    reply[0] = CMD_LINK + 1;
    reply[3] = 0xFF;
    reply[4] = 1;
    SealFrame(reply);
    c.spoil(reply);
    LogCapture log;
    EXPECT_EQ(CheckReply(reply.data(), CMD_LINK + 1, 63), c.accepted);
    if (c.trace != nullptr)
        EXPECT_EQ(log.Count(c.trace), 1) << c.name;
    else
        EXPECT_EQ(log.Lines().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rules, CheckReplyTest,
    ::testing::Values(ReplyCase {"good", [](Frame&) {}, true, nullptr},
        ReplyCase {"crc", [](Frame& f) { f[63] ^= 1; }, false, "CheckReply error: reply crc 0x"},
        ReplyCase {"request code echoed",
            [](Frame& f) {
                f[0] = CMD_LINK;
                SealFrame(f);
            },
            false, "CheckReply error: reply cmd 0x70 != 0x71"},
        ReplyCase {"refused",
            [](Frame& f) {
                f[3] = 0;
                SealFrame(f);
            },
            false, "CheckReply error: reply falg 0x00 != 0xff  cmd=0x71"},
        ReplyCase {"crc before code",
            [](Frame& f) {
                f[0] = 0x33;
                f[3] = 0;
            },
            false, "reply crc"}),
    [](const auto& testCase) {
        std::string n = testCase.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(Keystream, ZeroKeyLeavesPayloadAndNonZeroKeyRoundTrips)
{
    Frame f {};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<uint8_t>(i * 7);
    const Frame original = f;
    ScramblePayload(ScrambleKey {}, f);
    EXPECT_EQ(f, original);
    ScramblePayload(ScrambleKey {0x1234, 0, 0, 0}, f); // multiplier and addend 0: stream of zeros
    EXPECT_EQ(f, original);

    const ScrambleKey key {0xBEEF, 97, 0x3F1, 0x2D};
    ScramblePayload(key, f);
    EXPECT_NE(f, original);
    EXPECT_TRUE(std::equal(f.begin(), f.begin() + 4, original.begin())) << "header stays";
    EXPECT_EQ(f[63], original[63]);
    ScramblePayload(key, f);
    EXPECT_EQ(f, original);
}

TEST(Requests, WriteChunk23CarriesTheLast37BytesThenZeros)
{
    ParamBlock image;
    for (size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<uint8_t>(i % 251 + 1);
    const Frame f = MakeWriteChunkRequest(23, image);
    EXPECT_EQ(f[0], CMD_WRITE_CHUNK);
    EXPECT_EQ(f[2], 23);
    for (int i = 0; i < 37; ++i)
        EXPECT_EQ(f[4 + i], image.bytes[1357 + i]);
    for (int i = 41; i < 63; ++i)
        EXPECT_EQ(f[i], 0) << i;
}

TEST(Requests, ModeNameIsSpacePadded)
{
    const Frame f = MakeNameModeRequest(3, "Party");
    EXPECT_EQ(f[4], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[5]), 20), "Party" + std::string(15, ' '));
    EXPECT_EQ(f[25], 0);
}

TEST(Requests, SetParamsRecordLayoutAndLimit)
{
    ASSERT_EQ(g_ParamDesc[epi_MainDelay_L].offset, 795);
    const PendingChanges changes {{epi_MainDelay_L, 0x1234}};
    const auto frames = ParamSender::BuildParamFrames(changes);
    ASSERT_EQ(frames.size(), 1u);
    const uint8_t expected[] = {0x64, 0, 0, 0, 1, 0x1B, 0x03, 0x02, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(frames[0].data(), expected, sizeof expected), 0);

    std::vector<ParamRecord> twelve(12, ParamRecord {0, 1, 0});
    Frame out {};
    EXPECT_FALSE(MakeSetParamsRequest(twelve, out));
    EXPECT_TRUE(MakeSetParamsRequest(std::span(twelve).first(11), out));
    EXPECT_EQ(out[4], 11);
}

TEST(Requests, WifiSetPacksModeAndFlag)
{
    WifiRequest r;
    r.flag = 1;
    r.mode = 1;
    std::memcpy(r.name, "Home", 4);
    std::memcpy(r.password, "secret99", 8);
    std::memcpy(r.ip, "192.168.1.20", 12);
    std::memcpy(r.port, "8086", 4);
    const Frame f = MakeWifiSetRequest(r);
    EXPECT_EQ(f[4], 0x11);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[5])), "Home");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[25])), "secret99");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[43])), "192.168.1.20");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[58]), 4), "8086");
}

TEST(Requests, PushAckCopiesTheFrame)
{
    Frame pushed {};
    pushed[0] = EVT_PUSH_DATA;
    pushed[1] = 9;
    pushed[2] = 8;
    pushed[10] = 0x42;
    EXPECT_EQ(MakePushAck(pushed, true)[3], 0xFF);
    const Frame bad = MakePushAck(pushed, false);
    EXPECT_EQ(bad[0], 0x7F);
    EXPECT_EQ(bad[1], 0);
    EXPECT_EQ(bad[2], 0);
    EXPECT_EQ(bad[3], 3);
    EXPECT_EQ(bad[10], 0x42);
}

TEST(Requests, TimeoutsPerCommand)
{
    EXPECT_EQ(CommandTimeoutMs(CMD_READ_BLOCK, LinkTimeouts::Usb), 200);
    EXPECT_EQ(CommandTimeoutMs(CMD_READ_BLOCK, LinkTimeouts::Wireless), 2000);
    EXPECT_EQ(CommandTimeoutMs(CMD_RECALL_MODE, LinkTimeouts::Usb), 10000);
    EXPECT_EQ(CommandTimeoutMs(CMD_WIFI_SET, LinkTimeouts::Wireless), 15000);
    EXPECT_EQ(CommandTimeoutMs(CMD_WIFI_STATE, LinkTimeouts::Usb), 5000);
    EXPECT_TRUE(IsScrambledCommand(CMD_READ_PASSWORDS));
    EXPECT_TRUE(IsScrambledCommand(CMD_SET_PASSWORD));
    EXPECT_FALSE(IsScrambledCommand(CMD_SET_PARAMS));
}
