#pragma once
// The PC's own IPv4 address on the network the box is on. The wireless link binds its server to
// it and announces it; tests and demos inject a loopback address instead.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

struct LocalAddress
{
    std::string address; // dotted text, e.g. "192.168.1.23"
    std::string broadcast; // the network's directed broadcast address, dotted; empty when unknown

    bool operator==(const LocalAddress&) const = default;
};

class ILocalAddressProvider
{
public:
    virtual ~ILocalAddressProvider() = default;
    // std::nullopt when the PC has no usable address right now.
    virtual std::optional<LocalAddress> GetLocalAddress() const = 0;
};

// A configured address when one is set (PCs with several network adapters need that); else the
// host name resolved to its first IPv4 address that is not a loopback address; else the first
// address of an adapter that is up. The broadcast address comes from the adapter that holds the
// address when the system reports its netmask, else from the /24 rule.
class SystemLocalAddressProvider : public ILocalAddressProvider
{
public:
    explicit SystemLocalAddressProvider(std::string configuredAddress = {});
    std::optional<LocalAddress> GetLocalAddress() const override;

private:
    std::string m_configured;
};

// A fixed answer, changeable at run time: tests and the demo use it with 127.0.0.1.
class FixedLocalAddressProvider : public ILocalAddressProvider
{
public:
    explicit FixedLocalAddressProvider(std::optional<LocalAddress> address);
    std::optional<LocalAddress> GetLocalAddress() const override;
    void Set(std::optional<LocalAddress> address);

private:
    mutable std::mutex m_mutex;
    std::optional<LocalAddress> m_address;
};

// The /24 rule for a network whose mask is unknown: "192.168.1.23" → "192.168.1.255".
std::string SlashTwentyFourBroadcast(const std::string& address);
// Directed broadcast from an address and its mask, both dotted; empty when either is not IPv4.
std::string DirectedBroadcast(const std::string& address, const std::string& netmask);
// True for dotted IPv4 text that parses exactly.
bool IsIpv4Text(const std::string& text);
