// The parameter sender: throttle, eight-change flush, frame splitting and record layout, with
// time driven by hand.
#include "LinkRig.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

using namespace linktest;
using boxsim::FaultKind;

namespace {

// One parameter change as sent: a byte offset, a width of 1 or 2, and a value.
struct Record
{
    int offset;
    int width;
    int value;
};

// Decodes every CMD_SET_PARAMS request. Byte 4 is the record count, and each 5-byte record from
// byte 5 on is offset (low byte first), width, and value (low byte first). For example, 1B 03 02
// 34 12 decodes to offset 0x031B, width 2, value 0x1234.
std::vector<std::vector<Record>> SentRecords(const boxsim::SimBox& box)
{
    std::vector<std::vector<Record>> frames;
    for (const Frame& f : box.Requests(CMD_SET_PARAMS)) {
        std::vector<Record> records;
        for (int i = 0; i < f[4]; ++i) {
            const uint8_t* r = &f[5 + 5 * i];
            records.push_back({r[0] | (r[1] << 8), r[2], r[3] | (r[4] << 8)});
        }
        frames.push_back(records);
    }
    return frames;
}

struct SenderRig : LinkRig
{
    ManualClock clock;
    // Declared after clock, so the clock is built first. Time moves only through Advance.
    ManualTimerHost timers {clock};

    SenderRig()
    {
        // The sender runs on the manual timers and clock, so each throttle period passes only when
        // a test advances them.
        link.Sender().Configure(&timers);
        link.Sender().SetClock(&clock);
        EXPECT_TRUE(Open());
        // Clears the log after Open, so Frames sees only what the sender writes.
        box().ClearLog();
    }
    void Advance(uint32_t ms) { timers.Advance(ms); }
    std::vector<std::vector<Record>> Frames() { return SentRecords(box()); }
};

int Offset(int index)
{
    // A row's byte offset in the block, read from g_ParamDesc.
    return g_ParamDesc[static_cast<size_t>(index)].offset;
}

} // namespace

TEST(ParamSender, TheEighthPendingChangeFlushesWithoutTheTimer)
{
    SenderRig rig;
    rig.model.SetParam(epi_Musicvolume, 31); // the first change goes out at once
    ASSERT_EQ(rig.Frames().size(), 1u);
    // Ten ms is still within the throttle after the first frame.
    rig.Advance(10);
    const int rows[] = {epi_MicHPF_FREQ, epi_Micvolume, epi_EchoDelay, epi_Effectvolume, epi_SubDelay,
        epi_MainMute_L, epi_ReverbTime, epi_SCCENMute};
    for (int i = 0; i < 7; ++i) {
        rig.model.SetParam(rows[i], 77);
        EXPECT_EQ(rig.Frames().size(), 1u) << "change " << i + 1 << " waits for the throttle";
    }
    // The seven waiting changes keep the throttle timer armed.
    EXPECT_TRUE(rig.timers.IsSet(TIMER_PARAM_THROTTLE));
    // The eighth waiting change sends at once, with all eight records in ascending offset order.
    rig.model.SetParam(rows[7], 77);
    auto frames = rig.Frames();
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[1].size(), 8u);
    for (size_t i = 1; i < frames[1].size(); ++i)
        EXPECT_LT(frames[1][i - 1].offset, frames[1][i].offset) << "ascending";
    // The flush emptied the queue, so the timer has nothing left to send.
    rig.Advance(200);
    EXPECT_EQ(rig.Frames().size(), 2u) << "nothing left for the timer";
    EXPECT_EQ(rig.model.PendingCount(), 0u);
}

