// The wireless link end to end on 127.0.0.1: the PC's server, announcer, worker and sender against
// the simulated box's Wi-Fi module, with the real link facade in between.
#include "UdpPeer.h"
#include "common/NetWork/WirelessLink.h"
#include "link/LinkRig.h"
#include "sim/SimWifiModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using linktest::RecordingSink;
using linktest::WaitUntil;
using namespace std::chrono_literals;

namespace {

// Announcement period used by every link in this file, kept short so waits for the announcer and
// for the box to find the server end quickly.
constexpr int kFastAnnounceMs = 50;

// The PC side with no USB transport, and a simulated box that discovers it over loopback.
struct WirelessRig
{
    // Holds the parameter values the facade fills on connect; SetParam calls on it are what the
    // sender later carries to the box.
    ParamModel model;
    // Declared after model because members are built in declaration order and the facade is
    // constructed from the model.
    LinkFacade facade {model};
    // Collects every message the link posts; the waits below count its entries by message id.
    RecordingSink sink;
    // Starts on loopback; tests call Set on it to move the PC to another address or to take its
    // address away with std::nullopt.
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    // Shared with the module; tests edit the box state, add faults and read its request log
    // through this pointer.
    std::shared_ptr<boxsim::SimBox> box = std::make_shared<boxsim::SimBox>();
    // Declared after box so the shared box already exists when the module is built from it.
    boxsim::SimWifiModule module {box, ModuleOptions()};
    // Built in the constructor, not here, because its announce port is only known once the module
    // has started and bound its UDP port.
    std::unique_ptr<WirelessLink> wireless;

    // Static so the member initializer of module can call it before the object is complete.
    static boxsim::SimWifiModule::Options ModuleOptions()
    {
        boxsim::SimWifiModule::Options options;
        // The module finds the PC from the announcements; Connect depends on that to see
        // UM_WIRELESS_ACCEPTED at all.
        options.discover = true;
        options.udpPort = 0; // a free port; the announcer is pointed at it
        // Short retry delay so the module's retries do not stretch the waits in each case.
        options.retryDelayMs = 20;
        return options;
    }

    WirelessRig()
    {
        // A zero settle time keeps link opening from adding a pause to every connect.
        facade.SetLinkSettleMs(0);
        facade.SetWindowSink(&sink);
        // A failed start is recorded, but construction goes on and the link is still built.
        EXPECT_TRUE(module.Start());
        WirelessLink::Options options;
        // Port 0 lets the system pick a free TCP port; tests read the one chosen through
        // Server().Port().
        options.tcpPort = 0;
        // Announcements go to the port the module actually bound, since the module was given port
        // 0 as well.
        options.announcePort = module.UdpPort();
        options.announcePeriodMs = kFastAnnounceMs;
        // Short pause before the link starts again, which the address-change case waits through.
        options.restartPauseMs = 10;
        wireless = std::make_unique<WirelessLink>(facade, addresses, options);
    }
    // Teardown runs opposite to the constructor: the link is destroyed first, then the module is
    // stopped explicitly.
    ~WirelessRig()
    {
        wireless.reset();
        module.Stop();
    }

    // Announce, let the box connect, then run the connect task as the main window does.
    bool Connect()
    {
        // Starts the server and announcer; the box connects on hearing an announcement.
        wireless->StartWireless();
        // Exactly one acceptance is expected; if the count never reaches 1, WaitUntil gives up
        // after its default timeout and Connect fails.
        if (!WaitUntil([&] { return sink.Count(UM_WIRELESS_ACCEPTED) == 1; }))
            return false;
        // The link kind is set before the connect task, matching the order the main window uses.
        facade.SetLinkKind(LinkKind::Wireless);
        return RunTask(WORK_CONNECT) == 1;
    }

