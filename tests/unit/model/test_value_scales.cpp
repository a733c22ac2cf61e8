// Value scales: the tables, the nearest-index search, the stored ↔ physical conversions and
// the band/filter records handed to the EQ response model.
#include "model/ValueScales.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Infinity and a quiet NaN are fed to the searches and to the gain conversion. The cases below
// show that such inputs land on the lowest or highest index, or on the 0 dB gain code, rather than
// on an arbitrary entry.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// Nearest-index search
// ---------------------------------------------------------------------------------------------

// Every neighbouring pair of a table: the exact midpoint goes to the lower index, a hair above
// it to the upper one. Run through the narrowed searches this covers every range boundary.
template<typename T, std::size_t N, typename Search>
void ExpectMidpointsSplitCorrectly(const std::array<T, N>& table, int first, int last, Search search)
{
    // last is an index, not a count: the final pass reads table[last] as the upper neighbour. Each
    // pass checks the boundary between entries i and i + 1, from first up to last − 1.
    for (int i = first; i < last; ++i) {
        // The first entry is widened to double, so the midpoint is always taken in double. For
        // example, the 99 Hz and 101 Hz entries (990 and 1010 tenths) give 1000.0, which must tie
        // to 84, the lower index.
        const double mid = (static_cast<double>(table[i]) + table[i + 1]) / 2.0;
        EXPECT_EQ(search(mid), i) << "midpoint after entry " << i;
        // The ±0.01 probes assume neighbouring entries lie more than 0.02 apart in the search's
        // unit. Otherwise a probe would cross past the neighbour it means to hit.
        EXPECT_EQ(search(mid + 0.01), i + 1) << "just above the midpoint after entry " << i;
        EXPECT_EQ(search(mid - 0.01), i) << "just below the midpoint after entry " << i;
    }
}

TEST(NearestIndex, MidpointsOfFrequencyTableTieToTheLowerIndex)
{
    // FrequencyTable holds tenths of a hertz, the same unit NearestFrequencyIndex takes, so the
    // table values go to the search directly.
    ExpectMidpointsSplitCorrectly(FrequencyTable, 0, kFrequencyMaxIndex, NearestFrequencyIndex);
}

TEST(NearestIndex, MidpointsOfQTableTieToTheLowerIndex)
{
    ExpectMidpointsSplitCorrectly(QTable, 0, kQMaxIndex, NearestQIndex);
}

TEST(NearestIndex, MidpointsOfTheSmallTablesTieToTheLowerIndex)
{
    // The search is checked only up to kEchoLowPassMaxIndex, because the echo low-pass search
    // stops there. The later cases show that it stops at 20600 Hz (entry 64) even though entry 65
    // reads 21000 Hz.
    ExpectMidpointsSplitCorrectly(HighFreqTable, 0, kEchoLowPassMaxIndex, NearestHighFreqIndex);
    // The pairs start at entry 1 because index 0 means off. The split between off and entry 1 sits
    // at 19.7 Hz itself, not at a midpoint: 196.9 gives 0 and 197 gives 1. The lambda is needed
    // because NearestFilterFreqIndex also takes an optional upper limit, so it can't be passed as
    // a one-argument callable.
    ExpectMidpointsSplitCorrectly(
        FilterFreqTable, 1, kEchoHighPassMaxIndex, [](double v) { return NearestFilterFreqIndex(v); });
    // The attack and ratio tables hold tenths, while their searches take milliseconds and plain
    // ratios. So the midpoint, computed in table units, is divided by 10 before the search.
    ExpectMidpointsSplitCorrectly(
        AttackTimeTable, 0, kAttackMaxIndex, [](double v) { return NearestAttackIndex(v / 10.0); });
    ExpectMidpointsSplitCorrectly(
        RatioTable, 0, kRatioMaxIndex, [](double v) { return NearestRatioIndex(v / 10.0); });
    // ReleaseTable is searched in its own units, the multiples of the attack time that
    // ReleaseMultiple returns.
    ExpectMidpointsSplitCorrectly(ReleaseTable, 0, kReleaseMaxIndex, NearestReleaseIndex);
    // For reverb time the stored value is the index, so kReverbTimeMaxValue serves as the last
    // index. The table and the search both use milliseconds.
    ExpectMidpointsSplitCorrectly(ReverbTimeTable, 0, kReverbTimeMaxValue, ReverbTimeValueFromMs);
}

// Each case gives a value in the table's unit, the inclusive index range lo..hi to search, and the
// index expected back; what is printed when the case fails.
struct SearchCase
{
    const char* what;
    double value;
    int lo;
    int hi;
    int expected;
};

