// velvox-boxsim: a simulated Velvox box on the Wi-Fi link, for demos, offline tuning and support.
#include "common/BuildInfo.h"
#include "sim/FrameTrace.h"
#include "sim/SimBox.h"
#include "sim/SimVenue.h"
#include "sim/SimWifiModule.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Printed verbatim for --help and -h. What is actually accepted is decided by the parser in main,
// so a change to an option there has to be reflected in this text by hand.
constexpr const char* kUsage = R"(Usage: velvox-boxsim [options]

A simulated Velvox box. Its Wi-Fi module finds the Velvox program by the program's UDP
announcement (or connects to a given address), then answers every command like a real box.

Connection (one of):
  --discover              wait for the program's announcement and connect to the address it
                          names (the default)
  --udp-port N            UDP port to listen on for announcements (default 8086)
  --connect HOST:PORT     connect straight to the program's server at HOST:PORT (IPv4)

Box:
  --state FILE            keep the block, device-mode slots and passwords in FILE across runs
  --protocol-version N    answer the link request with protocol version N (default 15)
  --count N               a venue of N boxes (1 ... 253), each with its own state, connecting from
                          its own loopback address: 127.0.0.2, 127.0.0.3, ...; with --state FILE
                          box i keeps its state in FILE.i (FILE.1, FILE.2, ...); the faults below
                          apply to every box

Faults (CMD is a command code such as 0x60, or "any"; N counts matching requests, from 1):
  --drop-reply CMD[:N]    do not answer the N-th matching request
  --delay-reply CMD:MS    answer every matching request MS milliseconds late
  --corrupt-check CMD[:N] answer the N-th matching request with a wrong check byte
  --refuse CMD[:N]        refuse the N-th matching request (status byte 0)
  --split-writes          send every frame in two TCP writes
  --close-after N         close the connection on receiving the N-th request

Other:
  --verbose               print every frame and connection event
  --help                  show this text
  --version               show the version

The simulator stops on Ctrl+C or SIGTERM and then saves its state file.
)";

// OnSignal sets this flag. The loops in main and RunVenue poll it every 100 ms, and once it is
// true they stop their modules and save state one last time.
std::atomic<bool> g_stop {false};

// Installed for SIGINT and SIGTERM. It only raises g_stop and leaves all shutdown work to the
// polling loop on the main thread.
void OnSignal(int)
{
    g_stop = true;
}

// Reads a decimal number, or a hex one after a 0x or 0X prefix, and fails unless from_chars
// consumes the whole text. For example, "0x60" gives 96 and "12ms" fails. "0x" alone is read as
// decimal and fails at the x. Empty text and values beyond int also fail. A leading minus is
// accepted, so every caller checks the range itself.
bool ParseNumber(std::string_view text, int& value)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// "CMD[:N]" or "CMD:MS" into a fault; CMD "any" matches every request.
bool ParseFault(std::string_view text, boxsim::FaultKind kind, boxsim::Fault& fault)
{
    fault = boxsim::Fault {};
    fault.kind = kind;
    // substr(0, npos) keeps the whole text when there is no colon, so "0x60" and "0x60:3" both
    // yield the command text "0x60".
    const size_t colon = text.find(':');
    const std::string_view command = text.substr(0, colon);
    int code = 0;
    // "any" skips parsing and leaves code at 0. A numeric command must fit in one byte, so "0x100"
    // or "-1" fails.
    if (command != "any") {
        if (!ParseNumber(command, code) || code < 0 || code > 255)
            return false;
    }
    fault.command = static_cast<uint8_t>(code);
    // Without a colon, DropReply, CorruptCheck and Refuse are accepted with nth left at Fault's
    // default. DelayReply is rejected, because its millisecond part is required.
    if (colon == std::string_view::npos)
        return kind != boxsim::FaultKind::DelayReply;
    int number = 0;
    // The part after the colon must be a number of at least 1, so "0x60:0" and "0x60:" both fail.
    if (!ParseNumber(text.substr(colon + 1), number) || number < 1)
        return false;
    // For DelayReply the number is milliseconds, and kAlways makes the fault apply to every match.
    // For the other kinds it is the 1-based match to act on, so "--refuse 0x60:3" refuses the
    // third 0x60 request.
    if (kind == boxsim::FaultKind::DelayReply) {
        fault.delayMs = number;
        fault.count = boxsim::kAlways;
    } else {
        fault.nth = number;
    }
    return true;
}