    // Runs one worker task and returns its posted result (-1 when none arrived).
    int RunTask(int task, const std::function<void(CWirelessWorkThread&)>& setUp = {})
    {
        // A fresh worker for each call, so one task's state never carries into the next.
        auto worker = wireless->MakeWorker();
        worker->SetRecallSettleMs(0);
        // Lets the caller fill the task inputs, such as index, name or blocks, before the worker
        // starts.
        if (setUp)
            setUp(*worker);
        // The count taken before starting means an earlier result with the same message id does
        // not end the wait.
        const uint32_t message = ResultMessageOf(task);
        const int before = sink.Count(message);
        // Start refuses when it cannot run the task; that is reported as -1, like a missing
        // result.
        if (!worker->Start(&sink, task))
            return -1;
        // Generous 20 s bound, because tasks such as connect read many blocks from the box.
        if (!WaitUntil([&] { return sink.Count(message) == before + 1; }, 20s))
            return -1;
        worker->Stop();
        const auto messages = sink.Messages();
        // Searching newest first returns this run's result. For example, after Connect has posted
        // one connect result, a second WORK_CONNECT run reads the later entry.
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (it->msg == message)
                return static_cast<int>(it->wParam);
        }
        return -1;
    }
};

} // namespace

TEST(WirelessLink, AnnouncementConnectAndReadEverything)
{
    WirelessRig rig;
    // Set before connecting so the read done by the connect task must bring these values into the
    // model.
    rig.box->Edit([](boxsim::SimBoxState& s) {
        StoreParam(epi_Musicvolume, 55, s.working);
        StoreParam(epi_Musicvolume, 55, s.sing);
    });
    ASSERT_TRUE(rig.Connect());
    // The connect task posts its UM_WIRELESS_RESULT exactly once.
    EXPECT_EQ(rig.sink.Count(UM_WIRELESS_RESULT), 1);
    EXPECT_TRUE(rig.facade.IsLinkOpen());
    EXPECT_EQ(rig.model.GetParam(epi_Musicvolume), 55);
    EXPECT_EQ(rig.model.SingImage(), rig.box->State().sing);
    EXPECT_FALSE(rig.wireless->Announcer().IsRunning()); // the box's connection ended the announcement
    // The box's peer is the server's loopback address and the port picked at run time, so the box
    // reached this very server.
    EXPECT_EQ(rig.module.Peer(), "127.0.0.1:" + std::to_string(rig.wireless->Server().Port()));
}

TEST(WirelessLink, DeviceModeAndPcModeTasksReportTheirResults)
{
    WirelessRig rig;
    ASSERT_TRUE(rig.Connect());

    EXPECT_EQ(rig.RunTask(WORK_READ_MODE_NAMES), 1);
    EXPECT_TRUE(rig.facade.Session().ModeNamesLoaded());

    // Position 6 is slot 7 of the box.
    EXPECT_EQ(rig.RunTask(WORK_SAVE_MODE,
                  [](CWirelessWorkThread& w) {
                      // Inputs are set on the worker before it starts; the box's slots array is
                      // indexed by this same value 6.
                      w.index = 6;
                      w.name = "Ballads";
                  }),
        1);
    // Exactly seven characters are compared, the length of "Ballads", so whatever fills the rest
    // of the stored name is ignored.
    EXPECT_EQ(std::string(rig.box->State().slots[6].name.data(), 7), "Ballads");

    EXPECT_EQ(rig.RunTask(WORK_RECALL_MODE, [](CWirelessWorkThread& w) { w.index = 6; }), 1);

    // Starts from factory values and changes one parameter, so the box's working block shows
    // whether the write arrived.
    ParamBlock current = FactoryDefaultBlock();
    StoreParam(epi_Micvolume, 12, current);
    EXPECT_EQ(rig.RunTask(WORK_WRITE_PC_MODE,
                  [&](CWirelessWorkThread& w) {
                      w.blocks = {current, current, DiscoDefaultBlock()};
                  }),
        1);
    EXPECT_EQ(GetParam(epi_Micvolume, rig.box->State().working), 12);

    // With the box refusing recalls, the same recall task now posts 0 instead of 1.
    rig.box->AddFault({boxsim::FaultKind::Refuse, CMD_RECALL_MODE, 1, boxsim::kAlways, 0});
    EXPECT_EQ(rig.RunTask(WORK_RECALL_MODE, [](CWirelessWorkThread& w) { w.index = 2; }), 0);
}

