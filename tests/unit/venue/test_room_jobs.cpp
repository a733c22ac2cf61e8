// One action on many rooms against a venue of simulated boxes on loopback: the pre-check, the
// bounded parallel run, a refusing box and a box that goes during the run, cancel and retry, and
// the room reading of the rooms table.
#include "TempDir.h"
#include "VenueFixtures.h"
#include "compare/SnapshotStore.h"
#include "link/LinkRig.h"
#include "model/ParamCatalogue.h"
#include "sim/SimVenue.h"
#include "venue/RoomActions.h"
#include "venue/RoomJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

using namespace std::chrono_literals;
using vlxvenue::RoomRunState;
using vlxvenue::RunCounts;

namespace {

std::chrono::steady_clock::time_point In(std::chrono::milliseconds ms)
{
    // Deadline helper for the Wait calls, measured on the steady clock.
    return std::chrono::steady_clock::now() + ms;
}

struct RoomsRig
{
    // All boxes answer on loopback, and broadcasts go to the loopback broadcast address.
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    boxsim::SimVenue boxes;
    std::unique_ptr<VenueServer> server;

    explicit RoomsRig(int count)
        : boxes(count, venuefixtures::LoopbackBoxOptions())
    {
        EXPECT_TRUE(boxes.Start());
        VenueServer::Options options = venuefixtures::LoopbackServerOptions(boxes.UdpPort());
        options.announcePeriodMs = 30;
        options.replyWaitCapMs = 2000;
        server = std::make_unique<VenueServer>(addresses, options);
        EXPECT_TRUE(server->Start());
        // Waits up to 20 s until the server has found every simulated box.
        EXPECT_TRUE(server->WaitForBoxes(boxes.Size(), In(20s)));
    }
    ~RoomsRig()
    {
        // The server is destroyed before the boxes stop, the reverse of construction order.
        server.reset();
        boxes.Stop();
    }

    std::vector<std::string> Addresses() const
    {
        std::vector<std::string> all;
        // Addresses are listed in box index order, and the tests compare the runner's rooms
        // against that same order.
        for (size_t i = 0; i < boxes.Size(); ++i)
            all.push_back(boxes.Address(i));
        return all;
    }
};

} // namespace

TEST(RoomJobs, LoadOnTenRoomsWithOneRefusingAndOneVanishing)
{
    RoomsRig rig(10);
    constexpr size_t kRefusing = 3;
    constexpr size_t kVanishing = 7;
    // Box 3 refuses the write-begin command, so its load fails until ClearFaults lifts the fault.
    rig.boxes.Box(kRefusing)->AddFault({boxsim::FaultKind::Refuse, CMD_WRITE_BEGIN, 1, boxsim::kAlways, 0});
    const PcModeData preset = venuefixtures::Preset();
    const vlxvenue::RoomAction load = vlxvenue::LoadPcModeAction(preset);
    vlxvenue::RoomActionRunner runner(*rig.server);
    std::mutex mutex;
    std::vector<std::vector<RoomRunState>> seen(rig.boxes.Size());
    std::atomic<int> finished {0};
    // The first callback receives each state of a room by index and may be called from several
    // threads, so seen is guarded by mutex. The second callback counts finished runs.
    runner.SetObserver(
        [&](size_t index, const vlxvenue::RoomRun& room) {
            std::lock_guard lock(mutex);
            seen.at(index).push_back(room.state);
        },
        [&] { ++finished; });
    // The vanishing box goes as its turn comes, while the others run.
    ASSERT_TRUE(runner.Start(rig.Addresses(), [&](VenueSession& session) {
        // The box's module stops only when its own action begins, so the room passed the pre-check
        // and is lost during the run.
        if (session.Address() == rig.boxes.Address(kVanishing))
            rig.boxes.Module(kVanishing).Stop();
        return load(session);
    }));
    ASSERT_TRUE(runner.WaitUntilFinished(In(60s)));
    EXPECT_FALSE(runner.IsRunning());
    // The finish callback is waited for separately, and it must have been called exactly once.
    EXPECT_TRUE(testwait::WaitUntil([&] { return finished.load() == 1; }));
    const RunCounts counts = runner.Counts();
    EXPECT_EQ(counts.done, 8u);
    EXPECT_EQ(counts.failed, 1u);
    // The vanished box ends as offline or timed out, and the test fixes only the sum of the two.
    EXPECT_EQ(counts.offline + counts.timedOut, 1u);
    const std::vector<vlxvenue::RoomRun> rooms = runner.Rooms();
    ASSERT_EQ(rooms.size(), 10u);
    for (size_t i = 0; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i].address, rig.boxes.Address(i));
        std::lock_guard lock(mutex);
        // Every room was seen waiting, then in progress, then settled.
        ASSERT_EQ(seen[i].size(), 3u) << i;
        EXPECT_EQ(seen[i][0], RoomRunState::Waiting);
        EXPECT_EQ(seen[i][1], RoomRunState::InProgress);
        EXPECT_EQ(seen[i][2], rooms[i].state);
        if (i == kRefusing) {
            EXPECT_EQ(rooms[i].state, RoomRunState::Failed);
            EXPECT_NE(rooms[i].reason.find("refused"), std::string::npos) << rooms[i].reason;
            EXPECT_FALSE(venuefixtures::Holds(rig.boxes.Box(i)->State(), preset));
        } else if (i != kVanishing) {
            EXPECT_EQ(rooms[i].state, RoomRunState::Done) << i << " " << rooms[i].reason;
            EXPECT_TRUE(venuefixtures::Holds(rig.boxes.Box(i)->State(), preset)) << i;
        }
    }
    // Retry: the refusing box accepts now; the vanished one is not connected and not started.
    rig.boxes.Box(kRefusing)->ClearFaults();
    // RetryFailed reruns the rooms that did not end done: the refusing box now succeeds, and the
    // vanished one stays offline.
    ASSERT_TRUE(runner.RetryFailed());
    ASSERT_TRUE(runner.WaitUntilFinished(In(60s)));
    EXPECT_EQ(runner.Counts(), (RunCounts {.done = 9, .offline = 1}));
    EXPECT_TRUE(venuefixtures::Holds(rig.boxes.Box(kRefusing)->State(), preset));
    EXPECT_EQ(runner.Rooms()[kVanishing].reason, "not connected");
}

