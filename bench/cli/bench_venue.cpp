// A venue on 127.0.0.1: simulated boxes on 127.0.0.2, 127.0.0.3, ... (SimVenue) find the PC by its
// announcement, each its own session of the VenueServer.
//   BM_LoadIntoEveryRoom/30   `velvoxctl --all --expect 30 load FILE` in-process, from the command
//                             line to the exit code: announcement, 30 connections, then on every box
//                             (8 at a time) link open, read-all, the file's two scenes written and
//                             read back. Afterwards every box must hold both scene images byte for
//                             byte. Goal: at most 5 s.
//   BM_IdleVenue/64           64 boxes connected, link open and read: the PC side's memory per box
//                             (resident set growth from 64 sessions, and the session object itself)
//                             and the whole process's CPU over 3 s of nothing to do.
//   build/bench/cli/bench_venue
#include "cli/Cli.h"
#include "common/NetWork/VenueServer.h"
#include "model/Log.h"
#include "presets/ModeFile.h"
#include "sim/SimVenue.h"

#include "ProcessUsage.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kAnnounceMs = 50;

boxsim::SimWifiModule::Options DiscoverOptions()
{
    boxsim::SimWifiModule::Options options;
    options.discover = true;
    options.udpPort = 0;
    options.retryDelayMs = 20;
    return options;
}

// A PC-mode file whose two scenes differ from the factory's and from each other.
PcModeData TestFile()
{
    ParamModel model;
    PcModeData data = PcModeFromModel(model);
    for (size_t i = 100; i < 180; ++i) {
        data.sing[i] ^= 1;
        data.disco[i] ^= 2;
    }
    return data;
}

void BM_LoadIntoEveryRoom(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    const int count = static_cast<int>(state.range(0));
    const PcModeData data = TestFile();
    const std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("velvox-bench-venue-" + std::to_string(getpid()) + ".vxm");
    std::ofstream(file, std::ios::binary) << WriteModeFileText(data);

    bool allHeld = true;
    for (auto _ : state) {
        state.PauseTiming();
        boxsim::SimVenue venue(count, DiscoverOptions());
        if (!venue.Start()) {
            state.SkipWithError("the simulated venue did not start");
            break;
        }
        vlxcli::LinkSeams seams;
        seams.tcpPort = 0;
        seams.announcePort = venue.UdpPort();
        seams.announcePeriodMs = kAnnounceMs;
        std::ostringstream out;
        std::ostringstream err;
        const std::vector<std::string> args {"velvoxctl", "--address", "127.0.0.1", "--timeout", "30",
            "--all", "--expect", std::to_string(count), "load", file.string()};
        state.ResumeTiming();
        const int code = vlxcli::RunVelvoxctl(args, out, err, seams);
        state.PauseTiming();
        if (code != 0) {
            state.SkipWithError(("velvoxctl failed: " + err.str()).c_str());
            break;
        }
        for (size_t i = 0; i < venue.Size(); ++i) {
            const boxsim::SimBoxState held = venue.Box(i)->State();
            // A scene image is the file's 1394 bytes; the box keeps its own bytes behind them.
            allHeld = allHeld && std::equal(data.sing.begin(), data.sing.end(), held.sing.bytes.begin())
                && std::equal(data.disco.begin(), data.disco.end(), held.disco.bytes.begin());
        }
        venue.Stop();
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
    if (!allHeld)
        state.SkipWithError("a box does not hold the file's scene images byte for byte");
    state.counters["boxes"] = count;
    vlxlog::SetSink({});
}
BENCHMARK(BM_LoadIntoEveryRoom)->Arg(30)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleVenue(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    const int count = static_cast<int>(state.range(0));
    boxsim::SimVenue venue(count, DiscoverOptions());
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    if (!venue.Start()) {
        state.SkipWithError("the simulated venue did not start");
        return;
    }
    for (size_t i = 0; i < venue.Size(); ++i)
        venue.Box(i)->SetLogLimit(0); // the simulator's frame log is no part of the PC's cost
    const double before = ResidentKb();
    VenueServer::Options options;
    options.tcpPort = 0;
    options.announcePort = venue.UdpPort();
    options.announcePeriodMs = kAnnounceMs;
    options.linkSettleMs = 0;
    VenueServer server(addresses, options);
    if (!server.Start()
        || !server.WaitForBoxes(static_cast<size_t>(count), std::chrono::steady_clock::now() + 30s)) {
        state.SkipWithError(("only " + std::to_string(server.ConnectedCount()) + " boxes connected, "
            + std::to_string(venue.ConnectedCount()) + " think they are")
                                .c_str());
        return;
    }
    for (const auto& session : server.Sessions()) {
        if (!session->Facade().OpenLink() || !session->Facade().ReadAll()) {
            state.SkipWithError("a box's link did not open");
            return;
        }
    }
    const double after = ResidentKb();
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(3s);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu = ProcessCpuSeconds() - cpu0;
    }
    state.counters["boxes"] = count;
    state.counters["rss_kb_per_box"] = (after - before) / count;
    state.counters["session_bytes"] = static_cast<double>(sizeof(VenueSession));
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    server.Stop();
    venue.Stop();
    vlxlog::SetSink({});
}
BENCHMARK(BM_IdleVenue)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