class NearestIndexInRange : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(NearestIndexInRange, FindsTheNearestEntryInsideTheRange)
{
    const SearchCase& c = GetParam();
    // NearestIndex takes the table plus inclusive bounds. The cases below show it clamps the
    // bounds to the table and returns lo when hi is below lo.
    EXPECT_EQ(NearestIndex(FrequencyTable, c.value, c.lo, c.hi), c.expected) << c.what;
}

// FrequencyTable runs in tenths of a hertz from 19.7 Hz (entry 0) to 20600 Hz (entry 361). 100000
// is 10000 Hz and lands on entry 324, the 10100 Hz entry; 4370 hits entry 161 exactly. Values
// outside the narrowed range 10..20 clamp to its ends. −inf and NaN give the low bound and +inf
// the high one. Bounds −5..999 are cut back to 0..361, so 206000 still returns 361. With hi 20
// below lo 30, the search returns 30.
INSTANTIATE_TEST_SUITE_P(FrequencyTable, NearestIndexInRange,
    ::testing::Values(SearchCase {"10000 Hz goes to the nearer neighbour 10100 Hz", 100000, 0, 361, 324},
        SearchCase {"an exact entry", 4370, 0, 361, 161}, SearchCase {"the first entry", 197, 0, 361, 0},
        SearchCase {"the last entry", 206000, 0, 361, 361}, SearchCase {"below the table", 10, 0, 361, 0},
        SearchCase {"above the table", 1e9, 0, 361, 361},
        SearchCase {"below a narrowed range", 197, 10, 20, 10},
        SearchCase {"above a narrowed range", 206000, 10, 20, 20},
        SearchCase {"a one-entry range", 5000, 7, 7, 7},
        SearchCase {"a two-entry range, nearer the upper", 233, 8, 9, 9},
        SearchCase {"plus infinity", kInf, 0, 361, 361}, SearchCase {"minus infinity", -kInf, 0, 361, 0},
        SearchCase {"NaN", kNaN, 0, 361, 0}, SearchCase {"bounds outside the table", 206000, -5, 999, 361},
        SearchCase {"hi below lo", 206000, 30, 20, 30}));

// Sweeps every tenth of a hertz from 0 Hz to 21000 Hz, past both ends of the table. The narrowed
// search must match the plain search over 0..kFrequencyMaxIndex for every input. ASSERT stops at
// the first mismatch instead of reporting up to 210001 failures.
TEST(NearestIndex, NarrowedFrequencySearchesAgreeWithTheFullSearch)
{
    // Every value in tenths of a hertz from below the table to above it.
    for (int v = 0; v <= 210000; ++v)
        ASSERT_EQ(NearestFrequencyIndex(v), NearestIndex(FrequencyTable, v, 0, kFrequencyMaxIndex)) << v;
}

TEST(NearestIndex, NarrowedQSearchesAgreeWithTheFullSearch)
{
    // The same sweep for Q, in hundredths from 0 to 130. This goes past 128, the value an
    // out-of-table Q index reads.
    for (int v = 0; v <= 13000; ++v)
        ASSERT_EQ(NearestQIndex(v), NearestIndex(QTable, v, 0, kQMaxIndex)) << v;
}

TEST(NearestIndex, NarrowedSearchesHandleValuesThatAreNotNumbers)
{
    // In each narrowed search, NaN goes to index 0 and +inf to the top index, as in the plain
    // NearestIndex cases.
    EXPECT_EQ(NearestFrequencyIndex(kNaN), 0);
    EXPECT_EQ(NearestFrequencyIndex(kInf), kFrequencyMaxIndex);
    EXPECT_EQ(NearestQIndex(kNaN), 0);
    EXPECT_EQ(NearestQIndex(kInf), kQMaxIndex);
    EXPECT_EQ(NearestFilterFreqIndex(kNaN), 0);
    EXPECT_EQ(NearestRatioIndex(kInf), kRatioMaxIndex);
}

// ---------------------------------------------------------------------------------------------
// Round trips: every stored value survives value → physical → value
// ---------------------------------------------------------------------------------------------

TEST(RoundTrip, EveryEqFrequency)
{
    // EqFrequencyHz returns hertz while the search takes tenths, hence the ×10.
    for (int i = 0; i <= kFrequencyMaxIndex; ++i)
        EXPECT_EQ(NearestFrequencyIndex(EqFrequencyHz(i) * 10.0), i) << i;
}

TEST(RoundTrip, EveryQ)
{
    // QValue returns a plain Q while the search takes hundredths, so Q 1.0 (index 16) goes in as
    // 100.
    for (int i = 0; i <= kQMaxIndex; ++i)
        EXPECT_EQ(NearestQIndex(QValue(i) * 100.0), i) << i;
}

