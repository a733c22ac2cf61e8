// Speed of the USB link against the simulated box over the in-process HID backend: whole
// block reads, single exchanges, and the CPU a connected but idle link costs.
//   build/bench/link/bench_link_readall
#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/UsbLinkTransport.h"
#include "common/Link/LinkFacade.h"
#include "model/Log.h"
#include "model/ParamModel.h"
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"

#include "ProcessUsage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Members are built in declaration order and destroyed in reverse: the backend exists before the
// manager takes its address, the manager before the USB transport, and the model before the
// facade, so reordering these fields would hand out references to members not yet built.
struct Rig
{
    boxsim::SimHidBackend backend;
    std::shared_ptr<boxsim::SimBox> box = std::make_shared<boxsim::SimBox>();
    CDeviceManager manager {&backend};
    ParamModel model;
    UsbLinkTransport usb {manager};
    LinkFacade link {model};

    Rig()
    {
        link.SetTransport(LinkKind::Usb, &usb);
        // The device must be added before Enumerate, or Enumerate finds nothing and
        // ConnectDevice(0) has no device 0.
        backend.AddDevice("sim://usb/box0", box);
        // No pause after the link opens, so the rig's set-up adds no settle wait.
        link.SetLinkSettleMs(0);
        manager.StartReceiveThread();
        manager.Enumerate();
        manager.ConnectDevice(0);
        // ok is true only when the link opens; BM_ReadAll checks it before timing.
        ok = static_cast<bool>(link.OpenLink());
    }
    // Exchanges one ReadAll costs, counted from the box's frame log.
    int ExchangesPerReadAll()
    {
        // Clearing first makes the count cover just this one ReadAll; each Out entry is one reply
        // from the box, so one exchange.
        box->ClearLog();
        link.ReadAll();
        int replies = 0;
        for (const auto& e : box->Log())
            replies += e.direction == boxsim::LogEntry::Out ? 1 : 0;
        box->SetLogLimit(0); // the simulator's log is not what we measure
        return replies;
    }
    bool ok = false;
};

void BM_ReadAll(benchmark::State& state)
{
    // An empty sink drops every log record, so formatting log lines is no part of the timings.
    vlxlog::SetSink([](const vlxlog::Record&) {});
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("the link did not open");
        return;
    }
    // The exchange count is measured once, before timing, and each timed ReadAll is taken to cost
    // the same number.
    const int perRead = rig.ExchangesPerReadAll();
    int64_t exchanges = 0;
    for (auto _ : state) {
        if (!rig.link.ReadAll()) {
            state.SkipWithError("ReadAll failed");
            break;
        }
        exchanges += perRead;
    }
    state.counters["exchanges"] = static_cast<double>(perRead);
    // kIsRate divides the total by elapsed time: for example, 40 exchanges per read over 250 reads
    // in 2 s gives 5000 per second.
    state.counters["exchanges_per_s"]
        = benchmark::Counter(static_cast<double>(exchanges), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SingleExchange(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    Rig rig;
    // This benchmark counts nothing from the log, so logging is off from the start.
    rig.box->SetLogLimit(0);
    for (auto _ : state) {
        const Frame request = MakeSceneRequest(0);
        Frame reply {};
        if (!rig.link.Channel().Request(request, reply)) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
    state.counters["exchanges_per_s"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SingleExchange)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A connected, open, idle link for three seconds: the receive thread must block, not spin.
void BM_IdleConnectedCpu(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    Rig rig;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu = ProcessCpuSeconds() - cpu0;
    }
    // For example, 0.03 s of CPU over 3.0 s of wall time gives 1.0 percent and 30 ms.
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["cpu_ms"] = cpu * 1000.0;
}
BENCHMARK(BM_IdleConnectedCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
