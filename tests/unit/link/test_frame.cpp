// The frame codec: check byte, keystream, request builders, reply rules.
#include "LinkRig.h"
#include "common/Link/Frame.h"
#include "common/Link/ParamSender.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

using namespace linktest;

// CheckByte is pinned to fixed results. A run of 63 zero bytes still yields 0xFF, so a frame of
// zeros does not carry a zero check. A sealed link-open request gets 0x0F in index 63, the last
// byte of the frame.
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

// The table must map index 0 to 0 and each single-bit index to the listed byte. Every other entry
// follows by XOR, e.g. t[3] = t[1] ^ t[2] = 0x31 ^ 0x62 = 0x53.
TEST(CheckByte, TableIsLinearAndBuiltFromTheSingleBits)
{
    const auto& t = CheckTable();
    const uint8_t bits[] = {0x31, 0x62, 0xC4, 0x88, 0x21, 0x73, 0xE6, 0xCC};
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(t[1u << b], bits[b]);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[3], 0x53);
    // ASSERT_EQ stops at the first broken pair rather than reporting up to 65536 failures.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(t[a ^ b], t[a] ^ t[b]);
}

// This is one row per reply rule. spoil mutates a valid sealed reply, and trace is the log text
// expected exactly once. A nullptr trace means the check must log nothing at all.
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
    // A valid, accepted, sealed reply means only the row's spoil decides the outcome. Replies
    // carry the request code plus one, hence CMD_LINK + 1.
    Frame reply = MakeLinkReply(true, 0);
    SealFrame(reply);
    c.spoil(reply);
    // The capture starts after sealing and spoiling, so only lines logged by CheckReply are
    // counted.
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
                // The reply carries the request code itself. Resealing keeps the check valid, so
                // the code rule is the one that fails.
                f[0] = CMD_LINK;
                SealFrame(f);
            },
            false, "CheckReply error: reply cmd 0x70 != 0x71"},
        ReplyCase {"refused",
            [](Frame& f) {
                // Byte 3 is the flag the trace expects to be 0xff. It is cleared and resealed, so
                // only the flag rule fails.
                f[3] = 0;
                SealFrame(f);
            },
            false, "CheckReply error: reply falg 0x00 != 0xff  cmd=0x71"},
        ReplyCase {"crc before code",
            [](Frame& f) {
                // Without resealing, the code, the flag and the check are all wrong. Only the
                // check error is traced, which shows the check is tested first.
                f[0] = 0x33;
                f[3] = 0;
            },
            false, "reply crc"}),
    [](const auto& testCase) {
        // Spaces are replaced because gtest parameter names accept only letters, digits and
        // underscores.
        std::string n = testCase.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// When a password reply fails its check, the trace reports the failure. The computed check value
// must not appear in the trace. CarriesPassword works on reply codes: it is true for the
// set-password reply and false for the link reply.
TEST(CheckReply, APasswordReplyWithABadCheckIsTracedWithoutItsCheckBytes)
{
    const std::array<uint8_t, 6> admin {1, 9, 2, 8, 3, 7};
    const std::array<uint8_t, 4> key {4, 6, 5, 5};
    Frame reply = MakePasswordsReply(admin, key);
    SealFrame(reply);
    // XOR with a nonzero byte guarantees the stored check differs from the computed one.
    reply[63] ^= 0x5A;
    // "0x" plus two hex digits plus the terminator needs 5 bytes, so 8 is enough.
    char computed[8];
    std::snprintf(computed, sizeof computed, "0x%02x", CheckByte(std::span<const uint8_t>(reply.data(), 63)));
    LogCapture log;
    EXPECT_FALSE(CheckReply(reply.data(), CMD_READ_PASSWORDS + 1, 63));
    ASSERT_EQ(log.Count("CheckReply error: reply crc"), 1);
    EXPECT_EQ(log.Count(computed), 0);
    EXPECT_TRUE(CarriesPassword(CMD_SET_PASSWORD + 1));
    EXPECT_FALSE(CarriesPassword(CMD_LINK + 1));
}

TEST(Keystream, ZeroKeyLeavesPayloadAndNonZeroKeyRoundTrips)
{
    Frame f {};
    // i * 7 truncated to a byte gives each position its own pattern, so any byte the keystream
    // touches shows up.
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<uint8_t>(i * 7);
    const Frame original = f;
    ScramblePayload(ScrambleKey {}, f);
    EXPECT_EQ(f, original);
    ScramblePayload(ScrambleKey {0x1234, 0, 0, 0}, f); // multiplier and addend 0: stream of zeros
    EXPECT_EQ(f, original);

    // With a nonzero key the payload changes while bytes 0-3 and index 63 stay put. Applying the
    // same key a second time restores the frame, so one call both scrambles and unscrambles.
    const ScrambleKey key {0xBEEF, 97, 0x3F1, 0x2D};
    ScramblePayload(key, f);
    EXPECT_NE(f, original);
    EXPECT_TRUE(std::equal(f.begin(), f.begin() + 4, original.begin())) << "header stays";
    EXPECT_EQ(f[63], original[63]);
    ScramblePayload(key, f);
    EXPECT_EQ(f, original);
}

// Chunks step through the image 59 bytes at a time, stored at f[4..62]. Chunk 23 starts at 23 * 59
// = 1357 and holds only 37 bytes, landing in f[4..40]; f[41..62] must be zero. The image bytes run
// 1..251 and are never 0, so padding cannot be mistaken for data.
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

// The slot number goes in byte 4 and the name fills bytes 5-24, padded with spaces to 20. Byte 25
// stays 0.
TEST(Requests, ModeNameIsSpacePadded)
{
    const Frame f = MakeNameModeRequest(3, "Party");
    EXPECT_EQ(f[4], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[5]), 20), "Party" + std::string(15, ' '));
    EXPECT_EQ(f[25], 0);
}

