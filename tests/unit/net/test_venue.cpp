// The venue end to end on loopback: a VenueServer on 127.0.0.1 against a SimVenue whose boxes
// connect from 127.0.0.2, 127.0.0.3, ... after the server's announcement; each session's real link
// facade talks to its own box only.
#include "TempDir.h"
#include "VenueFixtures.h"
#include "common/NetWork/VenueRoomTransport.h"
#include "common/NetWork/VenueServer.h"
#include "link/LinkRig.h"
#include "sim/SimVenue.h"
#include "venue/RoomActions.h"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <thread>

using linktest::RecordingSink;
using linktest::WaitUntil;
using namespace std::chrono_literals;

namespace {

constexpr int kFastAnnounceMs = 30;

boxsim::SimWifiModule::Options DiscoverOptions()
{
    boxsim::SimWifiModule::Options options;
    options.discover = true;
    options.udpPort = 0; // a free port, shared by the venue's modules; the announcer is pointed at it
    options.retryDelayMs = 20;
    return options;
}

std::chrono::steady_clock::time_point In(std::chrono::milliseconds ms)
{
    return std::chrono::steady_clock::now() + ms;
}

// A venue of `count` simulated boxes, each holding its own music volume (10 + its index), and the
// PC's venue server they found by its announcement.
struct VenueRig
{
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    boxsim::SimVenue boxes;
    std::unique_ptr<VenueServer> server;

    explicit VenueRig(int count, size_t maxBoxes = 64)
        : boxes(count, DiscoverOptions())
    {
        for (size_t i = 0; i < boxes.Size(); ++i)
            boxes.Box(i)->Edit([&](boxsim::SimBoxState& s) {
                StoreParam(epi_Musicvolume, static_cast<uint16_t>(10 + i), s.working);
                StoreParam(epi_Musicvolume, static_cast<uint16_t>(10 + i), s.sing);
            });
        EXPECT_TRUE(boxes.Start());
        VenueServer::Options options = venuefixtures::LoopbackServerOptions(boxes.UdpPort());
        options.announcePeriodMs = kFastAnnounceMs;
        options.maxBoxes = maxBoxes;
        server = std::make_unique<VenueServer>(addresses, options);
        EXPECT_TRUE(server->Start());
    }
    ~VenueRig()
    {
        server.reset();
        boxes.Stop();
    }

    bool AllConnected() { return server->WaitForBoxes(boxes.Size(), In(10s)); }

    std::shared_ptr<VenueSession> SessionOf(size_t box) { return server->Find(boxes.Address(box)); }
};

} // namespace

TEST(SimVenue, AddressesAndStateFilesAreNumberedAndBounded)
{
    EXPECT_EQ(boxsim::VenueBoxAddress(0), "127.0.0.2");
    EXPECT_EQ(boxsim::VenueBoxAddress(252), "127.0.0.254");
    EXPECT_EQ(boxsim::VenueBoxAddress(253), std::nullopt);
    EXPECT_EQ(boxsim::VenueBoxAddress(-1), std::nullopt);
    EXPECT_EQ(boxsim::VenueStateFile("rooms.state", 0), "rooms.state.1");
    EXPECT_EQ(boxsim::VenueStateFile("", 0), "");
    for (const int count : {0, -3, boxsim::kMaxVenueBoxes + 1}) {
        boxsim::SimVenue venue(count, DiscoverOptions());
        EXPECT_EQ(venue.Size(), 0u) << count;
        EXPECT_FALSE(venue.Start()) << count;
    }
}

TEST(SimVenue, EveryBoxKeepsItsOwnStateFile)
{
    TempDir dir;
    const std::string base = (dir.path() / "venue.state").string();
    {
        boxsim::SimVenue venue(3, DiscoverOptions());
        EXPECT_EQ(venue.LoadStates(base), (std::vector<size_t> {0, 1, 2})); // none there yet
        for (size_t i = 0; i < venue.Size(); ++i)
            venue.Box(i)->Edit(
                [&](boxsim::SimBoxState& s) { s.slots[0].name[0] = static_cast<char>('A' + i); });
        ASSERT_TRUE(venue.SaveStates(base));
    }
    boxsim::SimVenue again(3, DiscoverOptions());
    EXPECT_TRUE(again.LoadStates(base).empty());
    for (size_t i = 0; i < again.Size(); ++i) {
        EXPECT_TRUE(std::filesystem::exists(base + "." + std::to_string(i + 1)));
        EXPECT_EQ(again.Box(i)->State().slots[0].name[0], static_cast<char>('A' + i));
    }
}

