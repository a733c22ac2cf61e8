/*
 * Runs the venue commands `rooms` and `--all` over every box connected to a VenueLink. AwaitRooms
 * starts the venue, waits for boxes and reports any shortfall, and returns the connected addresses
 * in numeric order. RunBounded then runs one job per address on up to kRoomsAtOnce threads. Each
 * job captures its messages and output in its own buffers and stores them in its own element of a
 * vector sized beforehand. Once every thread has joined, the results are printed in address order,
 * as one tab-separated line per room or as a single JSON document holding one entry per room.
 */
#include "cli/Rooms.h"

#include "venue/RoomActions.h"

#include "common/Link/BoxText.h"
#include "model/PageBindings.h"
#include "model/ParamCatalogue.h"
#include "model/ParamFacts.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <thread>

namespace vlxcli {

namespace {

using json = nlohmann::ordered_json;

// Runs job(0) ... job(count - 1), at most kRoomsAtOnce at a time.
void RunBounded(size_t count, const std::function<void(size_t)>& job)
{
    // The shared counter hands out each index exactly once. Every worker keeps taking `next++`
    // until the value reaches `count`. With count 20, eight workers share the twenty jobs; with
    // count 3, only three threads start.
    std::atomic<size_t> next {0};
    std::vector<std::thread> workers;
    // When count is 0, no thread starts and no job runs.
    for (size_t i = 0; i < std::min(count, kRoomsAtOnce); ++i) {
        workers.emplace_back([&] {
            for (size_t k = next++; k < count; k = next++)
                job(k);
        });
    }
    // Joining before returning means every job has finished writing the caller's vector before the
    // caller reads it.
    for (std::thread& worker : workers)
        worker.join();
}

uint32_t AddressValue(const std::string& address)
{
    in_addr value {};
    return inet_pton(AF_INET, address.c_str(), &value) == 1 ? ntohl(value.s_addr) : 0;
}

// The connected boxes after the wait, in address order.
std::vector<std::string> ConnectedAddresses(VenueLink& venue, int expect)
{
    // An `expect` of 0 or less asks for SIZE_MAX boxes, so the wait is bounded only by the venue's
    // deadline.
    venue.Server().WaitForBoxes(expect > 0 ? static_cast<size_t>(expect) : SIZE_MAX, venue.Deadline());
    std::vector<std::string> addresses;
    for (const auto& session : venue.Server().ConnectedSessions())
        addresses.push_back(session->Address());
    std::sort(addresses.begin(), addresses.end(),
        [](const std::string& a, const std::string& b) { return AddressValue(a) < AddressValue(b); });
    return addresses;
}

// Says so when fewer boxes came than expected; true when they all came.
bool SayMissing(CommandIo& io, VenueLink& venue, int expect, size_t connected)
{
    // When no box connected, the command fails whatever `expect` is.
    if (connected == 0) {
        io.err << "velvoxctl: no box connected over Wi-Fi within " << venue.TimeoutSeconds() << " s\n";
        return false;
    }
    // For example, expect 3 with 2 connected prints "2 of 3 boxes connected within N s" and
    // returns false. With expect 0, any nonzero count passes.
    if (expect > 0 && connected < static_cast<size_t>(expect)) {
        io.err << "velvoxctl: " << connected << " of " << expect << " boxes connected within "
               << venue.TimeoutSeconds() << " s\n";
        return false;
    }
    return true;
}

// A command's messages as one line: "velvoxctl: " dropped, lines joined by "; ".
std::string OneLine(const std::string& text, bool dropPrefix)
{
    // For example, "velvoxctl: a\n\nvelvoxctl: b\n" with dropPrefix becomes "a; b". Empty lines
    // are skipped, and the prefix is removed only where a line starts with it.
    std::istringstream lines(text);
    std::string line;
    std::string joined;
    const std::string prefix = "velvoxctl: ";
    while (std::getline(lines, line)) {
        if (dropPrefix && line.rfind(prefix, 0) == 0)
            line.erase(0, prefix.size());
        if (line.empty())
            continue;
        joined += (joined.empty() ? "" : "; ") + line;
    }
    return joined;
}

// A room with no configured name gets a JSON null, where the text form shows "-".
json RoomJson(VenueLink& venue, const std::string& address)
{
    const std::string room = venue.RoomOf(address);
    return json {{"address", address}, {"room", room.empty() ? json(nullptr) : json(room)}};
}

std::string RoomText(VenueLink& venue, const std::string& address)
{
    const std::string room = venue.RoomOf(address);
    return address + "\t" + (room.empty() ? "-" : room);
}

struct RoomState
{
    // The code starts as NoBox, so a state that was never filled in counts as a failure.
    ExitCode code = ExitCode::NoBox;
    std::string error;
    vlxvenue::RoomReading reading; // when the code is Ok
};

// Opens a link to one address, reads the mode names and closes the link. Messages go to a local
// stream so that threads running at the same time never interleave on io.err.
RoomState ReadRoom(VenueLink& venue, const std::string& address)
{
    RoomState state;
    std::ostringstream err;
    BoxLink link(&venue, address);
    state.code = link.Open(err);
    if (state.code == ExitCode::Ok) {
        if (const LinkResult names = link.Facade().ReadModeNames(); !names) {
            err << "velvoxctl: reading the device modes failed: " << Describe(names) << "\n";
            // ExitCodeOf turns the failed read into the command's exit code, in place of Ok.
            state.code = ExitCodeOf(names);
        }
        link.Close();
    }
    state.error = OneLine(err.str(), true);
    // The reading is taken from the link's model and key-lock state after the link is closed. This
    // happens only when both Open and the mode-name read succeeded.
    if (state.code == ExitCode::Ok)
        state.reading = vlxvenue::ReadingOf(link.Model(), link.Facade().IsKeyLocked());
    return state;
}

// The venue started and its boxes awaited: the connected ones' addresses, whether every expected
// box came, and the exit code to end with at once (Ok: go on).
struct Arrivals
{
    ExitCode code = ExitCode::Ok;
    std::vector<std::string> addresses;
    bool allCame = false;
};

// A failed Start returns its code with no addresses. If some boxes came but fewer than expected,
// the code stays Ok and only allCame is false, so the command still runs on the boxes present.
Arrivals AwaitRooms(CommandIo& io, VenueLink& venue, int expect)
{
    Arrivals arrivals;
    arrivals.code = venue.Start(io.err);
    if (arrivals.code != ExitCode::Ok)
        return arrivals;
    arrivals.addresses = ConnectedAddresses(venue, expect);
    arrivals.allCame = SayMissing(io, venue, expect, arrivals.addresses.size());
    if (arrivals.addresses.empty())
        arrivals.code = ExitCode::NoBox;
    return arrivals;
}

} // namespace

ExitCode RunRooms(CommandIo& io, VenueLink& venue, int expect)
{
    const Arrivals arrivals = AwaitRooms(io, venue, expect);
    if (arrivals.code != ExitCode::Ok)
        return arrivals.code;
    const std::vector<std::string>& addresses = arrivals.addresses;
    const bool allCame = arrivals.allCame;
    // Pre-sizing the vector lets each thread write only states[i], with no lock.
    std::vector<RoomState> states(addresses.size());
    RunBounded(addresses.size(), [&](size_t i) { states[i] = ReadRoom(venue, addresses[i]); });

    bool allRead = true;
    json rooms = json::array();
    for (size_t i = 0; i < addresses.size(); ++i) {
        const RoomState& s = states[i];
        allRead = allRead && s.code == ExitCode::Ok;
        if (io.json) {
            json entry = RoomJson(venue, addresses[i]);
            entry["ok"] = s.code == ExitCode::Ok;
            if (s.code != ExitCode::Ok) {
                entry["error"] = s.error;
            } else {
                const vlxvenue::RoomReading& r = s.reading;
                // The JSON "volumes" object is keyed by each parameter's catalogue name, looked up
                // in g_ParamDesc by the volume's row.
                entry["mode"] = {{"slot", r.modeSlot}, {"name", r.modeName}};
                entry["scene"] = r.singActive ? "sing" : "disco";
                json volumes = json::object();
                for (const vlxvenue::RoomReading::Volume& volume : r.volumes)
                    volumes[g_ParamDesc[static_cast<size_t>(volume.row)].name]
                        = {{"value", volume.value}, {"text", volume.text}};
                entry["volumes"] = std::move(volumes);
            }
            rooms.push_back(std::move(entry));
            continue;
        }
        io.out << RoomText(venue, addresses[i]);
        if (s.code != ExitCode::Ok) {
            io.out << "\tfailed\t" << s.error << "\n";
            continue;
        }
        const vlxvenue::RoomReading& r = s.reading;
        // The text line looks like "address\troom\tmode 3 Name\tsing\tname=value name=value". The
        // mode name and its space are left out when the name is empty.
        io.out << "\tmode " << r.modeSlot << (r.modeName.empty() ? "" : " " + r.modeName) << "\t"
               << (r.singActive ? "sing" : "disco") << "\t";
        for (size_t v = 0; v < r.volumes.size(); ++v)
            io.out << (v == 0 ? "" : " ") << g_ParamDesc[static_cast<size_t>(r.volumes[v].row)].name << "="
                   << r.volumes[v].value;
        io.out << "\n";
    }
    if (io.json)
        io.out << json {{"schema", kJsonSchema}, {"rooms", rooms}}.dump(2) << "\n";
    // The result is Refused when any box failed to read, or when fewer boxes than expected came
    // even though every read succeeded.
    return allRead && allCame ? ExitCode::Ok : ExitCode::Refused;
}

// Runs `command` once per room, each with a private CommandIo. That CommandIo carries the caller's
// json, verify and snapshot-folder settings, but has its own string streams and a link factory
// bound to that room's address.
ExitCode RunOnEveryRoom(
    CommandIo& io, VenueLink& venue, int expect, const std::function<ExitCode(CommandIo&)>& command)
{
    const Arrivals arrivals = AwaitRooms(io, venue, expect);
    if (arrivals.code != ExitCode::Ok)
        return arrivals.code;
    const std::vector<std::string>& addresses = arrivals.addresses;
    const bool allCame = arrivals.allCame;

    struct Run
    {
        ExitCode code = ExitCode::NoBox;
        std::string out;
        std::string err;
    };
    std::vector<Run> runs(addresses.size());
    RunBounded(addresses.size(), [&](size_t i) {
        std::ostringstream out;
        std::ostringstream err;
        CommandIo room {out, err, io.json, io.verify,
            [&venue, address = addresses[i]] { return std::make_unique<BoxLink>(&venue, address); },
            io.snapshotFolder};
        runs[i].code = command(room);
        runs[i].out = out.str();
        runs[i].err = err.str();
    });

    bool allDone = true;
    json rooms = json::array();
    for (size_t i = 0; i < addresses.size(); ++i) {
        const Run& run = runs[i];
        // diff's "they differ" is a result, not a failure.
        const bool done = run.code == ExitCode::Ok || run.code == ExitCode::Differ;
        allDone = allDone && done;
        if (io.json) {
            json entry = RoomJson(venue, addresses[i]);
            entry["ok"] = done;
            entry["exit"] = ToInt(run.code);
            // Parsing without exceptions yields a discarded value for text output or empty output.
            // Such results are stored as null rather than failing the whole report.
            const json result = json::parse(run.out, nullptr, false);
            entry["result"] = result.is_discarded() ? json(nullptr) : result;
            if (!run.err.empty())
                entry["error"] = OneLine(run.err, true);
            rooms.push_back(std::move(entry));
            continue;
        }
        // A successful room shows its output joined onto one line with the prefix kept. A failed
        // room shows its messages with "velvoxctl: " dropped.
        io.out << RoomText(venue, addresses[i]) << "\t" << (done ? "ok" : "failed") << "\t"
               << (done ? OneLine(run.out, false) : OneLine(run.err, true)) << "\n";
    }
    if (io.json)
        io.out << json {{"schema", kJsonSchema}, {"rooms", rooms}}.dump(2) << "\n";
    return allDone && allCame ? ExitCode::Ok : ExitCode::Refused;
}

} // namespace vlxcli
