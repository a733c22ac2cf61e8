/*
 * Parses velvoxctl's command line with CLI11, then runs the one chosen command on a link that is
 * built only when the command asks for it. The link flags become LinkOptions, and CommandIo
 * carries the streams, --json, the read-back choice and a factory for a BoxLink; runCommand
 * dispatches to the Run functions. Without --room, --all or rooms the command runs on a single
 * box. With them the link is forced to Wi-Fi, one VenueLink shares one deadline, and the factory
 * makes venue boxes; for --all the command first runs against a link that never opens, so bad
 * input fails once before any box is awaited.
 */
#include "cli/Cli.h"

#include "cli/Commands.h"
#include "cli/Rooms.h"
#include "cli/VenueLink.h"
#include "common/BuildInfo.h"
#include "model/ParamFacts.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>

namespace vlxcli {

namespace {

std::string ChannelHelp()
{
    std::string help = "The EQ channel:";
    // Every page channel is named after the prefix, so the help text shows each valid --channel
    // value.
    for (const PageChannel& channel : PageChannels())
        help += std::string(" ") + channel.name;
    return help;
}

} // namespace

int RunVelvoxctl(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
    const LinkSeams& seams, std::istream* in)
{
    CLI::App app {"velvoxctl: the Velvox karaoke DSP box from the command line, for scripts and venues.\n"
                  "Exit codes: 0 done; 1 differences found (diff); 2 bad usage or input, nothing sent;\n"
                  "3 no box or the link failed; 4 the box refused.",
        "velvoxctl"};
    app.fallthrough(); // the link options and --json also come after the command
    // Exactly one top-level command is needed; none, or two, is a parse error that ends with exit
    // 2.
    app.require_subcommand(1);
    // --version is answered by CLI11 during the parse and ends with exit 0.
    app.set_version_flag("--version", std::string("velvoxctl ") + vlxbuild::kVersion);
    app.footer("Names are the catalogue's parameter names (velvoxctl list). Results go to stdout, messages "
               "to stderr.");

    bool usb = false;
    bool wifi = false;
    std::string stateFile;
    std::string address;
    double timeout = 10.0;
    bool json = false;
    bool noVerify = false;
    CLI::Option* usbOption = app.add_flag("--usb", usb, "The box on USB (the default)");
    CLI::Option* wifiOption
        = app.add_flag("--wifi", wifi, "Announce on Wi-Fi (port 8086) and wait for the box, as velvox does");
    CLI::Option* simOption = app.add_option("--simulated-box", stateFile,
        "The simulated box with this state file (created when missing), on the USB path");
    // USB, Wi-Fi and the simulated box exclude each other; giving any two is a parse error.
    usbOption->excludes(wifiOption)->excludes(simOption);
    wifiOption->excludes(simOption);
    CLI::Option* addressOption = app.add_option("--address", address,
        "With --wifi, --room, --all or rooms: the address to announce (default: velvox's [Network] Address, "
        "else the PC's own)");
    app.add_option("--timeout", timeout, "Seconds to wait for the box (default 10)")
        ->check(CLI::NonNegativeNumber);
    std::string room;
    bool all = false;
    int expect = 0;
    CLI::Option* roomOption = app.add_option("--room", room,
        "On Wi-Fi, the box of one room of the venue: a name of velvox's config.ini [Rooms], or its address");
    CLI::Option* allOption = app.add_flag("--all", all,
        "On Wi-Fi, every box of the venue: waits for the boxes (--expect, else the whole --timeout), then "
        "runs the command on each, one line per room; exit 4 when any room failed");
    CLI::Option* expectOption
        = app.add_option("--expect", expect, "With --all or rooms: stop waiting once N boxes are connected")
              ->check(CLI::Range(1, static_cast<int>(kVenueMaxBoxes)));
    roomOption->excludes(allOption);
    // A venue always uses Wi-Fi, so --room and --all cannot go with --usb or --simulated-box;
    // --wifi is allowed with them.
    for (CLI::Option* venueOption : {roomOption, allOption}) {
        venueOption->excludes(usbOption);
        venueOption->excludes(simOption);
    }
    app.add_flag("--json", json, "Print one JSON document (\"schema\": 1) instead of text");
    app.add_flag("--no-verify", noVerify, "Do not read the box back after a write");

    // --- commands ---
    CLI::App* rooms = app.add_subcommand("rooms",
        "Every box connected over Wi-Fi: address, room name, device mode, scene, master volumes (waits for "
        "--expect N boxes, else the whole --timeout)");

    CLI::App* list = app.add_subcommand(
        "list", "Every parameter: name, page, group, caption, channel, band, range, unit (no box needed)");

    std::vector<std::string> getNames;
    CLI::App* get = app.add_subcommand("get", "One line per name: NAME=VALUE (TEXT)");
    // required means at least one name must follow get.
    get->add_option("NAME", getNames, "Catalogue names")->required();

    std::vector<std::string> setPairs;
    CLI::App* set = app.add_subcommand(
        "set", "Raw values; every name and range is checked before anything is sent; read back after");
    set->add_option("NAME=VALUE", setPairs, "Catalogue names and raw values")->required();

    std::string scene;
    CLI::App* dump = app.add_subcommand("dump", "Every parameter of the box (both scenes unless --scene)");
    // Only sing or disco passes; an empty scene means both scenes.
    dump->add_option("--scene", scene, "sing or disco")->check(CLI::IsMember({"sing", "disco"}));

    std::string saveFile;
    CLI::App* save = app.add_subcommand("save", "The box's settings to a PC-mode file (written atomically)");
    save->add_option("FILE", saveFile, "A .vxm file")->required();

    std::string loadFile;
    CLI::App* load = app.add_subcommand(
        "load", "A PC-mode file to the box (velvox's recall: the master volumes on the PC are kept)");
    // The file must exist at parse time, so a missing file is a usage error before any box is
    // opened.
    load->add_option("FILE", loadFile, "A .vxm (or .mvlx) file")->required()->check(CLI::ExistingFile);

    std::string diffA;
    std::string diffB;
    CLI::App* diff = app.add_subcommand(
        "diff", "Compare two settings (box | FILE.vxm | slot:N | snapshot:ID); exit 1 when they differ");
    diff->add_option("A", diffA, "box, FILE.vxm, slot:N or snapshot:ID")->required();
    diff->add_option("B", diffB, "box, FILE.vxm, slot:N or snapshot:ID")->required();
    diff->footer(
        "One line per difference, by page: [scene] Page \xC2\xB7 Group \xC2\xB7 Caption (channel): A "
        "\xE2\x86\x92 B, "
        "then a summary.\nbox reads the box once and writes nothing; velvoxctl snapshots lists the IDs; "
        "a device mode (slot:N) is\nnot read, because the box would have to recall it.");

    CLI::App* snapshots = app.add_subcommand("snapshots",
        "The snapshots velvox keeps at each connect, newest first: ID, time (UTC), box (no box needed)");

    CLI::App* mode = app.add_subcommand("mode", "The box's 16 device modes");
    mode->require_subcommand(1);
    CLI::App* modeList = mode->add_subcommand("list", "The device modes' names; * marks the current one");
    int recallSlot = 0;
    CLI::App* modeRecall = mode->add_subcommand("recall", "The box loads device mode N");
    // Device modes are numbered 1 through 16 on the command line; anything else fails the parse.
    modeRecall->add_option("N", recallSlot, "1 ... 16")->required()->check(CLI::Range(1, 16));
    int saveSlot = 0;
    std::string saveName;
    CLI::App* modeSave = mode->add_subcommand(
        "save", "The box's settings into device mode N, named NAME (administrator mode)");
    modeSave->add_option("N", saveSlot, "1 ... 16")->required()->check(CLI::Range(1, 16));
    modeSave->add_option("NAME", saveName, "Up to 20 printable ASCII characters")->required();

    CLI::App* peq = app.add_subcommand("peq", "A channel's parametric EQ as text");
    peq->require_subcommand(1);
    std::string peqFile;
    std::string peqChannel;
    bool peqApply = false;
    CLI::App* peqImport = peq->add_subcommand("import",
        "An EQ text file (REW, AutoEq) onto a channel: the report of every line; --apply writes it");
    peqImport->add_option("FILE", peqFile, "The EQ text file")->required();
    // The channel is checked by the command itself, which names every valid one.
    peqImport->add_option("--channel", peqChannel, ChannelHelp())->required();
    peqImport->add_flag("--apply", peqApply, "Write the bands to the box (without it: the report only)");
    CLI::App* peqExport = peq->add_subcommand("export", "A channel's EQ bands as AutoEq-style text");
    peqExport->add_option("--channel", peqChannel, ChannelHelp())->required();

    CLI::App* wifiCommand = app.add_subcommand("wifi", "The box's Wi-Fi module (over USB only)");
    wifiCommand->require_subcommand(1);
    CLI::App* wifiShow
        = wifiCommand->add_subcommand("show", "The module's state and the networks it sees (no password)");
    std::string wifiName;
    std::string wifiPassword;
    CLI::App* wifiAp = wifiCommand->add_subcommand("ap", "Make the module an access point");
    wifiAp->add_option("NAME", wifiName, "The access point's name")->required();
    wifiAp
        ->add_option("PASSWORD", wifiPassword,
            "Its password (\"\" for none, - to read it from standard input); never printed")
        ->required();
    std::string staIp;
    std::string staPort;
    CLI::App* wifiSta = wifiCommand->add_subcommand("sta", "Make the module join a network");
    wifiSta->add_option("NAME", wifiName, "The network's name")->required();
    wifiSta
        ->add_option(
            "PASSWORD", wifiPassword, "Its password (- to read it from standard input); never printed")
        ->required();
    CLI::Option* ipOption = wifiSta->add_option("--ip", staIp, "The server address the module connects to");
    CLI::Option* portOption
        = wifiSta->add_option("--port", staPort, "The server port the module connects to");
    // --ip and --port need each other; giving only one is a parse error.
    ipOption->needs(portOption);
    portOption->needs(ipOption);

    std::string lockState;
    CLI::App* lock = app.add_subcommand("lock", "Lock or unlock the box's keys");
    // Only on or off passes the check, so the later comparison with "on" covers both cases.
    lock->add_option("STATE", lockState, "on or off")->required()->check(CLI::IsMember({"on", "off"}));

    std::vector<std::string> limitPairs;
    CLI::App* volumeLimit = app.add_subcommand("volume-limit",
        "Start volumes and limits (music-start, music-limit, mic-start, mic-limit, effect-start, "
        "effect-limit or their catalogue names), with velvox's rule");
    volumeLimit->add_option("NAME=VALUE", limitPairs, "Rows and values")->required();

    // parse(argc, argv) treats the first entry as the program name, so args must start with one.
    std::vector<const char*> argv;
    argv.reserve(args.size());
    // The pointers borrow args' strings, which outlive the parse.
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or the error; --help and --version come back as 0 and map to
        // Ok, and every other parse error maps to Usage.
        const int code = app.exit(error, out, err);
        return code == 0 ? ToInt(ExitCode::Ok) : ToInt(ExitCode::Usage);
    }