TEST(Venue, EveryBoxIsItsOwnSessionFromItsOwnAddress)
{
    VenueRig rig(3);
    ASSERT_TRUE(rig.AllConnected());
    std::set<std::string> addresses;
    for (const auto& session : rig.server->Sessions())
        addresses.insert(session->Address());
    EXPECT_EQ(addresses, (std::set<std::string> {"127.0.0.2", "127.0.0.3", "127.0.0.4"}));
    for (size_t i = 0; i < rig.boxes.Size(); ++i) {
        auto session = rig.SessionOf(i);
        ASSERT_NE(session, nullptr);
        ASSERT_TRUE(session->Facade().OpenLink());
        ASSERT_TRUE(session->Facade().ReadAll());
        EXPECT_EQ(session->Model().GetParam(epi_Musicvolume), 10 + i);
        EXPECT_EQ(session->Model().SingImage(), rig.boxes.Box(i)->State().sing);
    }
    // Unlike the one-box link, the venue keeps announcing for boxes switched on later.
    EXPECT_TRUE(rig.server->Announcer().IsRunning());
}

TEST(Venue, InterleavedRepliesNeverCrossSessions)
{
    VenueRig rig(3);
    ASSERT_TRUE(rig.AllConnected());
    // The boxes answer at different speeds, so their replies arrive interleaved: box 0 late, box 1
    // a little late, box 2 at once.
    rig.boxes.Box(0)->AddFault({boxsim::FaultKind::DelayReply, 0, 1, boxsim::kAlways, 7});
    rig.boxes.Box(1)->AddFault({boxsim::FaultKind::DelayReply, 0, 1, boxsim::kAlways, 3});
    std::vector<std::future<bool>> runs;
    for (size_t i = 0; i < rig.boxes.Size(); ++i) {
        runs.push_back(std::async(std::launch::async, [&rig, i] {
            auto session = rig.SessionOf(i);
            LinkFacade& facade = session->Facade();
            if (!facade.OpenLink())
                return false;
            for (int round = 0; round < 3; ++round) {
                // Each session writes values only it uses, and reads everything back.
                const auto value = static_cast<uint16_t>(40 + 10 * i + round);
                session->Model().SetParamDeferred(epi_Micvolume, value);
                if (!facade.Sender().Flush() || !facade.ReadAll())
                    return false;
                if (session->Model().GetParam(epi_Micvolume) != value
                    || session->Model().GetParam(epi_Musicvolume) != 10 + i)
                    return false;
            }
            return true;
        }));
    }
    for (size_t i = 0; i < runs.size(); ++i)
        EXPECT_TRUE(runs[i].get()) << "box " << i;
    for (size_t i = 0; i < rig.boxes.Size(); ++i) {
        const auto& box = *rig.boxes.Box(i);
        EXPECT_EQ(GetParam(epi_Micvolume, box.State().working), 40 + 10 * i + 2);
        // Every box was asked exactly what its own session asked: one link, three writes.
        EXPECT_EQ(box.CountRequests(CMD_SET_PARAMS), 3) << "box " << i;
        EXPECT_EQ(box.CountRequests(CMD_LINK), 1) << "box " << i;
    }
}

struct VanishCase
{
    const char* name;
    bool closeConnection; // the box's connection ends (else the box just stops answering)
    LinkStatus expected;
};

class VenueVanish : public testing::TestWithParam<VanishCase>
{
};

