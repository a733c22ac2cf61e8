/*
 * Holds the venue side of the tool. Config entries become an address-to-room map, `--room` is
 * resolved against that map, and VenueLink starts one VenueServer for all boxes. Start runs under
 * a mutex and caches its first result, including a failure, so later calls return the same code
 * without retrying. RoomOf and Shown look names up in the map carried by the seams.
 */
#include "cli/VenueLink.h"

namespace vlxcli {

std::map<std::string, std::string> RoomNamesFrom(
    const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::map<std::string, std::string> names;
    for (const auto& [address, name] : entries) {
        // Entries whose key is not IPv4 text, or whose name is empty, are dropped. When an address
        // repeats, the later entry overwrites the earlier one.
        if (IsIpv4Text(address) && !name.empty())
            names[address] = name;
    }
    return names;
}

std::optional<std::string> ResolveRoom(
    const std::string& room, const std::map<std::string, std::string>& names)
{
    // Names are matched before the text is treated as an address. The map iterates in address
    // string order, so when two addresses share a name, the first in that order wins.
    for (const auto& [address, name] : names) {
        if (name == room)
            return address;
    }
    if (IsIpv4Text(room))
        return room;
    return std::nullopt;
}

VenueLink::VenueLink(LinkOptions options, LinkSeams seams, std::chrono::steady_clock::time_point deadline)
    : m_options(std::move(options))
    , m_seams(std::move(seams))
    , m_deadline(deadline)
{ }

VenueLink::~VenueLink() = default;

ExitCode VenueLink::Start(std::ostream& err)
{
    std::lock_guard lock(m_mutex);
    if (m_started)
        return *m_started;
    ExitCode code = ExitCode::Ok;
    // A null provider means AnnouncedAddress failed and set `code`. That code is then cached as
    // the start result.
    m_addresses = AnnouncedAddress(m_options, m_seams, err, code);
    if (!m_addresses) {
        m_started = code;
        return code;
    }
    VenueServer::Options options;
    options.tcpPort = m_seams.tcpPort;
    options.announcePort = m_seams.announcePort;
    options.announcePeriodMs = m_seams.announcePeriodMs;
    options.linkSettleMs = m_seams.linkSettleMs;
    options.replyWaitCapMs = m_seams.replyWaitCapMs;
    m_server = std::make_unique<VenueServer>(*m_addresses, options);
    // A server that cannot start is reported as a busy port and cached as NoBox.
    if (!m_server->Start()) {
        err << "velvoxctl: port " << m_seams.tcpPort << " is in use \xE2\x80\x94 is velvox running?\n";
        m_started = ExitCode::NoBox;
        return ExitCode::NoBox;
    }
    m_started = ExitCode::Ok;
    return ExitCode::Ok;
}

std::string VenueLink::RoomOf(const std::string& address) const
{
    auto it = m_seams.roomNames.find(address);
    return it == m_seams.roomNames.end() ? std::string() : it->second;
}

std::string VenueLink::Shown(const std::string& address) const
{
    const std::string room = RoomOf(address);
    return room.empty() ? address : address + " (" + room + ")";
}

} // namespace vlxcli