    // A password of - is read from one line of the given stream, or stdin when none is given.
    if ((wifiAp->parsed() || wifiSta->parsed()) && wifiPassword == "-") {
        std::istream& source = in != nullptr ? *in : std::cin;
        // An empty stream is a usage error; an empty line is a valid empty password.
        if (!std::getline(source, wifiPassword)) {
            err << "velvoxctl: no password on standard input\n";
            return ToInt(ExitCode::Usage);
        }
        // A trailing carriage return is dropped, so the line "secret\r" becomes secret.
        if (!wifiPassword.empty() && wifiPassword.back() == '\r')
            wifiPassword.pop_back();
    }

    LinkOptions options;
    // --wifi wins, then the presence of --simulated-box, whatever its value, else USB; the
    // exclusions above allow at most one of them.
    options.choice = wifi        ? LinkChoice::Wifi
        : simOption->count() > 0 ? LinkChoice::Simulated
                                 : LinkChoice::Usb;
    options.address = address;
    options.stateFile = stateFile;
    options.timeoutSeconds = timeout;
    // The factory captures copies of options and seams, so the later switch of options.choice to
    // Wi-Fi does not reach it.
    CommandIo toolIo {out, err, json, !noVerify,
        [options, seams] { return std::make_unique<BoxLink>(options, seams); }, seams.snapshotFolder};

