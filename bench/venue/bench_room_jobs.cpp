// One action on many rooms: 30 simulated boxes (SimVenue, 127.0.0.2 on) connected to a VenueServer
// on 127.0.0.1, and RoomActionRunner loading one PC-mode file into every room (link open if needed,
// read-all, both scenes written), each iteration the whole run from Start to the last room done.
//   BM_LoadIntoRooms/30/1   one room at a time
//   BM_LoadIntoRooms/30/8   eight at a time (the Rooms window's bound). Goal: at most 3 s.
//   build/bench/venue/bench_room_jobs
#include "VenueFixtures.h"

#include "model/Log.h"
#include "presets/ModeFile.h"
#include "sim/SimVenue.h"
#include "venue/RoomActions.h"
#include "venue/RoomJobs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

void BM_LoadIntoRooms(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    const int count = static_cast<int>(state.range(0));
    const size_t atOnce = static_cast<size_t>(state.range(1));
    boxsim::SimVenue boxes(count, venuefixtures::LoopbackBoxOptions());
    if (!boxes.Start()) {
        state.SkipWithError("the simulated venue did not start");
        return;
    }
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    auto server
        = std::make_unique<VenueServer>(addresses, venuefixtures::LoopbackServerOptions(boxes.UdpPort()));
    if (!server->Start() || !server->WaitForBoxes(boxes.Size(), std::chrono::steady_clock::now() + 30s)) {
        state.SkipWithError("the boxes did not connect");
        return;
    }
    std::vector<std::string> rooms;
    for (size_t i = 0; i < boxes.Size(); ++i)
        rooms.push_back(boxes.Address(i));
    PcModeData data = PcModeFromBlocks(FactoryDefaultBlock(), FactoryDefaultBlock(), DiscoDefaultBlock());
    data.sing[120] ^= 1;
    const vlxvenue::RoomAction load = vlxvenue::LoadPcModeAction(data);
    vlxvenue::RoomActionRunner runner(*server, atOnce);
    for (auto _ : state) {
        runner.Start(rooms, load);
        runner.WaitUntilFinished(std::chrono::steady_clock::now() + 120s);
        if (runner.Counts().done != rooms.size())
            state.SkipWithError("a room did not take the file");
    }
    state.counters["rooms"] = static_cast<double>(count);
    server.reset();
    boxes.Stop();
}
BENCHMARK(BM_LoadIntoRooms)->Args({30, 1})->Args({30, 8})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