TEST(WirelessLink, ADroppedReplyIsRepeatedWithByte3SetAndAFreshCheckByte)
{
    WirelessRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.box->ClearLog();
    // The box drops a reply to the reset request, so the server must send the request again to
    // succeed.
    rig.box->AddFault({boxsim::FaultKind::DropReply, CMD_EQ_RESET, 1, 1, 0});

    Frame request = MakeRequest(CMD_EQ_RESET);
    request[4] = 3;
    Frame reply {};
    // Send reports success although one reply was lost, because the server repeated the request.
    EXPECT_TRUE(rig.wireless->Server().Send(request, reply, 200));
    const auto requests = rig.box->Requests(CMD_EQ_RESET);
    // Two copies reached the box: the original and a single repeat.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0][kFrameStatus], 0);
    EXPECT_EQ(requests[1][kFrameStatus], 2);
    // The repeat carries a changed status byte, so its check byte must have been recomputed to
    // stay valid.
    EXPECT_TRUE(HasValidCheck(requests[1]));
}

TEST(WirelessLink, ThreeLostRepliesFailTheRequest)
{
    WirelessRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.box->ClearLog();
    // Every reset reply is now dropped, so no attempt can succeed.
    rig.box->AddFault({boxsim::FaultKind::DropReply, CMD_EQ_RESET, 1, boxsim::kAlways, 0});
    Frame request = MakeRequest(CMD_EQ_RESET);
    Frame reply {};
    const Frame before = request;
    EXPECT_EQ(rig.wireless->Server().Send(request, reply, 50), LinkStatus::Timeout);
    EXPECT_EQ(request, before) << "the repeats were marked and resealed in a copy";
    // Three attempts in total reach the box before Send gives up with Timeout.
    EXPECT_EQ(rig.box->CountRequests(CMD_EQ_RESET), 3);
}

TEST(WirelessLink, FramesSplitOrCoalescedOnTheStreamStillMatch)
{
    WirelessRig rig;
    ASSERT_TRUE(rig.Connect());
    // From here the module writes each reply in pieces, so the server must join partial reads into
    // whole frames.
    rig.module.SetFaults({/*splitWrites=*/true, 0});
    // The Wi-Fi state still comes back intact from the split reply.
    EXPECT_EQ(rig.facade.ReadWifiState(), rig.box->State().wifiState);
    EXPECT_TRUE(rig.facade.ReadModeNames());

    // A reply and an unasked link-state frame in one segment: the reply answers the request and
    // the other frame reaches the unasked-frame handler.
    rig.module.SetFaults({});
    // An unasked event frame; its byte 4 is changed and it is then resealed so the check byte
    // matches the new contents.
    Frame linkClosed = MakeRequest(EVT_LINK_STATE);
    linkClosed[4] = 0;
    SealFrame(linkClosed);
    // The module sends this frame in the same write as the next reply.
    rig.module.CoalesceNextReplyWith(linkClosed);
    const int before = rig.sink.Count(UM_LINK_STATE);
    EXPECT_TRUE(rig.facade.ReadModeNames());
    // The extra frame is not taken as the reply; it reaches the sink separately as UM_LINK_STATE.
    EXPECT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_LINK_STATE) == before + 1; }));
}

TEST(WirelessLink, ABoxThatClosesWhileTheLinkWaitsIsReported)
{
    WirelessRig rig;
    ASSERT_TRUE(rig.Connect());
    // With this fault set, the Send below fails and the link posts UM_LINK_STATE, after which the
    // facade reports the link closed.
    rig.module.SetFaults({false, 1});
    Frame request = MakeRequest(CMD_EQ_RESET);
    Frame reply {};
    EXPECT_FALSE(rig.wireless->Server().Send(request, reply, 100));
    EXPECT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_LINK_STATE) >= 1; }));
    EXPECT_FALSE(rig.facade.IsLinkOpen());
}