    // The command itself, on whichever link `io` makes: the one box, or one room of the venue.
    const auto runCommand = [&](CommandIo& io) -> ExitCode {
        // Only one top-level command can parse, so the order matters only for mode, peq and wifi,
        // whose subcommands are tested directly; the final Usage covers no match.
        if (list->parsed())
            return RunList(io);
        if (get->parsed())
            return RunGet(io, getNames);
        if (set->parsed())
            return RunSet(io, setPairs);
        if (dump->parsed())
            return RunDump(io, scene);
        if (save->parsed())
            return RunSave(io, saveFile);
        if (load->parsed())
            return RunLoad(io, loadFile);
        if (diff->parsed())
            return RunDiff(io, diffA, diffB);
        if (snapshots->parsed())
            return RunSnapshots(io);
        if (modeList->parsed())
            return RunModeList(io);
        if (modeRecall->parsed())
            return RunModeRecall(io, recallSlot);
        if (modeSave->parsed())
            return RunModeSave(io, saveSlot, saveName);
        if (peqImport->parsed())
            return RunPeqImport(io, peqFile, peqChannel, peqApply);
        if (peqExport->parsed())
            return RunPeqExport(io, peqChannel);
        if (wifiShow->parsed())
            return RunWifiShow(io);
        if (wifiAp->parsed())
            return RunWifiAp(io, wifiName, wifiPassword);
        if (wifiSta->parsed())
            return RunWifiStation(io, wifiName, wifiPassword,
                ipOption->count() > 0 ? std::optional<std::string>(staIp) : std::nullopt,
                portOption->count() > 0 ? std::optional<std::string>(staPort) : std::nullopt);
        if (lock->parsed())
            return RunLock(io, lockState == "on");
        if (volumeLimit->parsed())
            return RunVolumeLimit(io, limitPairs);
        return ExitCode::Usage;
    };

