// The room the main window tunes: 64 simulated boxes (SimVenue, 127.0.0.2 on) connected to a
// VenueServer on 127.0.0.1, the Rooms window's readings going on in the background (every room read
// again every 2 s, eight at a time), and one room chosen: a link facade over a model of its own with
// a VenueRoomTransport in its wireless place, the wireless sender thread and the parameter sender's
// 50 ms throttle on a timer, as the main window holds them. Each figure is the time from
// ParamModel::SetParam (what a page slider's move ends in) until the chosen box holds the value.
//   BM_SliderMoveToChosenBox/64/0   single moves, the throttle idle before each. Goal: p95 < 50 ms.
//   BM_SliderMoveToChosenBox/64/16  a drag: a move every 16 ms (a 60 Hz pointer); each move waits
//                                   for the throttle's 50 ms window at most. Goal: p95 < 60 ms.
//   build/bench/venue/bench_room_tuning
#include "VenueFixtures.h"

#include "common/Link/LinkFacade.h"
#include "common/NetWork/VenueRoomTransport.h"
#include "common/NetWork/VenueServer.h"
#include "common/NetWork/WirelessSender.h"
#include "model/Log.h"
#include "sim/SimVenue.h"
#include "venue/RoomActions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The window's timers on a thread of their own: each one fires its callback after its period until
// it is killed.
class ThreadTimerHost final : public ITimerHost
{
public:
    ThreadTimerHost()
        : m_thread([this] { Run(); })
    { }
    ~ThreadTimerHost() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    void SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> onExpiry) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_timers[id] = Timer {Clock::now() + std::chrono::milliseconds(periodMs),
                std::chrono::milliseconds(periodMs), std::move(onExpiry)};
        }
        m_changed.notify_all();
    }
    void KillTimer(uint32_t id) override
    {
        std::lock_guard lock(m_mutex);
        m_timers.erase(id);
    }

private:
    struct Timer
    {
        Clock::time_point due;
        std::chrono::milliseconds period;
        std::function<void()> onExpiry;
    };
    void Run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            auto next = std::min_element(m_timers.begin(), m_timers.end(),
                [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
            if (next == m_timers.end()) {
                m_changed.wait(lock);
                continue;
            }
            if (Clock::now() < next->second.due) {
                m_changed.wait_until(lock, next->second.due);
                continue;
            }
            next->second.due += next->second.period;
            const std::function<void()> expiry = next->second.onExpiry;
            lock.unlock();
            expiry();
            lock.lock();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<uint32_t, Timer> m_timers;
    bool m_stop = false;
    std::thread m_thread; // last: started once the members above exist
};

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t at
        = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

void BM_SliderMoveToChosenBox(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    const int count = static_cast<int>(state.range(0));
    const auto dragPeriod = std::chrono::milliseconds(state.range(1));
    boxsim::SimVenue boxes(count, venuefixtures::LoopbackBoxOptions());
    if (!boxes.Start()) {
        state.SkipWithError("the simulated venue did not start");
        return;
    }
    for (size_t i = 0; i < boxes.Size(); ++i)
        boxes.Box(i)->SetLogLimit(0);
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    auto server
        = std::make_unique<VenueServer>(addresses, venuefixtures::LoopbackServerOptions(boxes.UdpPort()));
    if (!server->Start() || !server->WaitForBoxes(boxes.Size(), Clock::now() + 30s)) {
        state.SkipWithError("the boxes did not connect");
        return;
    }

    // The Rooms window's readings: every room every 2 s, eight at a time.
    std::atomic<bool> stop {false};
    std::vector<std::thread> readers;
    for (size_t reader = 0; reader < 8; ++reader) {
        readers.emplace_back([&, reader] {
            while (!stop) {
                const auto round = Clock::now();
                for (size_t i = reader; i < boxes.Size() && !stop; i += 8) {
                    if (auto session = server->Find(boxes.Address(i)))
                        vlxvenue::ReadRoom(*session);
                }
                while (!stop && Clock::now() - round < 2s)
                    std::this_thread::sleep_for(10ms);
            }
        });
    }

    // The window's link to the chosen room.
    const size_t chosen = boxes.Size() / 2;
    ParamModel model;
    LinkFacade facade {model};
    ThreadTimerHost timers;
    WirelessSender sender {facade.Sender()};
    facade.SetLinkSettleMs(0);
    facade.Sender().SetWirelessSender(&sender);
    facade.Sender().Configure(&timers);
    VenueRoomTransport room(server->Find(boxes.Address(chosen)));
    facade.SetTransport(LinkKind::Wireless, &room);
    facade.SetLinkKind(LinkKind::Wireless);
    if (!facade.OpenLink() || !facade.ReadAll()) {
        state.SkipWithError("the chosen room did not connect");
        stop = true;
    }
    facade.Sender().StartWirelessSender();

    std::vector<double> latencies;
    const auto boxValue = [&] { return GetParam(epi_Micvolume, boxes.Box(chosen)->State().working); };
    const auto setAndWait = [&](uint16_t value) {
        const auto start = Clock::now();
        model.SetParam(epi_Micvolume, value);
        while (boxValue() != value && Clock::now() < start + 2s)
            std::this_thread::sleep_for(100us); // polling the box, not a synchronisation
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    constexpr uint16_t kBase = 10;
    constexpr size_t kMoves = 60; // MIC volume 11 ... 70
    for (auto _ : state) {
        if (stop)
            break;
        latencies.clear();
        for (int round = 0; round < 4; ++round) {
            setAndWait(kBase);
            std::this_thread::sleep_for(60ms); // the throttle is idle
            if (dragPeriod.count() == 0) {
                for (size_t move = 1; move <= kMoves; ++move) {
                    latencies.push_back(setAndWait(static_cast<uint16_t>(kBase + move)));
                    std::this_thread::sleep_for(60ms);
                }
                continue;
            }
            // A drag: the moves come on time whatever the box has; the sender writes the latest
            // value, so a move counts as arrived once the box holds it or a later one.
            std::vector<Clock::time_point> issued;
            const auto t0 = Clock::now();
            size_t settled = 0;
            while (settled < kMoves && Clock::now() < t0 + 10s) {
                const auto now = Clock::now();
                if (issued.size() < kMoves && now >= t0 + dragPeriod * static_cast<int>(issued.size())) {
                    issued.push_back(now);
                    model.SetParam(epi_Micvolume, static_cast<uint16_t>(kBase + issued.size()));
                }
                const uint16_t held = boxValue();
                while (settled < issued.size() && held >= kBase + settled + 1) {
                    latencies.push_back(
                        std::chrono::duration<double, std::milli>(now - issued[settled]).count());
                    ++settled;
                }
                std::this_thread::sleep_for(100us); // polling the box, not a synchronisation
            }
        }
    }
    if (!latencies.empty()) {
        state.counters["median_ms"] = Percentile(latencies, 0.5);
        state.counters["p95_ms"] = Percentile(latencies, 0.95);
        state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
    }
    state.counters["boxes"] = count;
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    facade.Sender().StopWirelessSender();
    facade.Sender().Configure(nullptr);
    facade.Sender().SetWirelessSender(nullptr);
    facade.SetTransport(LinkKind::Wireless, nullptr);
    server.reset();
    boxes.Stop();
    vlxlog::SetSink({});
}
BENCHMARK(BM_SliderMoveToChosenBox)
    ->Args({64, 0})
    ->Args({64, 16})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