TEST(ParamSender, FourteenPendingGoOutAsElevenAndThree)
{
    SenderRig rig;
    std::vector<int> rows;
    for (int i = 0; i < 14; ++i)
        rows.push_back(1000 - 70 * i); // descending on purpose
    for (int row : rows)
        rig.model.SetParamDeferred(row, static_cast<uint16_t>(GetParam(row, rig.model.Current()) + 1));
    ASSERT_EQ(rig.model.PendingCount(), 14u);
    ASSERT_TRUE(rig.link.Sender().FlushPending());
    const auto frames = rig.Frames();
    ASSERT_EQ(frames.size(), 2u);
    // A frame holds at most eleven records, so 14 are split into 11 and 3.
    EXPECT_EQ(frames[0].size(), 11u);
    EXPECT_EQ(frames[1].size(), 3u);
    std::vector<int> offsets;
    for (const auto& f : frames)
        for (const Record& r : f)
            offsets.push_back(r.offset);
    EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
    const ParamBlock box = rig.box().State().working;
    for (const auto& f : frames) {
        for (const Record& r : f) {
            // The box's stored value, reading a second byte only for 2-byte rows.
            const int stored = box.bytes[static_cast<size_t>(r.offset)]
                | (r.width == 2 ? box.bytes[static_cast<size_t>(r.offset) + 1] << 8 : 0);
            EXPECT_EQ(r.value, stored) << "the box got the current value";
        }
    }
}

TEST(ParamSender, ADragOfOneSecondSendsAboutTwentyFramesWithTheLatestValue)
{
    SenderRig rig;
    const int row = epi_Musicvolume;
    int value = 0;
    // 200 changes 5 ms apart, with the value cycling from 1 to 80.
    for (int t = 0; t < 1000; t += 5) {
        value = 1 + (t / 5) % 80;
        const size_t before = rig.Frames().size();
        rig.model.SetParam(row, static_cast<uint16_t>(value));
        // When a change does produce a frame, that frame carries this new value, not an older one.
        if (rig.Frames().size() > before) {
            EXPECT_EQ(rig.Frames().back().at(0).value, value) << "a frame carries the value just set";
        }
        rig.Advance(5);
    }
    // Lets the throttle send the last waiting value.
    rig.Advance(100);
    const auto frames = rig.Frames();
    // Between 19 and 22 frames over one second means about one frame every 50 ms.
    EXPECT_GE(frames.size(), 19u);
    EXPECT_LE(frames.size(), 22u);
    for (const auto& f : frames) {
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].offset, Offset(row));
    }
    EXPECT_EQ(frames.back()[0].value, value) << "the last frame carries the final position";
    EXPECT_EQ(GetParam(row, rig.box().State().working), value);
}

TEST(ParamSender, TwoByteValueRecordLayout)
{
    SenderRig rig;
    rig.model.SetParam(epi_MainDelay_L, 0x1234);
    const auto sent = rig.box().Requests(CMD_SET_PARAMS);
    ASSERT_EQ(sent.size(), 1u);
    // A count of 1, offset 0x031B (795), width 2, and value 0x1234 sent low byte first.
    const uint8_t record[] = {1, 0x1B, 0x03, 0x02, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(&sent[0][4], record, sizeof record), 0);
    EXPECT_EQ(GetParam(epi_MainDelay_L, rig.box().State().working), 0x1234);
}

TEST(ParamSender, WithTheLinkClosedChangesStayInTheBlock)
{
    SenderRig rig;
    ASSERT_TRUE(rig.link.CloseLink());
    rig.box().ClearLog();
    // With the link closed, the change stays in the block and is not queued.
    rig.model.SetParam(epi_Micvolume, 40);
    rig.Advance(100);
    EXPECT_EQ(rig.model.GetParam(epi_Micvolume), 40);
    EXPECT_EQ(rig.model.PendingCount(), 0u);
    ASSERT_TRUE(rig.Open());
    rig.Advance(100);
    // Reopening the link does not send changes made while it was closed.
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PARAMS), 0);
}