    // The same clamp as the link's own deadline, with negatives already refused by CLI11: a
    // timeout of 2.5 gives 2500 ms. This one deadline is shared by every box of a venue.
    const auto deadline = std::chrono::steady_clock::now()
        + std::chrono::milliseconds(
            static_cast<int64_t>(std::isfinite(timeout) ? std::min(timeout, 86400.0) * 1000.0 : 0.0));
    // A venue run is any of rooms, --all or --room.
    const bool inVenue = rooms->parsed() || all || roomOption->count() > 0;
    // --expect with --room, or with no venue at all, is refused here rather than by CLI11.
    if (expectOption->count() > 0 && !all && !rooms->parsed()) {
        err << "velvoxctl: --expect goes with --all or rooms\n";
        return ToInt(ExitCode::Usage);
    }
    // --address only matters where the tool announces on Wi-Fi.
    if (addressOption->count() > 0 && !wifi && !inVenue) {
        err << "velvoxctl: --address requires --wifi, --room, --all or rooms\n";
        return ToInt(ExitCode::Usage);
    }
    if (!inVenue) {
        (void)usb; // the default link; the flag only keeps scripts explicit
        // Plain runs end here, with one box on the chosen link.
        return ToInt(runCommand(toolIo));
    }
    // list and snapshots need no box, and save writes one file, so none of them runs per room;
    // save works with --room only.
    if (list->parsed() || snapshots->parsed() || (save->parsed() && all)) {
        err << "velvoxctl: this command takes " << (save->parsed() ? "one box (use --room)" : "no box")
            << "\n";
        return ToInt(ExitCode::Usage);
    }
    // Venue boxes always connect over Wi-Fi, whatever link flag was given.
    options.choice = LinkChoice::Wifi;
    VenueLink venue(options, seams, deadline);
    if (rooms->parsed())
        return ToInt(RunRooms(toolIo, venue, expect));
    if (!all) {
        // ResolveRoom takes a room name from [Rooms] or a box's address; anything else is a usage
        // error.
        const std::optional<std::string> roomAddress = ResolveRoom(room, seams.roomNames);
        if (!roomAddress) {
            err << "velvoxctl: no room is named " << room
                << " (name one of velvox's config.ini [Rooms], or give the box's address)\n";
            return ToInt(ExitCode::Usage);
        }
        // The factory holds the venue by reference, so a link it makes must not outlive this call.
        toolIo.makeLink = [&venue, box = *roomAddress] { return std::make_unique<BoxLink>(&venue, box); };
        return ToInt(runCommand(toolIo));
    }
    // The command's input is checked once, before any box is waited for: a link that never opens
    // shows whether the command got as far as the box.
    bool reachesBox = false;
    // The probe's output is buffered, so it is shown only when the probe decides the result.
    std::ostringstream probeOut;
    std::ostringstream probeErr;
    CommandIo probe {probeOut, probeErr, json, !noVerify,
        [&reachesBox] {
            reachesBox = true;
            return std::make_unique<BoxLink>(nullptr, std::string());
        },
        seams.snapshotFolder};
    // If the command returned without asking for a link, its checks failed or it needs no box: its
    // buffered output and exit code stand, and no box is awaited. Otherwise the probe's output is
    // dropped.
    if (const ExitCode checked = runCommand(probe); !reachesBox) {
        out << probeOut.str();
        err << probeErr.str();
        return ToInt(checked);
    }
    // RunOnEveryRoom runs the same runCommand for every room of the venue.
    return ToInt(RunOnEveryRoom(toolIo, venue, expect, runCommand));
}

} // namespace vlxcli
