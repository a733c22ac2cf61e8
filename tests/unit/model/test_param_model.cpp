// SetParam and its hand-over to the parameter sender, scenes and EQ reset.
#include "model/Log.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the sender. `open` decides what IsLinkOpen reports, the counters record each wake
// and flush call, and `eqResets` keeps every (group, side) request in order.
class FakeLink : public IParamLink
{
public:
    bool open = true;
    int wakes = 0;
    int flushes = 0;
    std::vector<std::pair<int, int>> eqResets;

    bool IsLinkOpen() const override { return open; }
    void WakeThrottle() override { ++wakes; }
    void FlushPending() override { ++flushes; }
    void SendEqReset(int group, int side) override { eqResets.emplace_back(group, side); }
};

// Collects the "VLXQ7: SetParam" trace lines while alive.
class TraceCapture
{
public:
    // Keeps only records containing "SetParam". The destructor clears the sink, so later logging
    // never reaches this object's vector after it is gone.
    TraceCapture()
    {
        vlxlog::SetSink([this](const vlxlog::Record& r) {
            if (r.text.find("SetParam") != std::string::npos)
                lines.push_back(r.text);
        });
    }
    ~TraceCapture() { vlxlog::SetSink({}); }
    std::vector<std::string> lines;
};

class ParamModelTest : public ::testing::Test
{
protected:
    // `link` is declared before `model`, so it is built first and destroyed last, outliving the
    // pointer the model holds.
    ParamModelTest() { model.SetLink(&link); }
    FakeLink link;
    ParamModel model;
};

} // namespace

TEST_F(ParamModelTest, StartsWithTheFactoryBlocks)
{
    EXPECT_EQ(model.Current(), FactoryDefaultBlock());
    EXPECT_EQ(model.SingImage(), FactoryDefaultBlock());
    EXPECT_EQ(model.DiscoImage(), DiscoDefaultBlock());
}

TEST_F(ParamModelTest, SameValueWithoutForceDoesNothing)
{
    TraceCapture trace;
    // 30 is the factory value, so without force the call is a no-op: it writes no trace, queues
    // nothing and sends no wake.
    model.SetParam(epi_Musicvolume, 30);
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_EQ(model.PendingCount(), 0u);
    EXPECT_EQ(link.wakes, 0);

    model.SetParam(epi_Musicvolume, 30, true);
    ASSERT_EQ(trace.lines.size(), 1u);
    // The trace shows the name, the value in decimal and hex, the 1-byte width, and the row's
    // index and byte offset.
    EXPECT_EQ(
        trace.lines[0], "VLXQ7: SetParam      Musicvolume =   30 = 0x001E  (1bytes) index=0 offset=0\n");
    EXPECT_EQ(model.PendingCount(), 1u);
    EXPECT_EQ(link.wakes, 1);
}

TEST_F(ParamModelTest, StoresTwoByteValuesLittleEndian)
{
    // This row sits at offset 18: 0x1234 is stored as 0x34 at byte 18 and 0x12 at byte 19.
    model.SetParam(epi_MicEQInfo0freq, 0x1234);
    EXPECT_EQ(model.Current().bytes[18], 0x34);
    EXPECT_EQ(model.Current().bytes[19], 0x12);
}

TEST_F(ParamModelTest, RepeatedChangesOfOneRowKeepOnePendingEntryWithTheLastValue)
{
    model.SetParam(epi_Micvolume, 10);
    model.SetParam(epi_Micvolume, 11);
    model.SetParam(epi_Micvolume, 12);
    // Three changes to one row collapse into one entry holding 12. Taking the entries empties the
    // queue.
    const PendingChanges pending = model.TakePendingChanges();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0], (PendingChange {epi_Micvolume, 12}));
    EXPECT_EQ(model.PendingCount(), 0u);
}

TEST_F(ParamModelTest, TheEighthPendingChangeFlushesAtOnce)
{
    // Seven different rows, one gain row per band stepped by kEqBandRows, each wake the sender.
    // The eighth distinct change flushes instead, so the wake count stays at 7.
    for (int i = 0; i < 7; ++i)
        model.SetParam(epi_MicEQInfo0gain + i * kEqBandRows, 100);
    EXPECT_EQ(link.wakes, 7);
    EXPECT_EQ(link.flushes, 0);
    model.SetParam(epi_Musicvolume, 1);
    EXPECT_EQ(link.flushes, 1);
    EXPECT_EQ(link.wakes, 7);
}

TEST_F(ParamModelTest, WithTheLinkClosedOnlyTheBlockChanges)
{
    // With the link closed, the value is still written to the block, but nothing is queued or
    // sent.
    link.open = false;
    model.SetParam(epi_Effectvolume, 5);
    EXPECT_EQ(model.GetParam(epi_Effectvolume), 5);
    EXPECT_EQ(model.PendingCount(), 0u);
    EXPECT_EQ(link.wakes + link.flushes, 0);

    // A model that was never given a link behaves the same way.
    ParamModel unlinked;
    unlinked.SetParam(epi_Effectvolume, 5);
    EXPECT_EQ(unlinked.GetParam(epi_Effectvolume), 5);
    EXPECT_EQ(unlinked.PendingCount(), 0u);
}