TEST(RoundTrip, EveryGainCode)
{
    // The gain code spans −24 dB at 0 to +12 dB at 360 in 0.1 dB steps, with 240 at 0 dB.
    for (int v = kGainMinValue; v <= kGainMaxValue; ++v) {
        // Both rounding modes must return v. With truncation, a step such as 253 (1.3 dB) would
        // become 252 if the dB value came back a hair under 1.3.
        EXPECT_EQ(GainValueFromDb(EqGainDb(v)), v) << v;
        EXPECT_EQ(GainValueFromDb(EqGainDb(v), GainRounding::TowardZero), v) << v;
    }
}

TEST(RoundTrip, EveryChannelFilterFrequencyAtEveryMultiplier)
{
    // Multiplier indices 0, 1 and 2 mean ×1, ×10 and ×100. FilterFrequencyHz returns hertz already
    // multiplied, and NearestChannelFilterIndex takes the same multiplier index to map it back.
    for (int m = 0; m <= kMultipleMaxIndex; ++m) {
        for (int i = 0; i <= kChannelFilterMaxIndex; ++i)
            EXPECT_EQ(NearestChannelFilterIndex(FilterFrequencyHz(i, m), m), i)
                << "x" << FilterMultiplier(m) << " " << i;
    }
}

TEST(RoundTrip, EveryEchoFilterValue)
{
    // The high-pass search takes tenths (hence ×10), while the low-pass search takes whole hertz.
    for (int i = 0; i <= kEchoHighPassMaxIndex; ++i)
        EXPECT_EQ(NearestFilterFreqIndex(EchoReverbHighPassHz(i) * 10.0), i) << i;
    for (int i = 0; i <= kEchoLowPassMaxIndex; ++i)
        EXPECT_EQ(NearestHighFreqIndex(EchoReverbLowPassHz(i)), i) << i;
}

TEST(RoundTrip, EveryDynamicsValue)
{
    // Attack round-trips in milliseconds, release as a multiple of the attack, and ratio as a
    // plain ratio.
    for (int i = 0; i <= kAttackMaxIndex; ++i)
        EXPECT_EQ(NearestAttackIndex(AttackMs(i)), i) << i;
    for (int i = 0; i <= kReleaseMaxIndex; ++i)
        EXPECT_EQ(NearestReleaseIndex(ReleaseMultiple(i)), i) << i;
    for (int i = 0; i <= kRatioMaxIndex; ++i)
        EXPECT_EQ(NearestRatioIndex(RatioValue(i)), i) << i;
    // Takes one row from each threshold group: expander (offset 90), mic compressor (offset 34)
    // and the other compressors (offset 20). Each row is swept to its own ThresholdMaxValue.
    for (int row : {epi_MusicL_Exp_LU, epi_MicLU, epi_SurR_Cmp_LU}) {
        for (int v = 0; v <= ThresholdMaxValue(row); ++v)
            EXPECT_EQ(ThresholdValueFromDbu(row, ThresholdDbu(row, v)), v) << row << " " << v;
    }
}

TEST(RoundTrip, EveryDelayReverbTimeAndEchoRightDelay)
{
    // Delay values step by 0.1 ms, so value 100 is 10 ms. Every value must survive both the
    // millisecond and the metre conversion.
    for (int v = 0; v <= kDelayMaxValue; ++v) {
        EXPECT_EQ(DelayValueFromMs(DelayMs(v)), v) << v;
        EXPECT_EQ(DelayValueFromMetres(DelayMetres(v)), v) << v;
    }
    for (int v = 0; v <= kReverbTimeMaxValue; ++v)
        EXPECT_EQ(ReverbTimeValueFromMs(ReverbTimeMs(v)), v) << v;
    // The echo right delay maps 0 to −50% and 100 to +50%.
    for (int v = 0; v <= kEchoRightDelayMaxValue; ++v)
        EXPECT_EQ(EchoRightDelayValueFromPercent(EchoRightDelayPercent(v)), v) << v;
}

// ---------------------------------------------------------------------------------------------
// Value → physical
// ---------------------------------------------------------------------------------------------

struct PhysicalCase
{
    const char* what;
    // A lambda that captures nothing converts to this plain function pointer, so each case carries
    // its own call.
    double (*convert)();
    double expected;
};

class ValueToPhysical : public ::testing::TestWithParam<PhysicalCase>
{
};

TEST_P(ValueToPhysical, Converts)
{
    const PhysicalCase& c = GetParam();
    // The tolerance is fixed at 1e-9, so an entry or scale step that is off by even a little
    // fails.
    EXPECT_NEAR(c.convert(), c.expected, 1e-9) << c.what;
}

