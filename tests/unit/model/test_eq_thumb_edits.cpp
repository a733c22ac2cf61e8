// What the EQ graph's dragged thumbs write: band thumbs, the channel filters' multiplier switching,
// the effect page's filters and the Q markers and wheel.

#include "model/EqThumbEdits.h"
#include "model/ValueScales.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks the pure conversions from a dragged EQ graph position to the values written back. These
// cover a band thumb's frequency and gain indices, a channel filter's frequency index together
// with the multiplier it may switch to, the effect page's high- and low-pass indices, and Q steps
// from marker drags and wheel turns. Each test calls one conversion with plain numbers and
// compares the result, so no state is shared between tests. FilterIndexOf gives the expected index
// by searching FilterFreqTable for ten times the frequency over indices 0 to 143.
int FilterIndexOf(double hz)
{
    return NearestIndex(FilterFreqTable, 10.0 * hz, 0, 143);
}

struct FilterCase
{
    const char* name;
    int multiple;
    double hz;
    int expectedMultiple;
    double expectedIndexHz; // the entry the index is taken for; < 0: index 124
};

class ChannelFilterThumb : public testing::TestWithParam<FilterCase>
{
};

TEST_P(ChannelFilterThumb, SwitchesTheMultiplierAtTheRangeEdges)
{
    const FilterCase& c = GetParam();
    const EqFilterThumbWrite write = ChannelFilterThumbWrite(c.hz, c.multiple);
    EXPECT_EQ(write.multiple, c.expectedMultiple);
    EXPECT_EQ(write.index, c.expectedIndexHz < 0 ? 124 : FilterIndexOf(c.expectedIndexHz));
}

INSTANTIATE_TEST_SUITE_P(Table, ChannelFilterThumb,
    testing::Values(FilterCase {"x1_400Hz_to_x10_307Hz", 0, 400.0, 1, 30.7},
        FilterCase {"x1_within", 0, 250.0, 0, 250.0}, FilterCase {"x1_edge_303", 0, 303.0, 0, 303.0},
        FilterCase {"x10_above_3030_to_x100", 1, 3100.0, 2, 30.7},
        FilterCase {"x10_below_197_to_x1", 1, 150.0, 0, 195.0},
        FilterCase {"x10_within", 1, 1000.0, 1, 100.0},
        FilterCase {"x100_above_20600_past_top", 2, 21000.0, 2, -1.0},
        FilterCase {"x100_below_1970_to_x10", 2, 1500.0, 1, 195.0},
        FilterCase {"x100_within", 2, 5000.0, 2, 50.0}),
    [](const testing::TestParamInfo<FilterCase>& row) { return std::string(row.param.name); });

TEST(ChannelFilterThumb, LandsOn307HzAfterTheSwitch)
{
    const EqFilterThumbWrite write = ChannelFilterThumbWrite(400.0, 0);
    EXPECT_NEAR(FilterFrequencyHz(write.index, write.multiple), 307.0, 0.001);
}

// A NaN frequency must not leak into the write: for each multiplier 0 to 2, the index stays within
// 0…143 and the multiplier within 0…2.
TEST(ChannelFilterThumb, NonFiniteFrequencyStaysInRange)
{
    for (int m = 0; m <= 2; ++m) {
        const EqFilterThumbWrite write = ChannelFilterThumbWrite(std::numeric_limits<double>::quiet_NaN(), m);
        EXPECT_GE(write.index, 0);
        EXPECT_LE(write.index, 143);
        EXPECT_GE(write.multiple, 0);
        EXPECT_LE(write.multiple, 2);
    }
}

// The gain index is 240 plus the truncated tenths of a dB, clamped to 0…360. So 3.07 dB gives 240
// + 30 = 270, −3.07 gives 210, and +20 dB would be 440, which clamps to 360. A NaN frequency
// writes index 0, and an infinite gain writes the middle 240, not the top.
TEST(BandThumb, ClampsTheGainAndTruncatesTowardZero)
{
    EXPECT_EQ(BandThumbWrite(1000.0, 20.0).gain, 360);
    EXPECT_EQ(BandThumbWrite(1000.0, -40.0).gain, 0);
    EXPECT_EQ(BandThumbWrite(1000.0, 3.07).gain, 270);
    EXPECT_EQ(BandThumbWrite(1000.0, -3.07).gain, 210);
    EXPECT_EQ(BandThumbWrite(440.0, 0.0).frequency, 161);
    EXPECT_EQ(BandThumbWrite(5.0, 0.0).frequency, 0);
    EXPECT_EQ(BandThumbWrite(30000.0, 0.0).frequency, 361);
    const EqBandThumbWrite nan
        = BandThumbWrite(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(nan.frequency, 0);
    EXPECT_EQ(nan.gain, 240);
}

// With the flag clear, 12 Hz is 120 tenths, nearer 197 than 0, so it snaps to index 1; 9 Hz (90
// away from 0, 107 from 197) picks 0. With the flag set, 12 Hz gives 0. The low pass clamps to
// 0…64.
TEST(EffectFilterThumb, EchoOffOnlyWhenNearestReverbOffBelow197)
{
    EXPECT_EQ(EffectHighPassThumbIndex(12.0, false), 1); // 120 is nearer 197 than 0
    EXPECT_EQ(EffectHighPassThumbIndex(9.0, false), 0);
    EXPECT_EQ(EffectHighPassThumbIndex(12.0, true), 0);
    EXPECT_EQ(EffectHighPassThumbIndex(1000.0, true), 205);
    EXPECT_EQ(EffectLowPassThumbIndex(30000.0), 64);
    EXPECT_EQ(EffectLowPassThumbIndex(0.0), 0);
}

// A marker drag adds its delta and clamps: 16 + 5 = 21, 16 + 50 caps at 28 with the flag clear,
// and 3 − 10 stops at 0. The wheel moves one index per 120 units (−240 gives −2), and a partial 15
// still counts as one step. 28 with the flag clear and 100 with it set do not move.
TEST(QMarkerAndWheel, StepWithinTheBandTypesRange)
{
    EXPECT_EQ(QMarkerIndex(16, 5, true), 21);
    EXPECT_EQ(QMarkerIndex(16, 50, false), 28);
    EXPECT_EQ(QMarkerIndex(3, -10, true), 0);
    EXPECT_EQ(WheelQIndex(16, 120, true), 17);
    EXPECT_EQ(WheelQIndex(16, -240, true), 14);
    EXPECT_EQ(WheelQIndex(16, 15, true), 17); // a touchpad's partial notch still steps
    EXPECT_EQ(WheelQIndex(28, 120, false), 28);
    EXPECT_EQ(WheelQIndex(100, 120, true), 100);
}

} // namespace