TEST_P(VenueVanish, ABoxThatGoesMidRequestFailsAloneAndTheOthersFinish)
{
    const VanishCase& c = GetParam();
    VenueRig rig(2);
    ASSERT_TRUE(rig.AllConnected());
    auto gone = rig.SessionOf(0);
    auto staying = rig.SessionOf(1);
    ASSERT_TRUE(gone->Facade().OpenLink());
    ASSERT_TRUE(staying->Facade().OpenLink());
    gone->Facade().SetReplyWaitCapMs(300); // a silent box fails after its attempts, not 3 x 2 s
    if (c.closeConnection)
        rig.boxes.Module(0).SetFaults({false, 1}); // closes on the next request, before any reply
    else
        rig.boxes.Box(0)->AddFault({boxsim::FaultKind::StopAnswering, 0, 1, 1, 0});
    // The staying box is slow enough that the other one goes while its read runs.
    rig.boxes.Box(1)->AddFault({boxsim::FaultKind::DelayReply, 0, 1, boxsim::kAlways, 2});

    auto staysRead = std::async(std::launch::async, [&] { return staying->Facade().ReadAll(); });
    const LinkResult goneRead = gone->Facade().ReadAll();
    EXPECT_EQ(goneRead, c.expected);
    EXPECT_TRUE(staysRead.get());
    EXPECT_EQ(staying->Model().GetParam(epi_Musicvolume), 11);
}

INSTANTIATE_TEST_SUITE_P(Venue, VenueVanish,
    testing::Values(VanishCase {"ConnectionCloses", true, LinkStatus::LinkClosed},
        VanishCase {"BoxFallsSilent", false, LinkStatus::Timeout}),
    [](const testing::TestParamInfo<VanishCase>& param) { return std::string(param.param.name); });

TEST(Venue, ABoxThatReconnectsFromItsAddressTakesItsSessionBack)
{
    VenueRig rig(2);
    ASSERT_TRUE(rig.AllConnected());
    auto before = rig.SessionOf(0);
    ASSERT_TRUE(before->Facade().OpenLink());
    EXPECT_EQ(before->Connections(), 1);

    // The box closes its connection on its next request, and finds the server again.
    rig.boxes.Module(0).SetFaults({false, 1});
    EXPECT_EQ(before->Facade().ReadAll(), LinkStatus::LinkClosed);
    rig.boxes.Module(0).SetFaults({});
    ASSERT_TRUE(WaitUntil([&] { return before->Connections() == 2 && before->IsUp(); }, 10s));

    EXPECT_EQ(rig.SessionOf(0), before);
    EXPECT_EQ(rig.server->Sessions().size(), 2u);
    EXPECT_FALSE(before->Facade().IsLinkOpen()); // the new connection opens its own link
    ASSERT_TRUE(before->Facade().OpenLink());
    ASSERT_TRUE(before->Facade().ReadAll());
    EXPECT_EQ(before->Model().GetParam(epi_Musicvolume), 10);
}

TEST(Venue, ABoxSwitchedOnLaterJoins)
{
    VenueRig rig(2);
    ASSERT_TRUE(rig.AllConnected());
    auto options = DiscoverOptions();
    options.udpPort = rig.boxes.UdpPort();
    options.sourceAddress = "127.0.0.40";
    boxsim::SimWifiModule late(std::make_shared<boxsim::SimBox>(), options);
    ASSERT_TRUE(late.Start());
    auto session = rig.server->WaitForBox("127.0.0.40", In(10s));
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->Facade().OpenLink());
    EXPECT_EQ(rig.server->ConnectedCount(), 3u);
    late.Stop();
}

TEST(Venue, AddressesAreCheckedBeforeUse)
{
    VenueRig rig(1);
    ASSERT_TRUE(rig.AllConnected());
    ASSERT_NE(rig.server->Find("127.0.0.2"), nullptr);
    for (const char* bad : {"", "127.0.0", "127.0.0.2 ", "127.0.0.256", "box-2", "127.0.0.2:8086", "::1"}) {
        EXPECT_EQ(rig.server->Find(bad), nullptr) << bad;
        // A malformed address is not waited for.
        EXPECT_EQ(rig.server->WaitForBox(bad, In(1h)), nullptr) << bad;
    }
    EXPECT_EQ(rig.server->WaitForBox("127.0.0.9", In(50ms)), nullptr); // well formed, but no box there
}

TEST(Venue, BoxesBeyondTheLimitAreRefused)
{
    VenueRig rig(3, 2);
    ASSERT_TRUE(rig.server->WaitForBoxes(2, In(10s)));
    // The third box is refused every time it tries; the two sessions stay.
    ASSERT_TRUE(WaitUntil(
        [&] {
            int tries = 0;
            for (size_t i = 0; i < rig.boxes.Size(); ++i)
                tries += rig.boxes.Module(i).ConnectionCount();
            return tries >= 4;
        },
        10s));
    EXPECT_EQ(rig.server->Sessions().size(), 2u);
    EXPECT_EQ(rig.server->ConnectedCount(), 2u);
}

