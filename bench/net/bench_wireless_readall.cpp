// Speed of the wireless link on 127.0.0.1: a whole ReadAll through the TCP server manager against
// the simulated box's Wi-Fi module, beside the bare round trip of one 64-byte frame on an
// equivalent socket pair (what the link could do at best), and the CPU an idle open link costs.
//   build/bench/net/bench_wireless_readall --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "model/Log.h"
#include "sim/SimWifiModule.h"

#include "ProcessUsage.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

template<typename Condition> bool WaitUntil(Condition condition, std::chrono::milliseconds deadline = 5000ms)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class CountingSink : public IWindowSink
{
public:
    void Post(uint32_t msg, uintptr_t, intptr_t) override
    {
        if (msg == UM_WIRELESS_ACCEPTED)
            ++accepted;
    }
    intptr_t Send(uint32_t, uintptr_t, intptr_t) override { return 0; }
    std::atomic<int> accepted {0};
};

// The PC side and a simulated box that found it by its announcement, link open.
struct WirelessRig
{
    ParamModel model;
    LinkFacade facade {model};
    CountingSink sink;
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    std::shared_ptr<boxsim::SimBox> box = std::make_shared<boxsim::SimBox>();
    boxsim::SimWifiModule module {box, {true, 0, "127.0.0.1", 0, 20, {}, {}}};
    std::unique_ptr<WirelessLink> wireless;
    bool ok = false;

    WirelessRig()
    {
        facade.SetLinkSettleMs(0);
        facade.SetWindowSink(&sink);
        module.Start();
        WirelessLink::Options options;
        options.tcpPort = 0;
        options.announcePort = module.UdpPort();
        options.announcePeriodMs = 20;
        wireless = std::make_unique<WirelessLink>(facade, addresses, options);
        wireless->StartWireless();
        facade.SetLinkKind(LinkKind::Wireless);
        ok = WaitUntil([&] { return sink.accepted.load() == 1; }) && facade.OpenLink();
    }
    ~WirelessRig()
    {
        wireless.reset();
        module.Stop();
    }
};

void BM_WirelessReadAll(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    WirelessRig rig;
    if (!rig.ok) {
        state.SkipWithError("the wireless link did not open");
        return;
    }
    // Exchanges one ReadAll costs, counted from the box's frame log; then the log is switched off.
    rig.box->ClearLog();
    rig.facade.ReadAll();
    int exchanges = 0;
    for (const auto& entry : rig.box->Log())
        exchanges += entry.direction == boxsim::LogEntry::Out ? 1 : 0;
    rig.box->SetLogLimit(0);
    for (auto _ : state) {
        if (!rig.facade.ReadAll()) {
            state.SkipWithError("ReadAll failed");
            break;
        }
    }
    state.counters["exchanges"] = exchanges;
    state.counters["us_per_exchange"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * exchanges * 1e-6,
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    vlxlog::SetSink({});
}
BENCHMARK(BM_WirelessReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames with nothing but the sockets: a server that echoes 64 bytes, a client that
// writes 64 and reads 64, both with Nagle off, on loopback.
void BM_BareRoundTrip(benchmark::State& state)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int on = 1;
    std::thread echo([&] {
        const int peer = ::accept(listener, nullptr, nullptr);
        ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::array<uint8_t, 64> frame {};
        while (::recv(peer, frame.data(), frame.size(), MSG_WAITALL) == 64)
            ::send(peer, frame.data(), frame.size(), MSG_NOSIGNAL);
        ::close(peer);
    });
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    std::array<uint8_t, 64> frame {};
    for (auto _ : state) {
        ::send(client, frame.data(), frame.size(), MSG_NOSIGNAL);
        if (::recv(client, frame.data(), frame.size(), MSG_WAITALL) != 64) {
            state.SkipWithError("echo failed");
            break;
        }
    }
    ::close(client);
    echo.join();
    ::close(listener);
}
BENCHMARK(BM_BareRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// An open wireless link with nothing to do for three seconds: no thread may spin.
void BM_IdleWirelessCpu(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    WirelessRig rig;
    if (!rig.ok) {
        state.SkipWithError("the wireless link did not open");
        return;
    }
    rig.facade.Sender().StartWirelessSender(); // as after a successful connect
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(3s);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu = ProcessCpuSeconds() - cpu0;
    }
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["cpu_ms"] = cpu * 1000.0;
    vlxlog::SetSink({});
}
BENCHMARK(BM_IdleWirelessCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