TEST(ParamSender, AFailedFrameIsNotRetriedAndItsChangesAreDropped)
{
    SenderRig rig;
    // Five refusals use up every attempt at the one frame.
    rig.box().AddFault({FaultKind::Refuse, CMD_SET_PARAMS, 1, 5});
    rig.model.SetParamDeferred(epi_Micvolume, 41);
    rig.model.SetParamDeferred(epi_Effectvolume, 42);
    EXPECT_FALSE(rig.link.Sender().FlushPending());
    EXPECT_EQ(rig.model.PendingCount(), 0u);
    // One frame, tried five times, and then its changes are dropped.
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PARAMS), 5);
    rig.Advance(100);
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PARAMS), 5);
    EXPECT_EQ(rig.model.GetParam(epi_Micvolume), 41) << "the block keeps the value";
}

TEST(ParamSender, AlwaysDelayWaitsAFullPeriod)
{
    SenderRig rig;
    // A 50 ms period with the always-delay flag set, so even the first change waits a full period.
    rig.link.Sender().Configure(&rig.timers, 50, TIMER_PARAM_THROTTLE, true);
    rig.model.SetParam(epi_Musicvolume, 50);
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PARAMS), 0);
    rig.Advance(49);
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PARAMS), 0);
    rig.Advance(1);
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PARAMS), 1);
}

namespace {

// A channel whose first request is held until the test lets it go; it records every frame.
class HeldChannel : public IRequestChannel
{
public:
    // Records each frame and wakes any waiter. Only the first request then blocks until Release,
    // and later requests return at once.
    LinkResult Request(const Frame& request, Frame&) override
    {
        std::unique_lock lock(m_mutex);
        m_frames.push_back(request);
        m_changed.notify_all();
        if (m_frames.size() == 1)
            m_changed.wait(lock, [this] { return m_released; });
        return LinkStatus::Ok;
    }
    void Release()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    // Waits until `count` frames have come, or `wait` has passed.
    bool WaitFor(size_t count, std::chrono::milliseconds wait)
    {
        std::unique_lock lock(m_mutex);
        // The predicate guards against spurious wakeups and against frames that arrived before the
        // wait began.
        return m_changed.wait_for(lock, wait, [&] { return m_frames.size() >= count; });
    }
    std::vector<Frame> Frames()
    {
        const std::lock_guard lock(m_mutex);
        return m_frames;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Frame> m_frames;
    bool m_released = false;
};

// Always reports an open link, so the sender below does not depend on the rig's link state.
struct LinkOpen : ILinkState
{
    bool IsLinkOpen() const override { return true; }
};

} // namespace

// The wireless sender's thread writes a flush while the window flushes the rows given after it (a
// scene switched back): the window's flush waits, and its rows reach the box after the others.
TEST(ParamSender, AFlushWaitsForTheOneInProgressOnAnotherThread)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    HeldChannel channel;
    const LinkOpen open;
    // A second sender sharing the rig's model and session but writing through the held channel.
    ParamSender sender(rig.model, rig.link.Session(), channel, open);
    rig.model.SetParamDeferred(epi_MainWorkMode, 1); // the scene switched
    // The first flush sends the work-mode row and blocks inside the channel.
    std::thread first([&] { sender.Flush(); });
    ASSERT_TRUE(channel.WaitFor(1, std::chrono::seconds(5)));
    rig.model.SetParamDeferred(epi_EchoRepeat, 55); // a row for that scene
    std::thread second([&] { sender.Flush(); });
    // The second flush must not write while the first one is still writing.
    EXPECT_FALSE(channel.WaitFor(2, std::chrono::milliseconds(200)));
    channel.Release();
    first.join();
    // Releasing the first request lets the first flush finish, and only then does the second one
    // write.
    second.join();
    const std::vector<Frame> frames = channel.Frames();
    ASSERT_EQ(frames.size(), 2u);
    const auto offsetOf = [](const Frame& f) { return f[5] | (f[6] << 8); };
    // The frames arrive in flush order, and nothing is left pending.
    EXPECT_EQ(offsetOf(frames[0]), Offset(epi_MainWorkMode));
    EXPECT_EQ(offsetOf(frames[1]), Offset(epi_EchoRepeat));
    EXPECT_EQ(rig.model.PendingCount(), 0u);
}
