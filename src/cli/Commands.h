#pragma once
// velvoxctl's commands, each a function over the command's arguments that writes its result to
// `out` (text, or one JSON document with "schema": 1), its messages to `err`, and returns the exit
// code. Input is checked completely before the box is reached: a command with a bad name, value
// or file opens no link and sends nothing. The link is made by the factory only once the input
// is good, so tests run the commands in-process against simulated boxes.

#include "cli/BoxLink.h"
#include "cli/ExitCode.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vlxcli {

inline constexpr int kJsonSchema = 1;

struct CommandIo
{
    std::ostream& out;
    std::ostream& err;
    bool json = false;
    bool verify = true; // read the box back after a write (off with --no-verify)
    std::function<std::unique_ptr<BoxLink>()> makeLink;
    // velvox's box snapshots (NYVelvox/snapshots in the data folder); empty: none are known.
    std::filesystem::path snapshotFolder;
};

ExitCode RunList(CommandIo& io);
ExitCode RunGet(CommandIo& io, const std::vector<std::string>& names);
ExitCode RunSet(CommandIo& io, const std::vector<std::string>& assignments);
// scene: "sing", "disco", or empty for both.
ExitCode RunDump(CommandIo& io, const std::string& scene);
ExitCode RunSave(CommandIo& io, const std::string& file);
ExitCode RunLoad(CommandIo& io, const std::string& file);
ExitCode RunModeList(CommandIo& io);
// slot: 1 … 16 as the box's list shows them.
ExitCode RunModeRecall(CommandIo& io, int slot);
ExitCode RunModeSave(CommandIo& io, int slot, const std::string& name);
ExitCode RunWifiShow(CommandIo& io);
ExitCode RunWifiAp(CommandIo& io, const std::string& name, const std::string& password);
ExitCode RunWifiStation(CommandIo& io, const std::string& name, const std::string& password,
    const std::optional<std::string>& ip, const std::optional<std::string>& port);
ExitCode RunLock(CommandIo& io, bool locked);
ExitCode RunVolumeLimit(CommandIo& io, const std::vector<std::string>& assignments);
// channel: music-l, music-r, mic-a, … sur-r. Export prints the channel's bands as AutoEq-style
// text; import prints the report of the file on the channel and writes only with `apply`.
ExitCode RunPeqExport(CommandIo& io, const std::string& channel);
ExitCode RunPeqImport(CommandIo& io, const std::string& file, const std::string& channel, bool apply);
// a, b: "box", "slot:N", "snapshot:ID" or a PC-mode file. One line per difference and a summary;
// Differ when there is one. The box is read once, even when it is both sides; nothing is written.
ExitCode RunDiff(CommandIo& io, const std::string& a, const std::string& b);
// The snapshots velvox keeps at each connect, newest first: the IDs diff takes as snapshot:ID.
ExitCode RunSnapshots(CommandIo& io);

} // namespace vlxcli