// The main window's own link to one room: a facade over a model of its own with the room's
// transport in its wireless place, as the window holds it while it tunes the room.
struct WindowLink
{
    explicit WindowLink(std::shared_ptr<VenueSession> session)
        : room(std::move(session))
    {
        facade.SetLinkSettleMs(0);
        facade.SetWindowSink(&sink);
        facade.SetTransport(LinkKind::Wireless, &room);
        facade.SetLinkKind(LinkKind::Wireless);
    }
    ~WindowLink() { facade.SetTransport(LinkKind::Wireless, nullptr); }

    ParamModel model;
    LinkFacade facade {model};
    RecordingSink sink;
    VenueRoomTransport room;
};

TEST(VenueRoom, TheWindowsLinkReadsAndWritesItsRoomsBoxOnly)
{
    VenueRig rig(3);
    ASSERT_TRUE(rig.AllConnected());
    const std::vector<boxsim::SimBoxState> before
        = {rig.boxes.Box(0)->State(), rig.boxes.Box(1)->State(), rig.boxes.Box(2)->State()};
    WindowLink window(rig.SessionOf(1));
    ASSERT_TRUE(window.facade.OpenLink());
    ASSERT_TRUE(window.facade.ReadAll());
    EXPECT_EQ(window.model.GetParam(epi_Musicvolume), 11);
    window.model.SetParamDeferred(epi_Micvolume, 33);
    ASSERT_TRUE(window.facade.Sender().Flush());
    EXPECT_EQ(GetParam(epi_Micvolume, rig.boxes.Box(1)->State().working), 33);
    for (const size_t other : {size_t {0}, size_t {2}}) {
        const boxsim::SimBoxState now = rig.boxes.Box(other)->State();
        EXPECT_EQ(now.working.bytes, before[other].working.bytes) << other;
        EXPECT_EQ(now.sing.bytes, before[other].sing.bytes) << other;
        EXPECT_EQ(now.disco.bytes, before[other].disco.bytes) << other;
    }
    // The session's own model is its own: the window's edit is not in it until it reads the box.
    EXPECT_NE(rig.SessionOf(1)->Model().GetParam(epi_Micvolume), 33);
}

TEST(VenueRoom, TheSessionsFacadeAndTheWindowsTakeTurnsWithTheBox)
{
    VenueRig rig(1);
    ASSERT_TRUE(rig.AllConnected());
    // The box answers slowly, so the two links' exchanges overlap in time.
    rig.boxes.Box(0)->AddFault({boxsim::FaultKind::DelayReply, 0, 1, boxsim::kAlways, 2});
    auto session = rig.SessionOf(0);
    WindowLink window(session);
    ASSERT_TRUE(session->Facade().OpenLink());
    ASSERT_TRUE(window.facade.OpenLink());
    auto readings = std::async(std::launch::async, [&] {
        for (int round = 0; round < 3; ++round) {
            if (!session->Facade().ReadAll())
                return false;
        }
        return true;
    });
    bool written = true;
    for (int round = 0; round < 20 && written; ++round) {
        window.model.SetParamDeferred(epi_Micvolume, static_cast<uint16_t>(20 + round));
        written = static_cast<bool>(window.facade.Sender().Flush());
    }
    EXPECT_TRUE(written);
    EXPECT_TRUE(readings.get());
    EXPECT_EQ(GetParam(epi_Micvolume, rig.boxes.Box(0)->State().working), 39);
}

// The window closing its link to a room closes the box's one link: the Rooms window's next reading
// of that room opens it again instead of talking to a box whose link is closed.
TEST(VenueRoom, TheWindowClosingItsLinkMakesTheSessionOpenItAgain)
{
    VenueRig rig(1);
    ASSERT_TRUE(rig.AllConnected());
    auto session = rig.SessionOf(0);
    WindowLink window(session);
    ASSERT_TRUE(session->Facade().OpenLink());
    ASSERT_TRUE(window.facade.OpenLink());
    ASSERT_TRUE(window.facade.CloseLink());
    EXPECT_FALSE(rig.boxes.Box(0)->State().linkOpen);
    EXPECT_FALSE(session->Facade().IsLinkOpen());
    const vlxvenue::RoomReading reading = vlxvenue::ReadRoom(*session);
    EXPECT_TRUE(reading.ok) << reading.error;
    EXPECT_TRUE(rig.boxes.Box(0)->State().linkOpen);
}

