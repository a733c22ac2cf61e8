// The announcement datagram and the announcer's life on the loopback network.
#include "UdpPeer.h"
#include "WaitUntil.h"
#include "common/NetWork/UdpBroadCastManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

namespace {

// The box's check: a table linear over XOR, fixed by its single-bit entries; the complement of
// the running value. Written out here independently of the code under test.
uint8_t ReferenceCheck(const std::vector<uint8_t>& bytes)
{
    // The check's table is built from these eight single-bit entries, and every other index is the
    // XOR of the entries for its set bits.
    const uint8_t bits[8] = {0x31, 0x62, 0xC4, 0x88, 0x21, 0x73, 0xE6, 0xCC};
    // For example, index 3 gives 0x31 ^ 0x62 = 0x53 and index 0 gives 0, so table(a ^ b) always
    // equals table(a) ^ table(b).
    auto table = [&](uint8_t index) {
        uint8_t t = 0;
        for (int b = 0; b < 8; ++b) {
            if (index & (1 << b))
                t ^= bits[b];
        }
        return t;
    };
    uint8_t c = 0;
    for (uint8_t byte : bytes)
        c = table(byte ^ c);
    return static_cast<uint8_t>(~c);
}

// A short period keeps quick the tests that wait for several periods: five periods is 100 ms.
constexpr int kFastPeriodMs = 20;

LocalAddress Loopback(const char* address = "127.0.0.1")
{
    return LocalAddress {address, "127.255.255.255"};
}

} // namespace

TEST(Announcement, CarriesTheAddressThePortAndTheModuleCheck)
{
    const Announcement d = BuildAnnouncement("10.0.0.7", 8086);
    // The layout checked here is: byte 0 is 0x90, bytes 1 to 3 are zero, the address is
    // NUL-terminated text from byte 4, the port is decimal text from byte 20, padding is zero, and
    // the check sits at byte 53.
    EXPECT_EQ(d[0], 0x90);
    EXPECT_EQ(d[1] | d[2] | d[3], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[4])), "10.0.0.7");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[20])), "8086");
    // The address has 8 characters, so bytes 12 to 19 (its terminator and the rest of its field)
    // must be zero.
    for (size_t i = 4 + 8; i < 20; ++i)
        EXPECT_EQ(d[i], 0) << i;
    // Likewise, after the 4-character port, bytes 24 to 52 must be zero.
    for (size_t i = 20 + 4; i < 53; ++i)
        EXPECT_EQ(d[i], 0) << i;

    // The check covers this fixed ten-byte prefix followed by the datagram's first 53 bytes, so a
    // check over the datagram alone would not match.
    std::vector<uint8_t> covered = {0x0D, 0x0A, 0x2B, 0x49, 0x50, 0x44, 0x2C, 0x35, 0x34, 0x3A};
    covered.insert(covered.end(), d.begin(), d.begin() + 53);
    EXPECT_EQ(d[53], ReferenceCheck(covered));
    EXPECT_TRUE(AnnouncementCheckIsValid(d));

    std::string address;
    uint16_t port = 0;
    ASSERT_TRUE(ParseAnnouncement(d, address, port));
    EXPECT_EQ(address, "10.0.0.7");
    EXPECT_EQ(port, 8086);
}

TEST(Announcement, ReferenceCheckAgreesWithTheKnownValues)
{
    // The 63 zeros give 0xFF because c never leaves 0 (table(0) is 0) and the result is its
    // complement.
    EXPECT_EQ(ReferenceCheck({'a', 'b', 'c'}), 0xB9);
    EXPECT_EQ(ReferenceCheck(std::vector<uint8_t>(63, 0)), 0xFF);
}

TEST(Announcement, GarbageDoesNotParse)
{
    Announcement d = BuildAnnouncement("127.0.0.1", 8086);
    // The port field no longer starts with a digit and the check is now stale; the test does not
    // separate which of the two makes parsing fail.
    d[20] = 'x';
    std::string address;
    uint16_t port = 0;
    EXPECT_FALSE(ParseAnnouncement(d, address, port));
    // The header byte is right, but the address and port fields are empty, and this is still
    // rejected.
    Announcement noAddress {};
    noAddress[0] = 0x90;
    EXPECT_FALSE(ParseAnnouncement(noAddress, address, port));
    Announcement corrupted = BuildAnnouncement("127.0.0.1", 8086);
    // A single flipped bit inside the address must change the check.
    corrupted[5] ^= 1;
    EXPECT_FALSE(AnnouncementCheckIsValid(corrupted));
}

class AnnouncerTest : public ::testing::Test
{
protected:
    CUdpBroadCastManager::Options Options() const
    {
        // The announcer sends to the box peer's port and advertises 45678, which is the port
        // parsed back out of each datagram below.
        return CUdpBroadCastManager::Options {box.port(), 45678, kFastPeriodMs};
    }

    UdpPeer box; // listens where a box would
    FixedLocalAddressProvider addresses {Loopback()};
    std::atomic<int> restarts {0};
    // Members are built in declaration order, so box, addresses and restarts exist before the
    // announcer uses them; restarts is atomic because the callback's count is polled through
    // WaitUntil.
    CUdpBroadCastManager announcer {addresses, Options(), [this] { ++restarts; }};
};