// Gain steps are 0.1 dB around code 240, so code 360 is +12 dB. Indices beyond the frequency and Q
// tables read the last entry (20600 Hz, Q 128). Filter FREQ 143 at ×100 is 30300 Hz, and
// multiplier index 7 also acts as ×100, so entry 1 gives 1970 Hz. Echo HPF values past 205 read
// 1000 Hz. Out-of-table attacks and ratios fall back to 0.5 ms and 1. Release is attack times a
// multiple: 90 ms × 32 = 2880. 3.4599998593330383 is 10 ms × 0.346f.
INSTANTIATE_TEST_SUITE_P(Scales, ValueToPhysical,
    ::testing::Values(PhysicalCase {"gain code 0", [] { return EqGainDb(0); }, -24.0},
        PhysicalCase {"gain code 240", [] { return EqGainDb(240); }, 0.0},
        PhysicalCase {"gain code 360", [] { return EqGainDb(360); }, 12.0},
        PhysicalCase {"frequency index 0", [] { return EqFrequencyHz(0); }, 19.7},
        PhysicalCase {"frequency index 204", [] { return EqFrequencyHz(204); }, 1000.0},
        PhysicalCase {"frequency index 361", [] { return EqFrequencyHz(361); }, 20600.0},
        PhysicalCase {"frequency index beyond the table", [] { return EqFrequencyHz(65535); }, 20600.0},
        PhysicalCase {"Q index 16", [] { return QValue(16); }, 1.0},
        PhysicalCase {"Q index beyond the table", [] { return QValue(255); }, 128.0},
        PhysicalCase {"filter FREQ 143 at x100", [] { return FilterFrequencyHz(143, 2); }, 30300.0},
        PhysicalCase {"filter FREQ 60 at x1", [] { return FilterFrequencyHz(60, 0); }, 61.3},
        PhysicalCase {"filter FREQ 0 (off)", [] { return FilterFrequencyHz(0, 1); }, 0.0},
        PhysicalCase {"filter FREQ 206 reads the high table as it stands",
            [] { return FilterFrequencyHz(206, 0); }, 599.0},
        PhysicalCase {"filter multiplier beyond x100", [] { return FilterFrequencyHz(1, 7); }, 1970.0},
        PhysicalCase {"echo HPF 0 is off", [] { return EchoReverbHighPassHz(0); }, 0.0},
        PhysicalCase {"echo HPF 1", [] { return EchoReverbHighPassHz(1); }, 19.7},
        PhysicalCase {"echo HPF 205", [] { return EchoReverbHighPassHz(205); }, 1000.0},
        PhysicalCase {"echo HPF beyond 205", [] { return EchoReverbHighPassHz(230); }, 1000.0},
        PhysicalCase {"echo LPF 5", [] { return EchoReverbLowPassHz(5); }, 6660.0},
        PhysicalCase {"echo LPF 65", [] { return EchoReverbLowPassHz(65); }, 21000.0},
        PhysicalCase {"delay 100 in ms", [] { return DelayMs(100); }, 10.0},
        PhysicalCase {"delay 100 in metres", [] { return DelayMetres(100); }, 3.4599998593330383},
        PhysicalCase {"attack 0", [] { return AttackMs(0); }, 0.5},
        PhysicalCase {"attack 15", [] { return AttackMs(15); }, 90.0},
        PhysicalCase {"attack 16 falls back", [] { return AttackMs(16); }, 0.5},
        PhysicalCase {"attack 255 falls back", [] { return AttackMs(255); }, 0.5},
        PhysicalCase {"release 7 after attack 15", [] { return ReleaseMs(7, 15); }, 2880.0},
        PhysicalCase {"release 8 falls back to twice the attack", [] { return ReleaseMs(8, 2); }, 2.0},
        PhysicalCase {"release after an out-of-table attack", [] { return ReleaseMs(0, 20); }, 1.0},
        PhysicalCase {"ratio 0", [] { return RatioValue(0); }, 1.0},
        PhysicalCase {"ratio 40, the infinite one", [] { return RatioValue(40); }, 100.0},
        PhysicalCase {"ratio 41 falls back", [] { return RatioValue(41); }, 1.0},
        PhysicalCase {"reverb time 1", [] { return double(ReverbTimeMs(1)); }, 62.0},
        PhysicalCase {"reverb time 3", [] { return double(ReverbTimeMs(3)); }, 187.0},
        PhysicalCase {"reverb time 80", [] { return double(ReverbTimeMs(80)); }, 5000.0},
        PhysicalCase {"echo R delay 0", [] { return double(EchoRightDelayPercent(0)); }, -50.0},
        PhysicalCase {"echo R delay 100", [] { return double(EchoRightDelayPercent(100)); }, 50.0}));