TEST(WirelessLink, ASecondRequestWaitsForTheFirst)
{
    WirelessRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.box->ClearLog();
    // Every reset reply is held back 100 ms, so the first request is still waiting when the second
    // thread sends.
    rig.box->AddFault({boxsim::FaultKind::DelayReply, CMD_EQ_RESET, 1, boxsim::kAlways, 100});
    // Atomic because both sending threads increment it.
    std::atomic<int> passed {0};
    auto send = [&] {
        Frame request = MakeRequest(CMD_EQ_RESET);
        Frame reply {};
        // The 1000 ms limit leaves room for one request to wait behind the other's 100 ms delay.
        if (rig.wireless->Server().Send(request, reply, 1000))
            ++passed;
    };
    std::thread first(send);
    std::thread second(send);
    first.join();
    second.join();
    EXPECT_EQ(passed, 2);
    // The box saw request, reply, request, reply: never two requests in flight.
    std::vector<boxsim::LogEntry::Direction> order;
    for (const auto& entry : rig.box->Log()) {
        // Only log entries for the reset command and the command value one above it are kept;
        // their directions must alternate In and Out.
        if (entry.frame[kFrameCmd] == CMD_EQ_RESET || entry.frame[kFrameCmd] == CMD_EQ_RESET + 1)
            order.push_back(entry.direction);
    }
    // Four entries: two requests and two replies, with no repeat in between.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], boxsim::LogEntry::In);
    EXPECT_EQ(order[1], boxsim::LogEntry::Out);
    EXPECT_EQ(order[2], boxsim::LogEntry::In);
    EXPECT_EQ(order[3], boxsim::LogEntry::Out);
}

TEST(WirelessLink, AnAddressChangeRestartsTheLinkOnTheNewAddress)
{
    WirelessRig rig;
    rig.module.Stop(); // no box yet: the announcer keeps announcing
    UdpPeer listener; // stands where the box listens
    WirelessLink::Options options;
    options.tcpPort = 0;
    options.announcePort = listener.port();
    options.announcePeriodMs = kFastAnnounceMs;
    options.restartPauseMs = 10;
    // Replacing the pointer destroys the rig's link and builds one that announces to the listener
    // instead of the stopped module.
    rig.wireless = std::make_unique<WirelessLink>(rig.facade, rig.addresses, options);
    rig.wireless->StartWireless();
    // The first announcement arrives while the PC still has its first address.
    ASSERT_TRUE(listener.Receive().has_value());

    // The link is expected to notice the change by itself and restart on 127.0.0.2.
    rig.addresses.Set(LocalAddress {"127.0.0.2", "127.255.255.255"});
    // Announcements still carrying the old address are read and skipped until one of full size
    // carries the new address text starting at byte 4.
    ASSERT_TRUE(WaitUntil([&] {
        const auto d = listener.Receive(100ms);
        return d && d->bytes.size() == kAnnouncementSize
            && std::string(reinterpret_cast<const char*>(&d->bytes[4])) == "127.0.0.2";
    }));
    // The server itself moved to the new address and is running again.
    EXPECT_EQ(rig.wireless->Server().LocalAddressText(), "127.0.0.2");
    EXPECT_TRUE(rig.wireless->Server().IsServerStarted());
}

TEST(WirelessLink, NoAddressMeansNoServerAndNoAnnouncement)
{
    WirelessRig rig;
    // With no local address, StartWireless starts neither the server nor the announcer.
    rig.addresses.Set(std::nullopt);
    rig.wireless->StartWireless();
    EXPECT_FALSE(rig.wireless->Server().IsServerStarted());
    EXPECT_FALSE(rig.wireless->Announcer().IsRunning());
}

TEST(WirelessLink, TheSenderCoalescesABurstOfChanges)
{
    WirelessRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.box->ClearLog();
    for (int v = 0; v < 200; ++v)
        rig.model.SetParam(epi_Musicvolume, static_cast<uint16_t>(v % 80 + 1));
    rig.model.SetParam(epi_Micvolume, 77);
    // The final value: 199 % 80 + 1 = 39 + 1 = 40.
    const uint16_t last = 199 % 80 + 1;
    EXPECT_TRUE(WaitUntil([&] {
        const ParamBlock working = rig.box->State().working;
        // Both the last music volume and the later mic change must reach the box's working block.
        return GetParam(epi_Musicvolume, working) == last && GetParam(epi_Micvolume, working) == 77;
    }));
    // Fewer than 100 set requests for 201 changes shows that queued changes were merged.
    EXPECT_LT(rig.box->CountRequests(CMD_SET_PARAMS), 100);
}