TEST(RoomJobs, OfflineRoomsAreNotStartedAndAtMostTheBoundRunAtOnce)
{
    RoomsRig rig(6);
    std::vector<std::string> chosen = rig.Addresses();
    // An address with no box behind it, placed at index 2 of the chosen list.
    chosen.insert(chosen.begin() + 2, "127.0.0.200"); // no box there
    std::atomic<int> running {0};
    std::atomic<int> most {0};
    std::mutex mutex;
    std::set<std::string> started;
    // The bound of 3 caps how many rooms run at once.
    vlxvenue::RoomActionRunner runner(*rig.server, 3);
    ASSERT_TRUE(runner.Start(chosen, [&](VenueSession& session) {
        // running counts the actions that are currently inside, and most is raised to the highest
        // value of running seen.
        const int now = ++running;
        int seen = most.load();
        // compare_exchange_weak reloads seen when it fails, so the loop stops once most already
        // holds now or more.
        while (now > seen && !most.compare_exchange_weak(seen, now)) { }
        {
            std::lock_guard lock(mutex);
            started.insert(session.Address());
        }
        vlxvenue::RoomOutcome outcome = vlxvenue::KeyLockAction(true)(session);
        --running;
        return outcome;
    }));
    EXPECT_FALSE(runner.Start(chosen, vlxvenue::KeyLockAction(false))) << "one run at a time";
    ASSERT_TRUE(runner.WaitUntilFinished(In(60s)));
    EXPECT_EQ(runner.Counts(), (RunCounts {.done = 6, .offline = 1}));
    // Index 2 is the address with no box. It ends Offline and is never passed to the action.
    EXPECT_EQ(runner.Rooms()[2].state, RoomRunState::Offline);
    EXPECT_EQ(started.count("127.0.0.200"), 0u);
    EXPECT_EQ(started.size(), 6u);
    EXPECT_LE(most.load(), 3);
    EXPECT_GE(most.load(), 1);
    // KeyLockAction(true) leaves auto key-lock mode nonzero on every box.
    for (size_t i = 0; i < rig.boxes.Size(); ++i)
        EXPECT_NE(GetParam(epi_SysAutoKeyLockMode, rig.boxes.Box(i)->State().working), 0) << i;
}

