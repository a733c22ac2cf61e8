#pragma once
// velvoxctl's venue: the tool serves every box of a venue at once (--room, --all, rooms) through
// the core's VenueServer, one session per box, instead of the one-box Wi-Fi link. It announces the
// same way the one-box link does (--address, else velvox's [Network] Address, else the PC's own),
// and names the boxes by velvox's config.ini [Rooms] (address = room name).

#include "cli/BoxLink.h"
#include "cli/ExitCode.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/VenueServer.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

namespace vlxcli {

// The room names of the configured addresses; keys that are not IPv4 addresses are left out.
std::map<std::string, std::string> RoomNamesFrom(
    const std::vector<std::pair<std::string, std::string>>& entries);

// --room NAME|ADDRESS: the address of a room named NAME, else ADDRESS itself when it is a
// well-formed IPv4 address; nullopt when it is neither.
std::optional<std::string> ResolveRoom(
    const std::string& room, const std::map<std::string, std::string>& names);

class VenueLink
{
public:
    // The waits end at `deadline`.
    VenueLink(LinkOptions options, LinkSeams seams, std::chrono::steady_clock::time_point deadline);
    ~VenueLink();
    VenueLink(const VenueLink&) = delete;
    VenueLink& operator=(const VenueLink&) = delete;

    // Listens and announces, once (later calls return the first result). NoBox or Usage with the
    // reason on `err` when it cannot.
    ExitCode Start(std::ostream& err);
    VenueServer& Server() { return *m_server; }
    std::chrono::steady_clock::time_point Deadline() const { return m_deadline; }
    double TimeoutSeconds() const { return m_options.timeoutSeconds; }
    const LinkSeams& Seams() const { return m_seams; }
    // The room name of an address; empty when none is configured.
    std::string RoomOf(const std::string& address) const;
    // "127.0.0.2 (Lobby)", or the address alone.
    std::string Shown(const std::string& address) const;

private:
    LinkOptions m_options;
    LinkSeams m_seams;
    std::chrono::steady_clock::time_point m_deadline;
    std::mutex m_mutex; // Start may come from several threads
    std::optional<ExitCode> m_started;
    std::unique_ptr<ILocalAddressProvider> m_addresses;
    std::unique_ptr<VenueServer> m_server;
};

} // namespace vlxcli