TEST(VenueRoom, CancellingTheWindowsExchangeLeavesTheSessionsAlone)
{
    VenueRig rig(1);
    ASSERT_TRUE(rig.AllConnected());
    auto session = rig.SessionOf(0);
    WindowLink window(session);
    // The box is slow to open the link: the session's exchange holds the box's turn meanwhile.
    rig.boxes.Box(0)->AddFault({boxsim::FaultKind::DelayReply, CMD_LINK, 1, boxsim::kAlways, 800});
    rig.boxes.Box(0)->ClearLog();
    auto opening = std::async(std::launch::async, [&] { return session->Facade().OpenLink(); });
    ASSERT_TRUE(WaitUntil([&] { return rig.boxes.Box(0)->CountRequests(CMD_LINK) == 1; }));
    ExchangeCancel cancel;
    auto windowOpening = std::async(std::launch::async, [&] {
        const ExchangeCancelScope scope(cancel);
        return window.facade.OpenLink();
    });
    window.facade.CancelExchanges(cancel);
    EXPECT_EQ(windowOpening.get().Status(), LinkStatus::Cancelled);
    EXPECT_TRUE(opening.get()); // the session's exchange went on
    // The window's request never reached the box.
    EXPECT_EQ(rig.boxes.Box(0)->CountRequests(CMD_LINK), 1);
}

TEST(VenueRoom, TheWindowsLinkHearsTheBoxOnceTheSessionHasAnswered)
{
    VenueRig rig(1);
    ASSERT_TRUE(rig.AllConnected());
    auto session = rig.SessionOf(0);
    ASSERT_TRUE(session->Facade().OpenLink());
    WindowLink window(session);
    ASSERT_TRUE(window.facade.OpenLink());
    rig.boxes.Box(0)->ClearLog();
    rig.boxes.Box(0)->SendPushData({1, 2, 3});
    ASSERT_TRUE(WaitUntil([&] { return window.sink.Count(UM_UI_UPDATE) == 1; }));
    rig.boxes.Box(0)->SendLinkState(1);
    ASSERT_TRUE(WaitUntil([&] { return window.sink.Count(UM_LINK_STATE) == 1; }));
    // A last push: its acknowledgement comes after every answer to the frames before it on the
    // box's one connection.
    rig.boxes.Box(0)->SendPushData({9});
    ASSERT_TRUE(WaitUntil([&] { return rig.boxes.Box(0)->CountRequests(PUSH_DATA_ACK) >= 2; }));
    ASSERT_TRUE(WaitUntil([&] { return window.sink.Count(UM_UI_UPDATE) == 2; }));
    // One answer to each reached the box: the session's; the window's went nowhere.
    EXPECT_EQ(rig.boxes.Box(0)->CountRequests(PUSH_DATA_ACK), 2);
    EXPECT_EQ(rig.boxes.Box(0)->CountRequests(CMD_STATE_ACK), 1);

    // Unplugged, the window's link hears nothing more.
    window.facade.SetTransport(LinkKind::Wireless, nullptr);
    window.sink.Clear();
    rig.boxes.Box(0)->SendPushData({4});
    ASSERT_TRUE(WaitUntil([&] { return rig.boxes.Box(0)->CountRequests(PUSH_DATA_ACK) == 3; }));
    EXPECT_EQ(window.sink.Count(UM_UI_UPDATE), 0);
}

TEST(VenueRoom, TheBoxGoingIsToldToTheWindowsLink)
{
    VenueRig rig(2);
    ASSERT_TRUE(rig.AllConnected());
    WindowLink window(rig.SessionOf(0));
    ASSERT_TRUE(window.facade.OpenLink());
    rig.boxes.Module(0).Stop();
    ASSERT_TRUE(WaitUntil([&] { return window.sink.Count(UM_LINK_STATE) == 1; }));
    EXPECT_FALSE(window.facade.IsLinkOpen());
    EXPECT_EQ(window.facade.ReadAll().Status(), LinkStatus::LinkClosed);
    // The other room goes on.
    EXPECT_TRUE(rig.SessionOf(1)->Facade().OpenLink());
}