// Offset 795 is 0x031B and is stored low byte first as 0x1B 0x03. Value 0x1234 follows as 0x34
// 0x12, and byte 4 holds the record count of 1. A frame takes at most 11 records: twelve are
// refused, and eleven are accepted with 11 written in byte 4.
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

// Mode and flag are both 1 and share byte 4 as 0x11, one per nibble. Name, password and ip are
// read as terminated strings at 5, 25 and 43. The port is read as 4 raw bytes from 58.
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

// A good ack echoes the pushed frame with 0xFF in byte 3. A failed ack uses code 0x7F, clears
// bytes 1-2 and puts 3 in byte 3, but still copies the rest, as byte 10 shows.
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

// Timeouts depend on both the command and the link: a block read waits 200 ms on USB but 2000 ms
// wireless. Only the password commands are scrambled, not parameter writes.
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

// --- replies -------------------------------------------------------------------------------------

// Every parser reads its own reply and refuses a frame with another code.
struct ParserCase
{
    const char* name;
    uint8_t request;
    std::function<bool(const Frame&)> parses;
};

class ReplyParserTest : public ::testing::TestWithParam<ParserCase>
{
};

TEST_P(ReplyParserTest, ReadsItsOwnReplyOnly)
{
    const ParserCase& c = GetParam();
    // Three frames are tried: the reply code itself, the request code, and the code two above the
    // request.
    EXPECT_TRUE(c.parses(MakeReply(c.request)));
    EXPECT_FALSE(c.parses(MakeRequest(c.request))) << "the request's own code";
    EXPECT_FALSE(c.parses(MakeReply(static_cast<uint8_t>(c.request + 2)))) << "the next command's reply";
}