TEST(RoomJobs, CancelStopsWhatHasNotStarted)
{
    RoomsRig rig(4);
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    int calls = 0;
    vlxvenue::RoomGuards guards;
    // With a bound of 1 only box 0 starts, and its action blocks until release, so the other three
    // are still waiting when Cancel comes.
    vlxvenue::RoomActionRunner runner(*rig.server, 1);
    // Guarded holds a room in guards for as long as its action runs.
    ASSERT_TRUE(runner.Start(rig.Addresses(), guards.Guarded([&](VenueSession& session) {
        std::unique_lock lock(mutex);
        ++calls;
        changed.notify_all();
        // Waits up to 20 s for release, so a broken test cannot hang here.
        changed.wait_for(lock, 20s, [&] { return release; });
        lock.unlock();
        return vlxvenue::RecallModeAction(1)(session);
    })));
    {
        std::unique_lock lock(mutex);
        // Blocks until the first room's action has begun.
        ASSERT_TRUE(changed.wait_for(lock, 20s, [&] { return calls == 1; }));
    }
    // The room in progress is held: a reading of it waits for its turn; the other rooms are free.
    EXPECT_FALSE(guards.TryHold(rig.boxes.Address(0)).owns_lock());
    // The lock TryHold returns is a temporary released at the end of this statement, so room 1
    // stays free.
    EXPECT_TRUE(guards.TryHold(rig.boxes.Address(1)).owns_lock());
    runner.Cancel();
    // Cancel marks the three waiting rooms cancelled at once, while the room in progress keeps
    // running.
    EXPECT_EQ(runner.Counts(), (RunCounts {.inProgress = 1, .cancelled = 3}));
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    ASSERT_TRUE(runner.WaitUntilFinished(In(30s)));
    // Once released, the held room finishes as done, and no cancelled room ever ran its action.
    EXPECT_EQ(runner.Counts(), (RunCounts {.done = 1, .cancelled = 3}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rig.boxes.Box(0)->State().currentMode, 2); // slot 1 from 0, as the box numbers it from 1
}

TEST(RoomJobs, ReadingARoomAndKeepingItsSnapshot)
{
    RoomsRig rig(2);
    rig.boxes.Box(1)->Edit([](boxsim::SimBoxState& s) {
        // Music volume 21 is stored both in box 1's working block and in its Sing scene.
        StoreParam(epi_Musicvolume, 21, s.working);
        StoreParam(epi_Musicvolume, 21, s.sing);
    });
    const vlxvenue::RoomReading reading = vlxvenue::ReadRoom(*rig.server->Find(rig.boxes.Address(1)));
    ASSERT_TRUE(reading.ok) << reading.error;
    // The reading holds three volume rows, with the music volume first.
    ASSERT_EQ(reading.volumes.size(), 3u);
    EXPECT_EQ(reading.volumes[0].row, epi_Musicvolume);
    EXPECT_EQ(reading.volumes[0].value, 21);
    EXPECT_FALSE(reading.volumes[0].text.empty());
    EXPECT_TRUE(reading.singActive);
    EXPECT_FALSE(reading.keyLocked);
    EXPECT_GE(reading.modeSlot, 1);

    TempDir dir;
    vlxvenue::RoomActionRunner runner(*rig.server);
    ASSERT_TRUE(runner.Start(rig.Addresses(), vlxvenue::SnapshotAction(dir.path())));
    ASSERT_TRUE(runner.WaitUntilFinished(In(30s)));
    EXPECT_EQ(runner.Counts(), (RunCounts {.done = 2}));
    std::set<std::string> boxes;
    for (const vlxcompare::SnapshotInfo& info : vlxcompare::SnapshotStore(dir.path()).ListAll())
        boxes.insert(info.box.substr(0, info.box.find('|')));
    EXPECT_EQ(boxes, (std::set<std::string> {rig.boxes.Address(0), rig.boxes.Address(1)}));
}

// --- the volume limits on many rooms ------------------------------------------------------------------

namespace {

struct LimitsCase
{
    const char* name;
    uint16_t musicStart, musicLimit, musicVolume; // the box before
    vlxvenue::VolumeLimitValues values; // asked for
    uint16_t wantStart, wantLimit, wantVolume; // the box after
};

class VolumeLimitWrites : public testing::TestWithParam<LimitsCase>
{
};

} // namespace

TEST_P(VolumeLimitWrites, KeepEveryStartAtOrBelowItsLimitAtEveryStep)
{
    const LimitsCase& c = GetParam();
    // Starts from the factory block and sets the three music values of the case.
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_SysMusicStartVolume, c.musicStart, block);
    StoreParam(epi_SysMusicLimterVolume, c.musicLimit, block);
    StoreParam(epi_Musicvolume, c.musicVolume, block);
    // Each write is applied in the order given, and every start/limit pair is checked after it, so
    // no step may leave a start above its limit.
    for (const RowValue& write : vlxvenue::VolumeLimitWrites(c.values, block)) {
        StoreParam(write.index, write.value, block);
        // The volume-limit rows come in pairs, start then limit.
        for (int row = 0; row < kVolumeLimitRows; row += 2) {
            const int start = VolumeLimitRows()[static_cast<size_t>(row)].param;
            const int limit = VolumeLimitRows()[static_cast<size_t>(row + 1)].param;
            // ::GetParam names the free function, because unqualified GetParam inside a TEST_P
            // means the test parameter.
            EXPECT_LE(::GetParam(start, block), ::GetParam(limit, block)) << "after row " << write.index;
        }
    }
    EXPECT_EQ(::GetParam(epi_SysMusicStartVolume, block), c.wantStart);
    EXPECT_EQ(::GetParam(epi_SysMusicLimterVolume, block), c.wantLimit);
    EXPECT_EQ(::GetParam(epi_Musicvolume, block), c.wantVolume);
    // values[2], values[3] and values[5] are the mic start, mic limit and effect limit, and they
    // are written exactly as asked.
    EXPECT_EQ(::GetParam(epi_SysMicStartVolume, block), c.values[2]);
    EXPECT_EQ(::GetParam(epi_SysMicLimterVolume, block), c.values[3]);
    EXPECT_EQ(::GetParam(epi_SysEffLimterVolume, block), c.values[5]);
}