bool ParseHostPort(std::string_view text, std::string& host, uint16_t& port)
{
    const size_t colon = text.rfind(':');
    int value = 0;
    if (colon == std::string_view::npos || !ParseNumber(text.substr(colon + 1), value) || value < 1
        || value > 65535)
        return false;
    host = std::string(text.substr(0, colon));
    port = static_cast<uint16_t>(value);
    return true;
}

// Matches the trace callback of SimWifiModule::Options and is installed only with --verbose. The
// flush after each line makes it appear at once even when stdout is a pipe.
void PrintFrame(const char* direction, const Frame& frame)
{
    std::printf("%s\n", boxsim::FrameTraceLine(direction, frame).c_str());
    std::fflush(stdout);
}

// Reports which of the two connection modes the options select. The UDP port is passed in by the
// caller from the started module or venue rather than read from options.udpPort.
void SayHowItConnects(const boxsim::SimWifiModule::Options& options, uint16_t udpPort)
{
    if (options.discover)
        std::printf("velvox-boxsim: waiting for the program's announcement on UDP port %u\n", udpPort);
    else
        std::printf("velvox-boxsim: connecting to %s:%u\n", options.host.c_str(), options.port);
    std::fflush(stdout);
}

// --count N: N boxes, each from its own loopback address with its own state (file).
int RunVenue(int count, const boxsim::SimWifiModule::Options& options, const std::string& stateFile,
    int protocolVersion, const std::vector<boxsim::Fault>& faults, const boxsim::WifiFaults& wifiFaults)
{
    // Boxes, modules and addresses are all reached by index, from 0 to Size() - 1.
    boxsim::SimVenue venue(count, options);
    if (!stateFile.empty()) {
        // LoadStates returns the indexes of boxes whose state could not be read. Those boxes run
        // from factory state and are only reported, never treated as an error; VenueStateFile
        // gives the per-box file name shown for each.
        for (const size_t index : venue.LoadStates(stateFile))
            std::printf("velvox-boxsim: %s starts with a factory box (no readable state in %s)\n",
                venue.Address(index).c_str(),
                boxsim::VenueStateFile(stateFile, static_cast<int>(index)).c_str());
    }
    for (size_t i = 0; i < venue.Size(); ++i) {
        // Runs after loading, so the protocol version from the command line (or its default)
        // replaces whatever version a saved state held. Every box gets the same list of faults.
        venue.Box(i)->Edit([&](boxsim::SimBoxState& state) { state.protocolVersion = protocolVersion; });
        for (const auto& fault : faults)
            venue.Box(i)->AddFault(fault);
    }
    // Box settings go in before Start and the Wi-Fi faults after it. A failed Start returns 1
    // without saving anything.
    if (!venue.Start())
        return 1;
    for (size_t i = 0; i < venue.Size(); ++i)
        venue.Module(i).SetFaults(wifiFaults);
    // Address(Size() - 1) names the last box; count is at least 1 here because of main's range
    // check.
    std::printf("velvox-boxsim: %d boxes, from %s to %s\n", count, venue.Address(0).c_str(),
        venue.Address(venue.Size() - 1).c_str());
    SayHowItConnects(options, venue.UdpPort());

    // Every 20th tick of 100 ms, about every two seconds, all states are saved so an abrupt end
    // loses little. A failed periodic save is ignored; only the final save below decides the exit
    // code.
    int ticks = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!stateFile.empty() && ++ticks % 20 == 0)
            venue.SaveStates(stateFile);
    }
    // The venue is stopped before the last save, so no box changes after its state has been
    // written.
    venue.Stop();
    if (!stateFile.empty() && !venue.SaveStates(stateFile)) {
        std::fprintf(stderr, "velvox-boxsim: cannot write the state files %s.N\n", stateFile.c_str());
        return 1;
    }
    return 0;
}

} // namespace