TEST(ValueScales, DelayMetresUseTheSinglePrecisionConstant)
{
    // 10 ms at 0.346f m per ms is checked only to 1e-6, because the float constant is not exactly
    // 0.346.
    EXPECT_NEAR(DelayMetres(100), 3.46, 1e-6);
    // 1 ms is 0.346f metres, which is not the double 0.346.
    EXPECT_EQ(static_cast<float>(DelayMetres(10)), 0.346f);
    EXPECT_NE(DelayMetres(10), 0.346);
}

TEST(ValueScales, OnlyTheLastRatioIsInfinite)
{
    // Sweeps the whole byte range, so every index past the table must also report a finite ratio,
    // not only those below 40.
    for (int i = 0; i <= 255; ++i)
        EXPECT_EQ(RatioIsInfinite(i), i == kRatioMaxIndex) << i;
}

struct ThresholdCase
{
    // Each case pairs a threshold row with its group's offset (the negated dBu at stored value 0)
    // and its highest stored value.
    int row;
    int offset;
    int maxValue;
};

class Thresholds : public ::testing::TestWithParam<ThresholdCase>
{
};

TEST_P(Thresholds, UseTheOffsetOfTheirGroup)
{
    const ThresholdCase& c = GetParam();
    // dBu is the stored value minus the offset. Expander rows run from −90 to −3 dBu, mic
    // compressor rows from −34 to 0, and the others from −20 to +14.
    EXPECT_EQ(ThresholdDbu(c.row, 0), -c.offset) << g_ParamDesc[c.row].name;
    EXPECT_EQ(ThresholdDbu(c.row, c.maxValue), c.maxValue - c.offset) << g_ParamDesc[c.row].name;
    // ±200 dBu lie outside every group, so the reverse conversion must clamp to 0 and to maxValue.
    EXPECT_EQ(ThresholdValueFromDbu(c.row, -200), 0) << g_ParamDesc[c.row].name;
    EXPECT_EQ(ThresholdValueFromDbu(c.row, 200), c.maxValue) << g_ParamDesc[c.row].name;
}

// Every listed row shares its group's offset and range: 90/87 for the expander rows, 34/34 for the
// two mic compressor rows, and 20/34 for the remaining rows.
INSTANTIATE_TEST_SUITE_P(AllGroups, Thresholds,
    ::testing::Values(ThresholdCase {epi_MusicL_Exp_LU, 90, 87}, ThresholdCase {epi_MusicR_Exp_LU, 90, 87},
        ThresholdCase {epi_Mic_Exp_LU, 90, 87}, ThresholdCase {epi_Mic2_Exp_LU, 90, 87},
        ThresholdCase {epi_MicLU, 34, 34}, ThresholdCase {epi_Mic2LU, 34, 34},
        ThresholdCase {epi_MainLU, 20, 34}, ThresholdCase {epi_MainR_Cmp_LU, 20, 34},
        ThresholdCase {epi_SubLU, 20, 34}, ThresholdCase {epi_SCCENLU, 20, 34},
        ThresholdCase {epi_SCSURLU, 20, 34}, ThresholdCase {epi_SurR_Cmp_LU, 20, 34}));

TEST(ValueScales, RowsThatAreNotThresholdsHaveNoOffset)
{
    // Rows outside the threshold groups, and even row −1, give offset 0.
    EXPECT_EQ(ThresholdOffset(epi_MicAT), 0);
    EXPECT_EQ(ThresholdOffset(-1), 0);
}

// ---------------------------------------------------------------------------------------------
// Physical → value
// ---------------------------------------------------------------------------------------------

struct ToValueCase
{
    const char* what;
    // Like the physical cases, each case is a capture-free lambda that converts to this pointer.
    int (*convert)();
    int expected;
};

class PhysicalToValue : public ::testing::TestWithParam<ToValueCase>
{
};

TEST_P(PhysicalToValue, Converts)
{
    const ToValueCase& c = GetParam();
    EXPECT_EQ(c.convert(), c.expected) << c.what;
}

