// velvoxctl: the Velvox box from the command line (Cli.h). No Qt.
#include "cli/Cli.h"
#include "cli/VenueLink.h"
#include "common/Ini/SettingsStore.h"
#include "model/Log.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

// Test-only seam: VELVOX_CTL_TCP_PORT and VELVOX_CTL_ANNOUNCE_PORT move the Wi-Fi link off port
// 8086, so tests of the program itself run beside a velvox on the same machine. Not for users.
uint16_t PortFromEnvironment(const char* variable, uint16_t fallback)
{
    const char* text = std::getenv(variable);
    if (text == nullptr)
        return fallback;
    const std::string_view view(text);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size() || value > 65535)
        return fallback;
    return static_cast<uint16_t>(value);
}

// velvox's data folder: $XDG_DATA_HOME/NYVelvox, else ~/.local/share/NYVelvox (empty: neither is
// known).
std::filesystem::path DataFolder()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::filesystem::path(xdg) / "NYVelvox";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "NYVelvox";
    return {};
}

// What the tool takes from velvox's config.ini: the address it announces ([Network] Address), so
// the tool announces what the program does, and the venue's room names ([Rooms]: address = name).
void ReadConfig(const std::filesystem::path& data, vlxcli::LinkSeams& seams)
{
    if (data.empty())
        return;
    SettingsStore settings(data / "config.ini");
    settings.Load();
    seams.configuredAddress = settings.ReadText("Network", "Address");
    seams.roomNames = vlxcli::RoomNamesFrom(settings.ReadSection("Rooms"));
}

} // namespace

int main(int argc, char** argv)
{
    // The link's own records go nowhere: the tool says what failed in its messages, and a
    // password typed on the command line is never logged.
    vlxlog::SetSink([](const vlxlog::Record&) {});
    vlxcli::LinkSeams seams;
    seams.tcpPort = PortFromEnvironment("VELVOX_CTL_TCP_PORT", seams.tcpPort);
    seams.announcePort = PortFromEnvironment("VELVOX_CTL_ANNOUNCE_PORT", seams.announcePort);
    const std::filesystem::path data = DataFolder();
    ReadConfig(data, seams);
    // The snapshots velvox keeps at each connect, beside its mode folder (diff snapshot:ID).
    if (!data.empty())
        seams.snapshotFolder = data / "snapshots";
    std::vector<std::string> args(argv, argv + argc);
    return vlxcli::RunVelvoxctl(args, std::cout, std::cerr, seams);
}