TEST_F(AnnouncerTest, AnnouncesRepeatedlyToTheBroadcastAddress)
{
    ASSERT_TRUE(announcer.Start());
    EXPECT_TRUE(announcer.IsRunning());
    // Two datagrams in a row show that announcing repeats and does not fire only once.
    for (int i = 0; i < 2; ++i) {
        const auto d = box.Receive();
        ASSERT_TRUE(d.has_value());
        ASSERT_EQ(d->bytes.size(), kAnnouncementSize);
        Announcement a {};
        std::memcpy(a.data(), d->bytes.data(), a.size());
        std::string address;
        uint16_t port = 0;
        ASSERT_TRUE(ParseAnnouncement(a, address, port));
        EXPECT_EQ(address, "127.0.0.1");
        EXPECT_EQ(port, 45678);
        // Announcements leave from the same socket whose port the later tests send datagrams to.
        EXPECT_EQ(d->fromPort, announcer.SocketPort());
    }
}

TEST_F(AnnouncerTest, ASenderBecomesTheNewDestination)
{
    ASSERT_TRUE(announcer.Start());
    ASSERT_TRUE(box.Receive().has_value());
    UdpPeer other;
    // A zero-filled datagram from a new peer makes that peer the destination of the next
    // announcement.
    ASSERT_TRUE(other.SendToLoopback(announcer.SocketPort(), std::vector<uint8_t>(64, 0)));
    const auto redirected = other.Receive();
    ASSERT_TRUE(redirected.has_value());
    EXPECT_EQ(redirected->bytes.size(), kAnnouncementSize);
    EXPECT_TRUE(announcer.IsRunning()); // byte 14 was 0: nothing else changes
}

TEST_F(AnnouncerTest, ADatagramWithByte14SetStopsIt)
{
    ASSERT_TRUE(announcer.Start());
    ASSERT_TRUE(box.Receive().has_value());
    std::vector<uint8_t> stop(64, 0);
    // This differs from the redirecting datagram only in byte 14, and it stops announcing.
    stop[14] = 1;
    ASSERT_TRUE(box.SendToLoopback(announcer.SocketPort(), stop));
    EXPECT_TRUE(testwait::WaitUntil([&] { return !announcer.IsRunning(); }));
    // Drain drops whatever was sent before the stop took effect, so the five-period silence
    // afterwards shows that sending really ended.
    box.Drain();
    EXPECT_FALSE(box.Receive(std::chrono::milliseconds(5 * kFastPeriodMs)).has_value());
}

TEST_F(AnnouncerTest, NothingIsSentAfterStopReturns)
{
    ASSERT_TRUE(announcer.Start());
    ASSERT_TRUE(box.Receive().has_value());
    // Stop is synchronous: once it returns no further datagram arrives, and Start works again
    // afterwards.
    announcer.Stop();
    EXPECT_FALSE(announcer.IsRunning());
    box.Drain();
    EXPECT_FALSE(box.Receive(std::chrono::milliseconds(5 * kFastPeriodMs)).has_value());
    // And it can start again.
    ASSERT_TRUE(announcer.Start());
    EXPECT_TRUE(box.Receive().has_value());
}

TEST_F(AnnouncerTest, AnAddressChangeAsksForARestartAndSendsNothingMore)
{
    ASSERT_TRUE(announcer.Start());
    ASSERT_TRUE(box.Receive().has_value());
    // A changed address while running makes the announcer call the restart callback once and stop
    // itself.
    addresses.Set(Loopback("127.0.0.2"));
    EXPECT_TRUE(testwait::WaitUntil([&] { return restarts.load() == 1; }));
    EXPECT_FALSE(announcer.IsRunning());
    box.Drain();
    EXPECT_FALSE(box.Receive(std::chrono::milliseconds(5 * kFastPeriodMs)).has_value());
}

TEST_F(AnnouncerTest, WithoutAnAddressNothingStarts)
{
    addresses.Set(std::nullopt);
    EXPECT_FALSE(announcer.Start());
    EXPECT_FALSE(announcer.IsRunning());
}

TEST_F(AnnouncerTest, GarbageDatagramsAreHarmless)
{
    ASSERT_TRUE(announcer.Start());
    ASSERT_TRUE(box.Receive().has_value());
    UdpPeer junk;
    // Sizes 1 and 13 do not reach byte 14; the 200-byte datagram has 0xEE there yet leaves the
    // announcer running, so stopping takes more than a non-zero byte 14.
    for (size_t size : {1u, 13u, 200u})
        ASSERT_TRUE(junk.SendToLoopback(announcer.SocketPort(), std::vector<uint8_t>(size, 0xEE)));
    // The junk sender receives an announcement, so even malformed datagrams redirect the
    // announcer.
    EXPECT_TRUE(junk.Receive().has_value()); // redirected to the junk sender, still announcing
    EXPECT_TRUE(announcer.IsRunning());
}