// Gain clamps to 0..360, and NaN gives 240 (0 dB). 1.27 dB is 12.7 steps: rounding gives 13 (253)
// and truncation gives 12 (252); −1.27 gives 227, or 228 toward zero. 100 Hz is the midpoint of 99
// Hz and 101 Hz, so it ties low to 84. The filter search limit caps the result at 143, but a limit
// of 271 still stops at 205. 400 Hz at ×10 lands on entry 38 (401 Hz). Delays clamp to 0..500.
// Reverb 31 ms ties low between 0 and 62 ms, and ratio 65 ties low between 30 and 100 (index 39).
INSTANTIATE_TEST_SUITE_P(Scales, PhysicalToValue,
    ::testing::Values(ToValueCase {"-30 dB clamps", [] { return GainValueFromDb(-30.0); }, 0},
        ToValueCase {"+15 dB clamps", [] { return GainValueFromDb(15.0); }, 360},
        ToValueCase {"NaN dB is 0 dB", [] { return GainValueFromDb(kNaN); }, 240},
        ToValueCase {"+inf dB clamps", [] { return GainValueFromDb(kInf); }, 360},
        ToValueCase {"1.27 dB rounds to nearest", [] { return GainValueFromDb(1.27); }, 253},
        ToValueCase {"-1.27 dB rounds to nearest", [] { return GainValueFromDb(-1.27); }, 227},
        ToValueCase {
            "1.27 dB truncated", [] { return GainValueFromDb(1.27, GainRounding::TowardZero); }, 252},
        ToValueCase {"-1.27 dB truncated toward zero",
            [] { return GainValueFromDb(-1.27, GainRounding::TowardZero); }, 228},
        ToValueCase {"100 Hz ties between 99 and 101 Hz", [] { return NearestFrequencyIndex(1000); }, 84},
        ToValueCase {"99.5 Hz is nearest to 99 Hz", [] { return NearestFrequencyIndex(995); }, 84},
        ToValueCase {"filter below 19.7 Hz is off", [] { return NearestFilterFreqIndex(196.9); }, 0},
        ToValueCase {"filter at 19.7 Hz", [] { return NearestFilterFreqIndex(197); }, 1},
        ToValueCase {"filter above 1000 Hz", [] { return NearestFilterFreqIndex(90000); }, 205},
        ToValueCase {
            "filter search limited to the slider", [] { return NearestFilterFreqIndex(90000, 143); }, 143},
        ToValueCase {"filter search never reaches the high entries",
            [] { return NearestFilterFreqIndex(59900, 271); }, 205},
        ToValueCase {"echo LPF search stops at 20600 Hz", [] { return NearestHighFreqIndex(21000); }, 64},
        ToValueCase {"307 Hz at x10", [] { return NearestChannelFilterIndex(307.0, 1); }, 24},
        ToValueCase {"30300 Hz at x100", [] { return NearestChannelFilterIndex(30300.0, 2); }, 143},
        ToValueCase {"400 Hz at x10 lands on 401 Hz", [] { return NearestChannelFilterIndex(400.0, 1); }, 38},
        ToValueCase {"negative delay", [] { return DelayValueFromMs(-3.0); }, 0},
        ToValueCase {"delay beyond the range", [] { return DelayValueFromMs(1e30); }, 500},
        ToValueCase {"3.46 m", [] { return DelayValueFromMetres(3.46); }, 100},
        ToValueCase {"reverb 31 ms ties to 0", [] { return ReverbTimeValueFromMs(31.0); }, 0},
        ToValueCase {"reverb 9999 ms", [] { return ReverbTimeValueFromMs(9999.0); }, 80},
        ToValueCase {"ratio 100 is infinite", [] { return NearestRatioIndex(100.0); }, 40},
        ToValueCase {"ratio 65 ties between 30 and 100", [] { return NearestRatioIndex(65.0); }, 39},
        ToValueCase {"echo R delay -80%", [] { return EchoRightDelayValueFromPercent(-80); }, 0},
        ToValueCase {"echo R delay +80%", [] { return EchoRightDelayValueFromPercent(80); }, 100}));

TEST(MasterVolume, IsClampedToItsLimitRow)
{
    // The factory block supplies the limit rows not stored here, such as the effect volume's limit
    // of 70.
    ParamBlock block = FactoryDefaultBlock();
    // MasterVolumeLimitRow finds each master volume's limit row, and the requested value is
    // clamped to 0..limit. With a limit of 60, 84 drops to 60, 59 stays, and −4 rises to 0.
    StoreParam(epi_SysMusicLimterVolume, 60, block);
    StoreParam(epi_SysMicLimterVolume, 0, block);
    EXPECT_EQ(ClampMasterVolume(block, epi_Musicvolume, 84), 60);
    EXPECT_EQ(ClampMasterVolume(block, epi_Musicvolume, 59), 59);
    EXPECT_EQ(ClampMasterVolume(block, epi_Musicvolume, -4), 0);
    // A limit of 0 leaves no room, so any mic volume clamps to 0.
    EXPECT_EQ(ClampMasterVolume(block, epi_Micvolume, 30), 0);
    EXPECT_EQ(ClampMasterVolume(block, epi_Effectvolume, 84), 70); // the factory limit
    // A row with no limit row (−1) is returned unchanged, even at 100.
    EXPECT_EQ(ClampMasterVolume(block, epi_MicA_Vol, 100), 100); // not a master volume
    EXPECT_EQ(MasterVolumeLimitRow(epi_MicA_Vol), -1);
}

// ---------------------------------------------------------------------------------------------
// Bands and filters
// ---------------------------------------------------------------------------------------------

struct BandCase
{
    int mode;
    int expectedType;
};