// In "LimitBelowTheOldStart" the asked start 35 lies over the limit 20, so the start ends at 20.
// Music volume 50 above a new limit of 25 is lowered to 25. A start of 50 over its own limit of 30
// stops at 30, while volume 5 stays.
INSTANTIATE_TEST_SUITE_P(Venue, VolumeLimitWrites,
    testing::Values(LimitsCase {"Raised", 10, 20, 15, {30, 40, 5, 10, 6, 12}, 30, 40, 15},
        LimitsCase {"LimitBelowTheOldStart", 30, 40, 15, {35, 20, 5, 10, 6, 12}, 20, 20, 15},
        LimitsCase {"VolumeAboveTheNewLimitLowered", 10, 60, 50, {10, 25, 5, 10, 6, 12}, 10, 25, 25},
        LimitsCase {"StartAboveItsOwnLimitStopsThere", 10, 20, 5, {50, 30, 5, 10, 6, 12}, 30, 30, 5}),
    [](const testing::TestParamInfo<LimitsCase>& which) { return std::string(which.param.name); });

TEST(RoomJobs, VolumeLimitsOnFourRoomsWithOneRefusing)
{
    RoomsRig rig(4);
    constexpr size_t kRefusing = 2;
    // Box 2 refuses the set-params command.
    rig.boxes.Box(kRefusing)->AddFault({boxsim::FaultKind::Refuse, CMD_SET_PARAMS, 1, boxsim::kAlways, 0});
    const boxsim::SimBoxState refusingBefore = rig.boxes.Box(kRefusing)->State();
    const vlxvenue::VolumeLimitValues values {12, 40, 14, 42, 16, 44};
    vlxvenue::RoomActionRunner runner(*rig.server);
    ASSERT_TRUE(runner.Start(rig.Addresses(), vlxvenue::VolumeLimitsAction(values)));
    ASSERT_TRUE(runner.WaitUntilFinished(In(60s)));
    EXPECT_EQ(runner.Counts(), (RunCounts {.done = 3, .failed = 1}));
    const std::vector<vlxvenue::RoomRun> rooms = runner.Rooms();
    for (size_t i = 0; i < rig.boxes.Size(); ++i) {
        const ParamBlock working = rig.boxes.Box(i)->State().working;
        if (i == kRefusing) {
            EXPECT_EQ(rooms[i].state, RoomRunState::Failed);
            EXPECT_EQ(rooms[i].step, "writing the volume limits");
            // The refused write leaves the box's working block byte for byte as it was before.
            EXPECT_EQ(working.bytes, refusingBefore.working.bytes);
            continue;
        }
        EXPECT_EQ(rooms[i].state, RoomRunState::Done) << i << " " << rooms[i].reason;
        // On the other boxes every volume-limit row holds the asked value, in the row order of
        // values.
        for (int row = 0; row < kVolumeLimitRows; ++row)
            EXPECT_EQ(GetParam(VolumeLimitRows()[static_cast<size_t>(row)].param, working),
                values[static_cast<size_t>(row)])
                << "box " << i << " row " << row;
    }
}

// A room is read again every two seconds, or less often when the venue would otherwise take more
// than eight readings a second.
TEST(RoomReadings, TheIntervalGrowsWithTheVenue)
{
    using std::chrono::milliseconds;
    struct Case
    {
        milliseconds wanted;
        size_t online;
        milliseconds expected;
    };
    // The interval is the wanted one or online × 125 ms (one eighth of a second per room),
    // whichever is longer. So 17 rooms give 2125 ms, 64 give 8000 ms, and 4 rooms with 50 ms
    // wanted give 500 ms.
    const Case cases[]
        = {{milliseconds(2000), 0, milliseconds(2000)}, {milliseconds(2000), 16, milliseconds(2000)},
            {milliseconds(2000), 17, milliseconds(2125)}, {milliseconds(2000), 64, milliseconds(8000)},
            {milliseconds(50), 4, milliseconds(500)}, {milliseconds(2000), 256, milliseconds(32000)}};
    for (const Case& c : cases)
        EXPECT_EQ(vlxvenue::ReadingInterval(c.wanted, c.online), c.expected)
            << c.wanted.count() << " ms, " << c.online << " rooms";
}
