#pragma once
// Venue mode as the program keeps it: off (the default), the window talks to one box over USB or
// the one-box Wi-Fi link; on, the program also runs a VenueServer on the PC's address (the same
// address provider as the one-box link) and serves every box of the venue at once, each its own
// session. Both listen on the Wi-Fi port, so the one-box link does not run while venue mode is on
// (the window stops it before it turns the venue on, and refuses "Wireless" meanwhile).
//
// The choice is kept in config.ini ([Config] VenueMode = 0|1), and each room's name by its box's
// address ([Rooms] ADDRESS = NAME, the names velvoxctl uses too).
//
// Lives in the window services, so the window and its Rooms window share one venue; tests set the
// server's ports (free ones, the simulated venue's announcement port) before turning it on.

#include "common/NetWork/VenueServer.h"

#include <map>
#include <memory>
#include <string>

class SettingsStore;

class VenueHost
{
public:
    VenueHost(const ILocalAddressProvider& addresses, SettingsStore& settings);
    ~VenueHost();
    VenueHost(const VenueHost&) = delete;
    VenueHost& operator=(const VenueHost&) = delete;

    // The server's ports and waits (tests); takes effect at the next TurnOn.
    void SetOptions(const VenueServer::Options& options) { m_options = options; }
    const VenueServer::Options& Options() const { return m_options; }

    // config.ini says venue mode is on.
    bool Configured() const;
    // Starts the venue's server and keeps VenueMode = 1; false when it cannot listen (nothing runs
    // then, and the setting says off).
    bool TurnOn();
    // Ends the server and every session, and keeps VenueMode = 0.
    void TurnOff();
    bool IsOn() const { return m_server != nullptr; }
    // The running venue, or null when venue mode is off.
    VenueServer* Server() const { return m_server.get(); }

    // The room name of a box's address; empty when none is kept.
    std::string RoomName(const std::string& address) const;
    // Keeps (an empty name forgets) the room name of a box's address in config.ini.
    void SetRoomName(const std::string& address, const std::string& name);

private:
    void KeepMode(bool on);

    const ILocalAddressProvider& m_addresses;
    SettingsStore& m_settings;
    VenueServer::Options m_options;
    std::unique_ptr<VenueServer> m_server;
};