class BandConversion : public ::testing::TestWithParam<BandCase>
{
};

TEST_P(BandConversion, ReadsTheFiveRowsOfTheBand)
{
    const BandCase& c = GetParam();
    ParamBlock block {};
    // Band 3 of the mic EQ. Its rows run base..base+4 as mode, frequency, gain, Q and Q2, and
    // BandToEq reads them in that order.
    const int base = epi_MicEQInfo3mode;
    StoreParam(base, static_cast<uint16_t>(c.mode), block);
    StoreParam(base + 1, 204, block); // 1000 Hz
    // 300 is 60 steps of 0.1 dB above the 0 dB code 240.
    StoreParam(base + 2, 300, block); // +6 dB
    StoreParam(base + 3, 40, block); // Q 4.0
    StoreParam(base + 4, 28, block); // Q2 2.0
    // The neighbouring bands must not leak in.
    StoreParam(epi_MicEQInfo2Q2, 0, block);
    // Band 4's mode is set to non-zero, so a read one row past Q2 would show up in the result.
    StoreParam(epi_MicEQInfo4mode, 3, block);

    const EqBand band = BandToEq(block, base);
    // kind keeps the raw mode byte, even 200, while type maps only mode 1 to peaking.
    EXPECT_EQ(band.kind, c.mode);
    EXPECT_EQ(band.type, c.expectedType);
    EXPECT_DOUBLE_EQ(band.frequency, 1000.0);
    EXPECT_DOUBLE_EQ(band.gain, 6.0);
    EXPECT_DOUBLE_EQ(band.q, 4.0);
    EXPECT_DOUBLE_EQ(band.shelfQ, 2.0);
}

// Modes 0, 2, 3 and the out-of-range 200 all draw as shelving.
INSTANTIATE_TEST_SUITE_P(Modes, BandConversion,
    ::testing::Values(BandCase {0, EqShelving}, BandCase {1, EqPeaking}, BandCase {2, EqShelving},
        BandCase {3, EqShelving}, BandCase {200, EqShelving}));

TEST(BandConversion, RefusesRowsThatDoNotStartACompleteBand)
{
    ParamBlock block {};
    // A complete band on the reverb EQ rows converts normally: frequency 361 gives 20600 Hz.
    StoreParam(epi_Rev_EQ10mode, 2, block);
    StoreParam(epi_Rev_EQ10freq, 361, block);
    EXPECT_DOUBLE_EQ(BandToEq(block, epi_Rev_EQ10mode).frequency, 20600.0);

    // A negative row, a row with fewer than five rows left (Count − 2), Count itself and a huge
    // row all yield a default band with kind 0 and gain 0.
    for (int row : {-1, int(epi_Param_Count) - 2, int(epi_Param_Count), 1 << 20}) {
        const EqBand none = BandToEq(block, row);
        EXPECT_EQ(none.kind, 0) << row;
        EXPECT_DOUBLE_EQ(none.gain, 0.0) << row;
    }
    // On the last row, FilterToCurve returns a low-pass drawn at 10 Hz, and EchoReverbHighPass on
    // a negative row gives 0 Hz.
    EXPECT_DOUBLE_EQ(FilterToCurve(block, epi_Param_Count - 1, false).frequency, 10.0);
    EXPECT_DOUBLE_EQ(EchoReverbHighPass(block, -3).frequency, 0.0);
}

struct FilterCase
{
    // typeByte is stored raw in the type row; designType, slope and q are the curve expected from
    // it.
    int typeByte;
    bool isHighPass;
    int designType;
    double slope;
    double q;
};

class FilterConversion : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(FilterConversion, MapsTheTypeByte)
{
    const FilterCase& c = GetParam();
    ParamBlock block {};
    // The test fills the frequency, multiplier and Q rows at typeRow + 1 to typeRow + 3.
    const int typeRow = c.isHighPass ? epi_MicHPF_Type : epi_MicLPF_Type;
    StoreParam(typeRow, static_cast<uint16_t>(c.typeByte), block);
    // Entry 60 is 61.3 Hz, and multiplier index 1 makes it 613 Hz.
    StoreParam(typeRow + 1, 60, block); // 61.3 Hz
    StoreParam(typeRow + 2, 1, block); // x10
    StoreParam(typeRow + 3, 28, block); // Q 2.0

    const FilterCurve curve = FilterToCurve(block, typeRow, c.isHighPass);
    EXPECT_EQ(curve.designType, c.designType);
    EXPECT_DOUBLE_EQ(curve.slope, c.slope);
    // q stays 1.0 for the fixed designs and follows the Q row (28 → 2.0) only for types 3 and 4.
    EXPECT_DOUBLE_EQ(curve.q, c.q);
    EXPECT_NEAR(curve.frequency, 613.0, 1e-9);
}

