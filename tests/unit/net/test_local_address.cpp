// Address arithmetic of the wireless link (parsed and formatted only; nothing is sent).
#include "common/NetWork/LocalAddress.h"

#include <gtest/gtest.h>

TEST(LocalAddress, BroadcastAddresses)
{
    EXPECT_EQ(SlashTwentyFourBroadcast("192.168.1.23"), "192.168.1.255");
    EXPECT_EQ(SlashTwentyFourBroadcast("10.0.0.7"), "10.0.0.255");
    EXPECT_EQ(DirectedBroadcast("10.0.0.7", "255.255.255.0"), "10.0.0.255");
    EXPECT_EQ(DirectedBroadcast("10.1.2.7", "255.255.0.0"), "10.1.255.255");
    EXPECT_EQ(DirectedBroadcast("172.16.5.9", "255.255.252.0"), "172.16.7.255");
    EXPECT_EQ(DirectedBroadcast("127.0.0.1", "255.0.0.0"), "127.255.255.255");
    // An unparsable address gives an empty string.
    EXPECT_EQ(DirectedBroadcast("bad", "255.0.0.0"), "");
}

TEST(LocalAddress, AConfiguredLoopbackAddressWinsOverTheHostName)
{
    SystemLocalAddressProvider provider("127.0.0.1");
    const auto local = provider.GetLocalAddress();
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->address, "127.0.0.1");
    EXPECT_EQ(local->broadcast, "127.255.255.255"); // from the loopback adapter's mask
}

TEST(LocalAddress, AConfiguredAddressThatIsNotIpv4GivesNoAddress)
{
    // 300 is not a valid octet, so the provider reports no address at all.
    SystemLocalAddressProvider provider("192.168.1.300");
    EXPECT_FALSE(provider.GetLocalAddress().has_value());
}

TEST(LocalAddress, FixedProviderCanChange)
{
    FixedLocalAddressProvider provider(LocalAddress {"127.0.0.1", "127.255.255.255"});
    EXPECT_EQ(provider.GetLocalAddress()->address, "127.0.0.1");
    // Set can also clear the address, which is how the announcer tests take it away.
    provider.Set(std::nullopt);
    EXPECT_FALSE(provider.GetLocalAddress().has_value());
}