INSTANTIATE_TEST_SUITE_P(Parsers, ReplyParserTest,
    ::testing::Values(
        ParserCase {"Link", CMD_LINK, [](const Frame& f) { return ParseLinkReply(f).has_value(); }},
        ParserCase {
            "ReadBlock", CMD_READ_BLOCK, [](const Frame& f) { return ParseReadBlockReply(f).has_value(); }},
        ParserCase {"ModeNames", CMD_READ_MODE_NAMES,
            [](const Frame& f) { return ParseModeNamesReply(f).has_value(); }},
        ParserCase {"Passwords", CMD_READ_PASSWORDS,
            [](const Frame& f) { return ParsePasswordsReply(f).has_value(); }},
        ParserCase {"Scene", CMD_SCENE, [](const Frame& f) { return ParseSceneReply(f).has_value(); }},
        ParserCase {"SceneTransfer", CMD_SCENE_TRANSFER,
            [](const Frame& f) { return ParseSceneTransferReply(f).has_value(); }},
        ParserCase {
            "WifiState", CMD_WIFI_STATE, [](const Frame& f) { return ParseWifiStateReply(f).has_value(); }},
        ParserCase {
            "WifiScan", CMD_WIFI_SCAN, [](const Frame& f) { return ParseWifiScanReply(f).has_value(); }},
        ParserCase {"WifiCurrent", CMD_WIFI_CURRENT,
            [](const Frame& f) { return ParseWifiCurrentReply(f).has_value(); }},
        ParserCase {
            "WifiSet", CMD_WIFI_SET, [](const Frame& f) { return ParseWifiSetReply(f).has_value(); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Replies, LinkAcceptedAndVersion)
{
    const auto open = ParseLinkReply(MakeLinkReply(true, 15));
    ASSERT_TRUE(open.has_value());
    EXPECT_TRUE(open->accepted);
    EXPECT_EQ(open->version, 15);
    Frame other = MakeLinkReply(true, 14);
    EXPECT_EQ(other[kLinkReplyAccepted], 1);
    EXPECT_EQ(other[kLinkReplyVersion], 14);
    Frame refused = MakeReply(CMD_LINK);
    refused[kLinkReplyAccepted] = 2; // anything but 1 is no
    EXPECT_FALSE(ParseLinkReply(refused)->accepted);
}

// A chunk carries up to 58 bytes starting at kReadChunkData, so the last one sits at index 62 and
// the check byte stays free. A delivered count of 0 is a valid empty chunk, and 59 makes the parse
// fail.
TEST(Replies, ReadBlockChunkAndItsLimits)
{
    std::array<uint8_t, 58> bytes {};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
    const Frame full = MakeReadBlockReply(3, bytes);
    const auto chunk = ParseReadBlockReply(full);
    ASSERT_TRUE(chunk.has_value());
    EXPECT_EQ(chunk->chunkNumber, 3);
    ASSERT_EQ(chunk->data.size(), 58u);
    EXPECT_TRUE(std::equal(chunk->data.begin(), chunk->data.end(), bytes.begin()));
    EXPECT_EQ(full[kReadChunkData + 57], 58) << "the last byte sits at [62]";

    EXPECT_TRUE(ParseReadBlockReply(MakeReadBlockReply(25, std::span(bytes).first(10)))->data.size() == 10);
    EXPECT_TRUE(ParseReadBlockReply(MakeReadBlockReply(1, {}))->data.empty()) << "0 ends the transfer";
    Frame tooMuch = full;
    tooMuch[kReadChunkDelivered] = 59; // more than a chunk can carry
    EXPECT_FALSE(ParseReadBlockReply(tooMuch).has_value());
}

// The first name starts at byte 4 and the second at byte 24, each 20 bytes. The current mode sits
// at byte 44.
TEST(Replies, ModeNamesWithTheCurrentModeAtByte44)
{
    const ModeNameField first {'P', 'a', 'r', 't', 'y'};
    ModeNameField second {};
    second.fill(' ');
    const Frame reply = MakeModeNamesReply(4, first, second, 11);
    EXPECT_EQ(reply[44], 11);
    EXPECT_EQ(reply[4], 'P');
    EXPECT_EQ(reply[24], ' ');
    const auto names = ParseModeNamesReply(reply);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->requestNumber, 4);
    EXPECT_EQ(names->first, first);
    EXPECT_EQ(names->second, second);
    EXPECT_EQ(names->currentMode, 11);
    Frame odd = reply;
    odd[kFrameSub1] = 1; // byte 1 must be 0
    EXPECT_FALSE(ParseModeNamesReply(odd).has_value());
}

// The six admin bytes occupy 4-9, so the key starts at index 10; 2 is its first byte.
TEST(Replies, PasswordsScenesAndTheWifiModule)
{
    const std::array<uint8_t, 6> admin {1, 3, 5, 7, 9, 0};
    const std::array<uint8_t, 4> key {2, 4, 6, 8};
    const auto passwords = ParsePasswordsReply(MakePasswordsReply(admin, key));
    ASSERT_TRUE(passwords.has_value());
    EXPECT_EQ(passwords->admin, admin);
    EXPECT_EQ(passwords->key, key);
    EXPECT_EQ(MakePasswordsReply(admin, key)[10], 2);

    EXPECT_EQ(ParseSceneReply(MakeSceneReply(1)), 1);
    EXPECT_EQ(ParseSceneTransferReply(MakeSceneTransferReply(true, 1)), true);
    EXPECT_EQ(ParseSceneTransferReply(MakeSceneTransferReply(false, 1)), false);
    EXPECT_EQ(MakeSceneTransferReply(true, 1)[kSceneTransferScene], 1);
    EXPECT_EQ(ParseWifiStateReply(MakeWifiStateReply(3)), 3);
    EXPECT_EQ(ParseWifiSetReply(MakeWifiSetReply(2)), 2);
}

// Mark values other than entry and end parse as Error rather than failing. A name longer than the
// 20-byte field is cut: the 26-character name keeps only its first 20 bytes.
TEST(Replies, WifiScanEntryEndAndError)
{
    const auto entry = ParseWifiScanReply(MakeWifiScanEntryReply("Venue"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->mark, WifiScanMark::Entry);
    EXPECT_EQ(std::string(entry->name.data(), 5), "Venue");
    EXPECT_EQ(entry->name[5], 0);
    EXPECT_EQ(ParseWifiScanReply(MakeWifiScanEndReply())->mark, WifiScanMark::End);
    Frame broken = MakeWifiScanEndReply();
    broken[kWifiScanMark] = 2;
    EXPECT_EQ(ParseWifiScanReply(broken)->mark, WifiScanMark::Error);
    const auto longName = ParseWifiScanReply(MakeWifiScanEntryReply("A network name of 25 bytes"));
    EXPECT_EQ(std::string(longName->name.data(), longName->name.size()), "A network name of 25");
}

// Only trailing zeros are trimmed, so an inner zero survives and multibyte text is returned byte
// for byte. A full 20-byte name comes back whole.
TEST(Replies, CurrentNetworkKeepsItsRawBytesWithoutTrailingZeros)
{
    EXPECT_EQ(ParseWifiCurrentReply(MakeWifiCurrentReply("Venue")), "Venue");
    EXPECT_EQ(ParseWifiCurrentReply(MakeWifiCurrentReply("")), "");
    const std::string inner("a\0b", 3);
    EXPECT_EQ(ParseWifiCurrentReply(MakeWifiCurrentReply(inner)), inner) << "only trailing zeros go";
    const std::string gb18030 = "\xC4\xE3\xBA\xC3"; // two Chinese characters, as the module sends them
    EXPECT_EQ(ParseWifiCurrentReply(MakeWifiCurrentReply(gb18030)), gb18030);
    EXPECT_EQ(ParseWifiCurrentReply(MakeWifiCurrentReply(std::string(20, 'x')))->size(), 20u);
}

TEST(Replies, UnaskedFramesCarryTheirFields)
{
    EXPECT_EQ(MakeLinkStateEvent(1)[kLinkStateField], 1);
    EXPECT_EQ(MakeLinkStateEvent(1)[kFrameCmd], EVT_LINK_STATE);
    EXPECT_EQ(MakeUsbStateEvent(1)[kUsbStateFlag], 1);
    const uint8_t payload[] = {7, 8};
    const Frame pushed = MakePushDataEvent(payload);
    EXPECT_EQ(pushed[kFrameCmd], EVT_PUSH_DATA);
    EXPECT_EQ(pushed[kPayloadOffset + 1], 8);
}
