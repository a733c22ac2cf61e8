// velvoxctl's speed on 127.0.0.1 against the simulated box's Wi-Fi module, which finds the tool by
// its announcement as a real box does:
//   BM_BareConnectAndOneExchange  the wireless link alone: server up, announcement, the box's
//                                 connection, one CMD_LINK exchange, server down
//   BM_GetOverWifi                `velvoxctl get Musicvolume` in-process, from the command line to
//                                 the exit code (argument 0: the pause after the link opens, ms;
//                                 200 is what the program and the tool use with a real box)
//   BM_DumpOverWifi / OverUsb     `velvoxctl dump`, the same way
//   build/bench/cli/bench_velvoxctl --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "cli/Cli.h"
#include "common/Link/LinkFacade.h"
#include "common/Link/WindowMessages.h"
#include "common/NetWork/WirelessLink.h"
#include "model/Log.h"
#include "sim/SimHidBackend.h"
#include "sim/SimWifiModule.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <sstream>

namespace {

using namespace std::chrono_literals;

class AcceptSink : public IWindowSink
{
public:
    void Post(uint32_t msg, uintptr_t, intptr_t) override
    {
        if (msg != UM_WIRELESS_ACCEPTED)
            return;
        std::lock_guard lock(m_mutex);
        m_accepted = true;
        m_changed.notify_all();
    }
    intptr_t Send(uint32_t, uintptr_t, intptr_t) override { return 0; }
    bool Wait()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] { return m_accepted; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_accepted = false;
};

// A simulated box whose Wi-Fi module waits for announcements on a free loopback port.
struct Box
{
    std::shared_ptr<boxsim::SimBox> box = std::make_shared<boxsim::SimBox>();
    boxsim::SimWifiModule module {box, {true, 0, "127.0.0.1", 0, 1, {}, {}}};

    Box()
    {
        box->SetLogLimit(0);
        module.Start();
    }
    ~Box() { module.Stop(); }
};

vlxcli::LinkSeams WifiSeams(const Box& box, int settleMs)
{
    vlxcli::LinkSeams seams;
    seams.tcpPort = 0;
    seams.announcePort = box.module.UdpPort();
    seams.linkSettleMs = settleMs;
    return seams;
}

void BM_BareConnectAndOneExchange(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    Box box;
    const FixedLocalAddressProvider addresses(LocalAddress {"127.0.0.1", "127.255.255.255"});
    for (auto _ : state) {
        ParamModel model;
        LinkFacade facade(model);
        AcceptSink sink;
        facade.SetWindowSink(&sink);
        facade.SetLinkSettleMs(0);
        WirelessLink::Options options;
        options.tcpPort = 0;
        options.announcePort = box.module.UdpPort();
        WirelessLink wireless(facade, addresses, options);
        facade.SetLinkKind(LinkKind::Wireless);
        wireless.StartWireless();
        if (!sink.Wait() || !facade.OpenLink()) {
            state.SkipWithError("the box did not connect");
            break;
        }
    }
    vlxlog::SetSink({});
}
BENCHMARK(BM_BareConnectAndOneExchange)->Unit(benchmark::kMillisecond)->UseRealTime();

void RunTool(benchmark::State& state, const std::vector<std::string>& args, const vlxcli::LinkSeams& seams)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (vlxcli::RunVelvoxctl(args, out, err, seams) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
    vlxlog::SetSink({});
}

void BM_GetOverWifi(benchmark::State& state)
{
    Box box;
    RunTool(state, {"velvoxctl", "--wifi", "--address", "127.0.0.1", "get", "Musicvolume"},
        WifiSeams(box, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_GetOverWifi)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DumpOverWifi(benchmark::State& state)
{
    Box box;
    RunTool(state, {"velvoxctl", "--wifi", "--address", "127.0.0.1", "dump", "--json"}, WifiSeams(box, 0));
}
BENCHMARK(BM_DumpOverWifi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DumpOverUsb(benchmark::State& state)
{
    auto box = std::make_shared<boxsim::SimBox>();
    box->SetLogLimit(0);
    vlxcli::LinkSeams seams;
    seams.linkSettleMs = 0;
    seams.usbBackend = [box] {
        auto backend = std::make_unique<boxsim::SimHidBackend>();
        backend->AddDevice("sim://usb/box0", box);
        return backend;
    };
    RunTool(state, {"velvoxctl", "dump", "--json"}, seams);
}
BENCHMARK(BM_DumpOverUsb)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