TEST_F(ParamModelTest, DeferredChangesArePendingButDoNotWakeTheSender)
{
    // Deferred changes queue without waking. The next ordinary SetParam wakes once and finds all
    // three entries pending.
    model.SetParamDeferred(epi_MainDelay_L, 100);
    model.SetParamDeferred(epi_MainDelay_R, 100);
    EXPECT_EQ(model.PendingCount(), 2u);
    EXPECT_EQ(link.wakes + link.flushes, 0);
    model.SetParam(epi_MainMute_L, 1);
    EXPECT_EQ(link.wakes, 1);
    EXPECT_EQ(model.PendingCount(), 3u);
}

TEST_F(ParamModelTest, SwitchSceneExchangesOnlyTheOutputSection)
{
    // A current block that differs everywhere (through the Disco image), then a Disco image of 0xD1.
    ParamBlock pattern;
    for (int i = 0; i < kParamBlockSize; ++i)
        pattern.bytes[i] = static_cast<uint8_t>(i * 7);
    model.ImportScenes(FactoryDefaultBlock(), &pattern, false);
    model.StorePasswords(std::array<uint8_t, 6> {1, 2, 3, 4, 5, 6}, std::array<uint8_t, 4> {7, 8, 9, 1});
    ParamBlock d1;
    d1.bytes.fill(0xD1);
    // Replaces only the Disco image with 0xD1 bytes, keeping the current and Sing blocks as they
    // are.
    model.ImportForWrite(model.Current(), model.SingImage(), d1);
    const ParamBlock& current = model.Current();
    const ParamBlock before = current;

    model.SwitchScene(true);

    for (int i = 0; i < kParamBlockSize; ++i) {
        // Only bytes 793 through 1388 inclusive come from the Disco image. Every other byte keeps
        // its old value.
        const bool output = i >= 793 && i <= 1388;
        EXPECT_EQ(current.bytes[i], output ? 0xD1 : before.bytes[i]) << "byte " << i;
    }
    // The Sing image took the whole effect part of the old current block, and nothing beyond it.
    for (int i = 0; i < kEffectBytes; ++i)
        ASSERT_EQ(model.SingImage().bytes[i], before.bytes[i]) << "byte " << i;
    // The first byte past the effect part still holds its factory value, showing the copy stopped
    // at kEffectBytes.
    EXPECT_EQ(model.SingImage().bytes[kEffectBytes], FactoryDefaultBlock().bytes[kEffectBytes]);

    model.SwitchScene(false); // and back: the Sing output section returns
    EXPECT_EQ(current, before);
    // Switching back put the Disco output section back into the Disco image, so byte 800, inside
    // that section, is still 0xD1.
    EXPECT_EQ(model.DiscoImage().bytes[800], 0xD1);
}

struct EqResetCase
{
    int group;
    int side;
    int touchedFirst; // bands of the first run expected back at their defaults
    int touchedSecond; // bands of the second run
};

class EqResetTest : public ::testing::TestWithParam<EqResetCase>
{
};

TEST_P(EqResetTest, RestoresTheShownBandsOfTheChosenSides)
{
    const EqResetCase& c = GetParam();
    FakeLink link;
    ParamModel model;
    model.SetLink(&link);
    const EqResetGroup& g = EqResetGroupAt(c.group);
    // Sets the row at offset 2 of each of 11 bands to 1, so any band the reset touches becomes 240
    // again.
    const auto scramble = [&](int band0) {
        for (int n = 0; n < 11; ++n)
            model.SetParam(band0 + n * kEqBandRows + 2, 1);
    };
    scramble(g.firstBand0);
    if (g.secondBand0 >= 0)
        scramble(g.secondBand0);

    ASSERT_TRUE(model.ResetEqGroup(c.group, c.side));

    const auto restoredBands = [&](int band0) {
        int n = 0;
        // Counts the leading bands back at 240 and stops at the first one that is not. For group
        // 2, 5 means the first five bands were restored and the sixth was not.
        while (n < 11 && ::GetParam(band0 + n * kEqBandRows + 2, model.Current()) == 240)
            ++n;
        return n;
    };
    EXPECT_EQ(restoredBands(g.firstBand0), c.touchedFirst);
    if (g.secondBand0 >= 0) {
        EXPECT_EQ(restoredBands(g.secondBand0), c.touchedSecond);
    }
    ASSERT_EQ(link.eqResets.size(), 1u);
    EXPECT_EQ(link.eqResets[0], std::make_pair(c.group, c.side));
}

// Side 0 restores only the first run, side 1 only the second, and side 2 both. Each group restores
// its own number of bands.
INSTANTIATE_TEST_SUITE_P(Groups, EqResetTest,
    ::testing::Values(EqResetCase {0, 2, 11, 11}, EqResetCase {0, 0, 11, 0}, EqResetCase {0, 1, 0, 11},
        EqResetCase {1, 2, 11, 11}, EqResetCase {2, 2, 5, 5}, EqResetCase {3, 1, 0, 7},
        EqResetCase {4, 0, 7, 0}, EqResetCase {5, 0, 7, 0}, EqResetCase {6, 2, 7, 7}));

TEST(ParamModelEqReset, UnknownGroupsAreRefusedAndClosedLinksSendNothing)
{
    FakeLink link;
    link.open = false;
    ParamModel model;
    model.SetLink(&link);
    // Group 7 and side 3 are refused. Group 3, side 2 is accepted with the link closed, but no
    // reset request is sent.
    EXPECT_FALSE(model.ResetEqGroup(7, 0));
    EXPECT_FALSE(model.ResetEqGroup(0, 3));
    EXPECT_TRUE(model.ResetEqGroup(3, 2));
    EXPECT_TRUE(link.eqResets.empty());
}