TEST(WirelessLink, AWorkerRunsOneTaskAndAStoppedTaskPostsNothing)
{
    WirelessRig rig;
    ASSERT_TRUE(rig.Connect());
    // The box takes its time over a recall; a second start meanwhile is refused.
    rig.box->AddFault({boxsim::FaultKind::DelayReply, CMD_RECALL_MODE, 1, boxsim::kAlways, 20000});
    auto worker = rig.wireless->MakeWorker();
    worker->index = 1;
    const int before = rig.sink.Count(UM_RECALL_MODE_RESULT);
    ASSERT_TRUE(worker->Start(&rig.sink, WORK_RECALL_MODE));
    // A running worker refuses a second start, even for a different task.
    EXPECT_FALSE(worker->Start(&rig.sink, WORK_READ_MODE_NAMES));
    // Waiting until the box has the request means Stop interrupts a request already sent, not one
    // still queued.
    ASSERT_TRUE(WaitUntil([&] { return rig.box->CountRequests(CMD_RECALL_MODE) >= 1; }));

    // Stopping interrupts the request in progress instead of waiting out the box.
    const auto t0 = std::chrono::steady_clock::now();
    worker->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 10s); // long before the box would answer
    EXPECT_FALSE(worker->IsRunning());
    // A stopped task posts no result, and the refused task never ran, so it posts none either.
    EXPECT_EQ(rig.sink.Count(UM_RECALL_MODE_RESULT), before);
    EXPECT_EQ(rig.sink.Count(UM_MODE_NAMES_RESULT), 0);
}

TEST(WirelessLink, AJobRunsOnTheWorkerThreadAndStopCancelsTheRequestItWaitsIn)
{
    WirelessRig rig;
    // Set before connecting so the value read later comes from the box.
    rig.box->Edit([](boxsim::SimBoxState& s) { s.wifiState = 4; });
    ASSERT_TRUE(rig.Connect());

    auto worker = rig.wireless->MakeWorker();
    // Carries the id of the thread the job ran on and the value it read.
    std::promise<std::pair<std::thread::id, uint8_t>> read;
    ASSERT_TRUE(worker->StartJob([&] {
        read.set_value({std::this_thread::get_id(), rig.facade.ReadWifiState()});
    }));
    auto readDone = read.get_future();
    ASSERT_EQ(readDone.wait_for(20s), std::future_status::ready);
    const auto [thread, state] = readDone.get();
    // The job ran on the worker's own thread, not on the calling thread.
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(state, 4);
    // Stopping after the first job finishes lets the same worker accept the next one.
    worker->Stop();

    rig.box->AddFault({boxsim::FaultKind::DelayReply, CMD_RECALL_MODE, 1, boxsim::kAlways, 20000});
    std::promise<LinkResult> recall;
    ASSERT_TRUE(worker->StartJob([&] { recall.set_value(rig.facade.RecallMode(1)); }));
    EXPECT_FALSE(worker->StartJob([] {})) << "one job at a time";
    // Starting a task is refused as well while a job runs.
    EXPECT_FALSE(worker->Start(&rig.sink, WORK_READ_MODE_NAMES));
    ASSERT_TRUE(WaitUntil([&] { return rig.box->CountRequests(CMD_RECALL_MODE) >= 1; }));
    const auto t0 = std::chrono::steady_clock::now();
    worker->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 10s); // long before the box would answer
    auto recallDone = recall.get_future();
    // Ready at once: Stop returned only after the job had set its value.
    ASSERT_EQ(recallDone.wait_for(0s), std::future_status::ready);
    // The interrupted request makes RecallMode return Cancelled instead of waiting out the delayed
    // box.
    EXPECT_EQ(recallDone.get(), LinkStatus::Cancelled);
    EXPECT_EQ(rig.sink.Count(UM_RECALL_MODE_RESULT), 0) << "a job posts nothing itself";
}