// Bytes 0 to 2 pick fixed-Q designs, and bytes 3 and 4 pick user Q at slopes −12 and −24. Any
// higher byte becomes Q0707 on a high-pass but EqPeaking on a low-pass.
INSTANTIATE_TEST_SUITE_P(TypeBytes, FilterConversion,
    ::testing::Values(FilterCase {0, true, EqPassQ0577, -24, 1.0},
        FilterCase {1, true, EqPassQ0859, -24, 1.0}, FilterCase {2, true, EqPassQ0707, -24, 1.0},
        FilterCase {3, true, EqPassUserQ, -12, 2.0}, FilterCase {4, true, EqPassUserQ, -24, 2.0},
        FilterCase {5, true, EqPassQ0707, -24, 1.0}, FilterCase {255, true, EqPassQ0707, -24, 1.0},
        FilterCase {0, false, EqPassQ0577, -24, 1.0}, FilterCase {1, false, EqPassQ0859, -24, 1.0},
        FilterCase {2, false, EqPassQ0707, -24, 1.0}, FilterCase {3, false, EqPassUserQ, -12, 2.0},
        FilterCase {4, false, EqPassUserQ, -24, 2.0}, FilterCase {5, false, EqPeaking, -24, 1.0},
        FilterCase {255, false, EqPeaking, -24, 1.0}));

TEST(FilterConversion, ALowPassAtZeroHertzIsDrawnAtTenAndAHighPassIsNot)
{
    ParamBlock block {};
    // Both sub filters sit at FREQ 0 (off). The ×100 multiplier on the low-pass does not move the
    // off case.
    StoreParam(epi_SubHPF, 2, block);
    StoreParam(epi_SubHPF_FREQ, 0, block);
    StoreParam(epi_SubLPF, 2, block);
    StoreParam(epi_SubLPF_FREQ, 0, block);
    StoreParam(epi_SUBLPF_Multiple, 2, block);
    // An off high-pass reads 0 Hz, while an off low-pass is placed at 10 Hz.
    EXPECT_DOUBLE_EQ(FilterToCurve(block, epi_SubHPF, true).frequency, 0.0);
    EXPECT_DOUBLE_EQ(FilterToCurve(block, epi_SubLPF, false).frequency, 10.0);
}

TEST(FilterConversion, ReadsFrequencyMultiplierAndQFromTheRowsAfterTheType)
{
    // The output filters' rows are named irregularly; only their order counts.
    ParamBlock block {};
    // Type 4 takes Q from the row, and Q entry 16 is 1.0. FREQ 143 at ×100 gives 30300 Hz.
    StoreParam(epi_SurL_LPF_TYPE, 4, block);
    StoreParam(epi_SCSURFilter_LPF, 143, block);
    StoreParam(epi_SCSURLPF_Multiple, 2, block);
    StoreParam(epi_SurL_LPF_Q, 16, block);
    const FilterCurve curve = FilterToCurve(block, epi_SurL_LPF_TYPE, false);
    EXPECT_DOUBLE_EQ(curve.frequency, 30300.0);
    EXPECT_DOUBLE_EQ(curve.q, 1.0);
}

TEST(EchoReverbFilters, AreSecondOrderButterworthFromTheirRows)
{
    ParamBlock block {};
    StoreParam(epi_EchoHPF_FREQ, 0, block);
    StoreParam(epi_ReverbHPF_FREQ, 205, block);
    StoreParam(epi_EchoLPF_FREQ, 5, block);
    StoreParam(epi_ReverbLPF_FREQ, 64, block);

    // Each helper takes the row of the frequency it reads, not a type row, and echo and reverb
    // share the same conversion.
    const FilterCurve curves[]
        = {EchoReverbHighPass(block, epi_EchoHPF_FREQ), EchoReverbHighPass(block, epi_ReverbHPF_FREQ),
            EchoReverbLowPass(block, epi_EchoLPF_FREQ), EchoReverbLowPass(block, epi_ReverbLPF_FREQ)};
    const double frequencies[] = {0.0, 1000.0, 6660.0, 20600.0};
    // All four curves are Q0707 at slope −12 with q 1.0. Only the frequency follows the row: HPF 0
    // is off (0 Hz), HPF 205 is 1000 Hz, LPF 5 is 6660 Hz and LPF 64 is 20600 Hz.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(curves[i].designType, EqPassQ0707) << i;
        EXPECT_DOUBLE_EQ(curves[i].slope, -12.0) << i;
        EXPECT_DOUBLE_EQ(curves[i].q, 1.0) << i;
        EXPECT_DOUBLE_EQ(curves[i].frequency, frequencies[i]) << i;
    }
}

} // namespace