// The box keeps state between the frames of a block transfer (which scene its block reads serve,
// the chunks of a write so far): a transfer of one link is never broken by the other's exchanges.
namespace {

// Runs `session` and `window` side by side, `rounds` times each; true when every run held.
bool SideBySide(int rounds, const std::function<bool()>& session, const std::function<bool()>& window)
{
    auto repeat = [rounds](const std::function<bool()>& run) {
        for (int round = 0; round < rounds; ++round)
            if (!run())
                return false;
        return true;
    };
    auto sessions = std::async(std::launch::async, repeat, session);
    const bool windows = repeat(window);
    return sessions.get() && windows;
}

// A block of `value` in every byte, as a write sends it.
ParamBlock Filled(uint8_t value)
{
    ParamBlock block;
    block.bytes.fill(value);
    return block;
}

// The command of every request the box received, in order.
std::vector<uint8_t> RequestCommands(const boxsim::SimBox& box)
{
    std::vector<uint8_t> commands;
    for (const boxsim::LogEntry& entry : box.Log())
        if (entry.direction == boxsim::LogEntry::In)
            commands.push_back(entry.frame[kFrameCmd]);
    return commands;
}

// One block transfer of a link: true when it went through (and a read found each scene's own
// block: Sing's music volume 10, Disco's 77).
struct BlockTransfer
{
    const char* name;
    bool (*run)(LinkFacade& facade, uint8_t fill);
};

void PrintTo(const BlockTransfer& transfer, std::ostream* out)
{
    *out << transfer.name;
}

bool ReadsBothScenes(LinkFacade& facade, uint8_t)
{
    ParamBlock sing;
    ParamBlock disco;
    bool haveDisco = false;
    bool singActive = true;
    return facade.ReadScenes(sing, disco, haveDisco, singActive) && haveDisco
        && GetParam(epi_Musicvolume, sing) == 10 && GetParam(epi_Musicvolume, disco) == 77;
}

bool WritesBothScenes(LinkFacade& facade, uint8_t fill)
{
    const ParamBlock block = Filled(fill);
    return static_cast<bool>(facade.WriteBlocks(block, block, block, kWorkingBlockSlot, kPcModeWriteNotify));
}

} // namespace

class VenueRoomTransfers : public testing::TestWithParam<BlockTransfer>
{
};

TEST_P(VenueRoomTransfers, TheTwoLinksTransfersNeverInterleave)
{
    const BlockTransfer transfer = GetParam();
    VenueRig rig(1);
    ASSERT_TRUE(rig.AllConnected());
    boxsim::SimBox& box = *rig.boxes.Box(0);
    box.Edit([](boxsim::SimBoxState& s) { StoreParam(epi_Musicvolume, 77, s.disco); });
    auto session = rig.SessionOf(0);
    WindowLink window(session);
    ASSERT_TRUE(session->Facade().OpenLink());
    ASSERT_TRUE(window.facade.OpenLink());
    // What the box hears of one transfer, alone.
    box.ClearLog();
    ASSERT_TRUE(transfer.run(window.facade, 0x42));
    const std::vector<uint8_t> one = RequestCommands(box);

    // Both links at once, against a box that answers slowly.
    box.AddFault({boxsim::FaultKind::DelayReply, 0, 1, boxsim::kAlways, 1});
    box.ClearLog();
    constexpr int kRounds = 6;
    EXPECT_TRUE(SideBySide(
        kRounds, [&] { return transfer.run(session->Facade(), 0x21); },
        [&] { return transfer.run(window.facade, 0x42); }));
    // The box heard every transfer whole, one after the other.
    std::vector<uint8_t> whole;
    for (int run = 0; run < 2 * kRounds; ++run)
        whole.insert(whole.end(), one.begin(), one.end());
    EXPECT_EQ(RequestCommands(box), whole);
}

INSTANTIATE_TEST_SUITE_P(VenueRoom, VenueRoomTransfers,
    testing::Values(BlockTransfer {"read", ReadsBothScenes}, BlockTransfer {"write", WritesBothScenes}),
    [](const testing::TestParamInfo<BlockTransfer>& param) { return std::string(param.param.name); });