// Reads every option first, exiting with 0 for --help or --version and with 2 on the first bad
// option. It then runs either a single box or, with --count, a venue until a signal sets g_stop.
int main(int argc, char** argv)
{
    boxsim::SimWifiModule::Options options;
    std::string stateFile;
    int protocolVersion = kProtocolVersion;
    bool verbose = false;
    std::vector<boxsim::Fault> faults;
    boxsim::WifiFaults wifiFaults;
    int count = 0; // 0: one box, as without --count

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as the current option's value and advances i past it. At the end
        // of argv it returns false, and the option is then reported as bad.
        const auto value = [&](std::string_view& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        int number = 0;
        boxsim::Fault fault;
        // Each branch compares the option name before calling value, so a value is only consumed
        // for the option that branch names. When the name matches but the value fails to parse, no
        // later branch matches and the else reports it. By then argv[i] is the rejected value, not
        // the option name.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("velvox-boxsim %s\n", vlxbuild::kVersion);
            return 0;
        } else if (arg == "--discover") {
            // --discover and --connect both write discover, so whichever comes last on the command
            // line wins.
            options.discover = true;
        } else if (arg == "--udp-port" && value(v) && ParseNumber(v, number) && number >= 0
            && number <= 65535) {
            // Unlike the port given to --connect, 0 is accepted here.
            options.udpPort = static_cast<uint16_t>(number);
        } else if (arg == "--connect" && value(v) && ParseHostPort(v, options.host, options.port)) {
            options.discover = false;
        } else if (arg == "--state" && value(v)) {
            stateFile = std::string(v);
        } else if (arg == "--protocol-version" && value(v) && ParseNumber(v, number) && number >= 0
            && number < 256) {
            // Limited to 0 ... 255 so the version fits in one byte.
            protocolVersion = number;
        } else if (arg == "--count" && value(v) && ParseNumber(v, number) && number >= 1
            && number <= boxsim::kMaxVenueBoxes) {
            count = number;
        } else if (arg == "--drop-reply" && value(v) && ParseFault(v, boxsim::FaultKind::DropReply, fault)) {
            faults.push_back(fault);
        } else if (arg == "--delay-reply" && value(v)
            && ParseFault(v, boxsim::FaultKind::DelayReply, fault)) {
            faults.push_back(fault);
        } else if (arg == "--corrupt-check" && value(v)
            && ParseFault(v, boxsim::FaultKind::CorruptCheck, fault)) {
            faults.push_back(fault);
        } else if (arg == "--refuse" && value(v) && ParseFault(v, boxsim::FaultKind::Refuse, fault)) {
            faults.push_back(fault);
        } else if (arg == "--split-writes") {
            wifiFaults.splitWrites = true;
        } else if (arg == "--close-after" && value(v) && ParseNumber(v, number) && number > 0) {
            // A count of at least 1 is required.
            wifiFaults.closeAfterRequests = number;
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            // Exit code 2 marks a command-line error; 1 is kept for failures to start or to save.
            std::fprintf(stderr, "velvox-boxsim: bad option or value: %s\n(see --help)\n", argv[i]);
            return 2;
        }
    }

    // Status lines from the module or venue are prefixed with the tool name and flushed at once.
    options.note = [](const std::string& line) {
        std::printf("velvox-boxsim: %s\n", line.c_str());
        std::fflush(stdout);
    };
    if (verbose)
        options.trace = PrintFrame;
    // The handlers go in before either mode starts, so from then on a signal only sets g_stop.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Any --count, even 1, takes the venue path with per-box state files. Count 0 keeps a single
    // box that uses the state file name as given.
    if (count > 0)
        return RunVenue(count, options, stateFile, protocolVersion, faults, wifiFaults);

    auto box = std::make_shared<boxsim::SimBox>();
    // An unreadable or missing state file is not fatal; the box starts in factory state and the
    // run goes on.
    if (!stateFile.empty() && !box->LoadState(stateFile))
        std::printf(
            "velvox-boxsim: starting with a factory box (no readable state in %s)\n", stateFile.c_str());
    // Applied after loading, so the version from the command line replaces the one in the saved
    // state.
    box->Edit([&](boxsim::SimBoxState& state) { state.protocolVersion = protocolVersion; });
    for (const auto& fault : faults)
        box->AddFault(fault);

    boxsim::SimWifiModule module(box, options);
    // In this mode the Wi-Fi faults are set before Start.
    module.SetFaults(wifiFaults);

    if (!module.Start())
        return 1;
    SayHowItConnects(options, module.UdpPort());

    // Saves the state every two seconds, so a crash loses little, and once more at the end.
    int ticks = 0;
    while (!g_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!stateFile.empty() && ++ticks % 20 == 0)
            box->SaveState(stateFile);
    }
    // The module is stopped before the last save, so the box cannot change after its state is
    // written.
    module.Stop();
    if (!stateFile.empty() && !box->SaveState(stateFile)) {
        std::fprintf(stderr, "velvox-boxsim: cannot write the state file %s\n", stateFile.c_str());
        return 1;
    }
    return 0;
}
