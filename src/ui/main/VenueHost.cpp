/*
 * Keeps venue mode and the room names in the settings store, and owns the venue's server while the
 * mode is on. TurnOn builds a server from the kept options and the address provider, and keeps it
 * only if it starts; TurnOff drops it. Both record the outcome through KeepMode.
 */
#include "ui/main/VenueHost.h"

#include "common/Ini/SettingsStore.h"
#include "model/Log.h"

namespace {

constexpr const char* kConfigSection = "Config";
constexpr const char* kVenueModeKey = "VenueMode";
constexpr const char* kRoomsSection = "Rooms";

} // namespace

VenueHost::VenueHost(const ILocalAddressProvider& addresses, SettingsStore& settings)
    : m_addresses(addresses)
    , m_settings(settings)
{ }

VenueHost::~VenueHost() = default;

bool VenueHost::Configured() const
{
    return m_settings.ReadInt(kConfigSection, kVenueModeKey, 0) != 0;
}

bool VenueHost::TurnOn()
{
    if (m_server)
        return true;
    auto server = std::make_unique<VenueServer>(m_addresses, m_options);
    // A failed start leaves m_server null and writes the setting off, so IsOn and Configured agree
    // afterwards.
    if (!server->Start()) {
        VLX_LOG(vlxlog::Warn, "venue mode: the venue cannot listen on port %u", unsigned {m_options.tcpPort});
        KeepMode(false);
        return false;
    }
    m_server = std::move(server);
    KeepMode(true);
    return true;
}

void VenueHost::TurnOff()
{
    m_server.reset();
    KeepMode(false);
}

void VenueHost::KeepMode(bool on)
{
    // Writes and saves only when the kept value changes, so repeated calls cost no disk writes.
    if (Configured() == on)
        return;
    m_settings.WriteInt(kConfigSection, kVenueModeKey, on ? 1 : 0);
    m_settings.Save();
}

std::string VenueHost::RoomName(const std::string& address) const
{
    return m_settings.ReadText(kRoomsSection, address.c_str());
}

void VenueHost::SetRoomName(const std::string& address, const std::string& name)
{
    // Only an IPv4 text becomes a key, and an unchanged name is not saved again.
    if (!IsIpv4Text(address) || RoomName(address) == name)
        return;
    m_settings.WriteText(kRoomsSection, address.c_str(), name);
    m_settings.Save();
}
