/*
 * Finds the PC's IPv4 address and its network's broadcast address. GetLocalAddress tries the
 * configured text, then the host name, then the adapters, and keeps the result only if it parses
 * as IPv4. The broadcast address comes from the netmask of the adapter holding that address, or
 * from the /24 rule when none matches. The fixed provider returns whatever was last set, under a
 * mutex.
 */
#include "common/NetWork/LocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <array>

namespace {

std::string ToText(in_addr address)
{
    std::array<char, INET_ADDRSTRLEN> text {};
    // Any failure gives an empty text, which the callers here treat as no address.
    if (inet_ntop(AF_INET, &address, text.data(), text.size()) == nullptr)
        return {};
    return text.data();
}

std::optional<in_addr> FromText(const std::string& text)
{
    in_addr address {};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    return address;
}

bool IsLoopback(const std::string& address)
{
    return address.rfind("127.", 0) == 0;
}

// The host name resolved to its first IPv4 address that is not a loopback address: Debian and
// others map the host name to 127.0.1.1, which no box on the network could reach.
std::string HostNameAddress()
{
    std::array<char, 129> name {};
    // One byte is held back so the zeroed array still ends the name with a zero if it is cut
    // short.
    if (gethostname(name.data(), name.size() - 1) != 0)
        return {};
    addrinfo hints {};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    if (getaddrinfo(name.data(), nullptr, &hints, &result) != 0 || result == nullptr)
        return {};
    std::string text;
    // The loop ends at the first non-loopback IPv4 entry, because text is then no longer empty.
    for (const addrinfo* it = result; it != nullptr && text.empty(); it = it->ai_next) {
        if (it->ai_family != AF_INET)
            continue;
        const std::string candidate = ToText(reinterpret_cast<const sockaddr_in*>(it->ai_addr)->sin_addr);
        if (!IsLoopback(candidate))
            text = candidate;
    }
    freeaddrinfo(result);
    return text;
}

// The first IPv4 address of an adapter that is up and not the loopback adapter.
std::string FirstAdapterAddress()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::string text;
    for (const ifaddrs* it = list; it != nullptr && text.empty(); it = it->ifa_next) {
        // Skips entries with no address, non-IPv4 entries, adapters that are down, and the
        // loopback adapter. The first entry left wins.
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET || (it->ifa_flags & IFF_UP) == 0
            || (it->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        text = ToText(reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr);
    }
    freeifaddrs(list);
    return text;
}

// The netmask of the adapter that holds `address`, dotted; empty when no adapter has it.
std::string NetmaskOf(const std::string& address)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    std::string mask;
    for (const ifaddrs* it = list; it != nullptr && mask.empty(); it = it->ifa_next) {
        if (it->ifa_addr == nullptr || it->ifa_netmask == nullptr || it->ifa_addr->sa_family != AF_INET)
            continue;
        // Adapters are matched by their address as dotted text, the same form GetLocalAddress
        // passes in.
        if (ToText(reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr) == address)
            mask = ToText(reinterpret_cast<const sockaddr_in*>(it->ifa_netmask)->sin_addr);
    }
    freeifaddrs(list);
    return mask;
}

} // namespace

bool IsIpv4Text(const std::string& text)
{
    return FromText(text).has_value();
}

std::string SlashTwentyFourBroadcast(const std::string& address)
{
    const size_t lastDot = address.rfind('.');
    if (lastDot == std::string::npos)
        return {};
    return address.substr(0, lastDot + 1) + "255";
}

std::string DirectedBroadcast(const std::string& address, const std::string& netmask)
{
    const auto a = FromText(address);
    const auto m = FromText(netmask);
    if (!a || !m)
        return {};
    in_addr broadcast {};
    broadcast.s_addr = a->s_addr | ~m->s_addr;
    return ToText(broadcast);
}

SystemLocalAddressProvider::SystemLocalAddressProvider(std::string configuredAddress)
    : m_configured(std::move(configuredAddress))
{ }

std::optional<LocalAddress> SystemLocalAddressProvider::GetLocalAddress() const
{
    std::string address = m_configured;
    if (address.empty())
        address = HostNameAddress();
    if (address.empty())
        address = FirstAdapterAddress();
    // A configured text that is not IPv4 is refused here. The host-name and adapter lookups are
    // not tried in its place.
    if (!IsIpv4Text(address))
        return std::nullopt;
    const std::string mask = NetmaskOf(address);
    std::string broadcast
        = mask.empty() ? SlashTwentyFourBroadcast(address) : DirectedBroadcast(address, mask);
    return LocalAddress {address, broadcast};
}

FixedLocalAddressProvider::FixedLocalAddressProvider(std::optional<LocalAddress> address)
    : m_address(std::move(address))
{ }

std::optional<LocalAddress> FixedLocalAddressProvider::GetLocalAddress() const
{
    std::lock_guard lock(m_mutex);
    return m_address;
}

void FixedLocalAddressProvider::Set(std::optional<LocalAddress> address)
{
    std::lock_guard lock(m_mutex);
    m_address = std::move(address);
}
