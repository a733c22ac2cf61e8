// Parsed EQ text onto the box's channels: rounding to the box's tables and ranges, the band order,
// too many filters, HP/LP onto the HPF/LPF with their multipliers and slope types, BYPASS of the
// bands the file leaves unused, what is reported instead of written, and the one edit it makes.
#include "eqtext/EqText.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using eqtext::Channel;
using eqtext::DropReason;
using eqtext::ImportResult;
using eqtext::LineOutcome;
using eqtext::LineResult;
using eqtext::Target;

// Each test passes EQ text to eqtext::Import for one Channel and a starting ParamBlock, then
// checks the ImportResult. The result holds one LineResult per line, with its outcome, drop
// reason, band or filter target and the values the box will hold, plus summary fields such as
// bandsUsed, bypassedBands, the preamp and the rows to write. After applies those rows through
// WithRows, and BandRow finds a band field's row, so a test can read back mode, frequency, gain
// and Q from the block. Parameterised tables cover single band lines, lines that are not written,
// and HP/LP lines. Further tests cover whole files and sending the rows through ParamEditor as one
// edit.
int BandRow(Channel channel, int band, int field)
{
    // A channel's bands follow firstBandMode in blocks of kEqBandRows, with field 0 the mode; band
    // 2's frequency (field 1), for example, is at firstBandMode + 2·kEqBandRows + 1.
    return eqtext::RowsOf(channel).firstBandMode + band * kEqBandRows + field;
}

// The block after the import's rows.
ParamBlock After(const ImportResult& r, const ParamBlock& before = FactoryDefaultBlock())
{
    // Defaults to the factory block; a test that imports against another block must pass that same
    // block here, or the result would be applied to a different starting point.
    return eqtext::WithRows(before, r.rows);
}

// Skips header, preamp and other lines and returns the first Filter line, or nullptr when the text
// has none; callers assert it is not null.
const LineResult* FirstFilterLine(const ImportResult& r)
{
    for (const LineResult& l : r.lines) {
        if (l.line.kind == eqtext::LineKind::Filter)
            return &l;
    }
    return nullptr;
}

// --- channels ---------------------------------------------------------------------------------

TEST(Channels, NameEveryEqChannelOfThePages)
{
    // For each channel listed, every lookup path (by name, by page and channel, and by rows) must
    // lead back to the same entry, and the number listed must equal EqCurveSet::kModelCount.
    int count = 0;
    for (const eqtext::ChannelInfo& info : eqtext::AllChannels()) {
        ++count;
        EXPECT_EQ(eqtext::ChannelByName(info.name), info.id) << info.name;
        EXPECT_EQ(eqtext::ChannelAt(info.page, info.channel), info.id) << info.name;
        const EqChannelRows* rows = EqCurveSet::Rows(info.page, info.channel);
        ASSERT_NE(rows, nullptr) << info.name;
        EXPECT_EQ(&eqtext::RowsOf(info.id), rows);
    }
    EXPECT_EQ(count, EqCurveSet::kModelCount);
    EXPECT_EQ(eqtext::ChannelByName("mic-a"), Channel::MicA);
    EXPECT_EQ(eqtext::ChannelByName("sur-r"), Channel::SurR);
    // A name that is not in the table, here in mixed case, and the empty name give no channel.
    EXPECT_FALSE(eqtext::ChannelByName("Music-L").has_value());
    EXPECT_FALSE(eqtext::ChannelByName("").has_value());
    EXPECT_FALSE(eqtext::ChannelAt(4, 1).has_value()); // center has one channel
}

// --- one band line: the value the box holds and its error -------------------------------------

struct BandCase
{
    const char* name;
    const char* line;
    // The mode the band row gets: in the table PK gives 1, LSC and LS give 2, HSC, HSQ and HS give
    // 3, and OFF gives 0.
    int mode;
    // The frequency of the table entry the box holds after rounding, e.g. 437 Hz when 440 Hz is
    // asked for.
    double boxHz;
    // The gain after rounding to a tenth and clamping to the band's range, e.g. −30 dB becomes
    // −24.
    double boxDb;
    double boxQ; // in the file's terms (a shelf: the box's slope / √2)
    int qRow; // 3 Q, 4 Q2
    // The index written into the row named by qRow.
    int qIndex;
    double fileHz; // the centre the file asks for
};

class MapBand : public testing::TestWithParam<BandCase>
{
};

TEST_P(MapBand, RoundsToTheNearestEntryWithinTheBandsRange)
{
    const BandCase& c = GetParam();
    // Every case imports onto MicA from factory defaults, so the line lands on band 0 of that
    // channel.
    const ImportResult r = eqtext::Import(c.line, Channel::MicA, FactoryDefaultBlock());
    const LineResult* l = FirstFilterLine(r);
    ASSERT_NE(l, nullptr);
    // An OFF line still takes a band, but is reported as BypassedBand with mode 0 and keeps its
    // other values.
    ASSERT_EQ(l->outcome, c.mode == 0 ? LineOutcome::BypassedBand : LineOutcome::Band);
    EXPECT_EQ(l->band, 0);
    EXPECT_EQ(l->target, Target::Band);
    EXPECT_EQ(l->mode, c.mode);
    EXPECT_NEAR(l->boxFrequency, c.boxHz, 1e-9);
    EXPECT_NEAR(l->boxGain, c.boxDb, 1e-9);
    EXPECT_NEAR(l->boxQ, c.boxQ, 1e-4);
    EXPECT_NEAR(l->fileFrequency, c.fileHz, 0.01);
    // FrequencyError is the box's value minus the file's: asking for 440 Hz and holding 437 Hz
    // gives −3.
    EXPECT_NEAR(l->FrequencyError(), c.boxHz - c.fileHz, 0.01);
    // GainError is measured against the parsed gain, so a clamp shows up as error: −30 dB held as
    // −24 gives +6.
    EXPECT_NEAR(l->GainError(), c.boxDb - l->line.filter.gain, 1e-9);

    const ParamBlock after = After(r);
    EXPECT_EQ(::GetParam(BandRow(Channel::MicA, 0, 0), after), c.mode);
    EXPECT_NEAR(EqFrequencyHz(::GetParam(BandRow(Channel::MicA, 0, 1), after)), c.boxHz, 1e-9);
    EXPECT_NEAR(EqGainDb(::GetParam(BandRow(Channel::MicA, 0, 2), after)), c.boxDb, 1e-9);
    // Peaks keep their Q in field 3 and shelves keep their slope in field 4, so qRow picks which
    // row holds qIndex.
    EXPECT_EQ(::GetParam(BandRow(Channel::MicA, 0, c.qRow), after), c.qIndex);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, MapBand, testing::Values(
    BandCase {"exact_entries", "Filter 1: ON PK Fc 1000 Hz Gain 3.0 dB Q 1.41", 1, 1000.0, 3.0, 1.40, 3, 22, 1000.0},
    BandCase {"nearest_frequency_440", "Filter 1: ON PK Fc 440 Hz Gain 1 dB Q 1", 1, 437.0, 1.0, 1.0, 3, 16, 440.0},
    BandCase {"gain_to_nearest_tenth", "Filter 1: ON PK Fc 1000 Hz Gain -3.84 dB Q 1", 1, 1000.0, -3.8, 1.0, 3, 16, 1000.0},
    BandCase {"gain_above_range", "Filter 1: ON PK Fc 1000 Hz Gain 20 dB Q 1", 1, 1000.0, 12.0, 1.0, 3, 16, 1000.0},
    BandCase {"gain_below_range", "Filter 1: ON PK Fc 1000 Hz Gain -30 dB Q 1", 1, 1000.0, -24.0, 1.0, 3, 16, 1000.0},
    BandCase {"q_to_nearest_entry", "Filter 1: ON PK Fc 63 Hz Gain -5.9 dB Q 4.17", 1, 62.5, -5.9, 4.20, 3, 41, 63.0},
    BandCase {"q_above_table", "Filter 1: ON PK Fc 63 Hz Gain -5.9 dB Q 500", 1, 62.5, -5.9, 128.0, 3, 100, 63.0},
    BandCase {"bandwidth_to_q", "Filter 1: ON PK Fc 1000 Hz Gain 3 dB BW Oct 1.0", 1, 1000.0, 3.0, 1.40, 3, 22, 1000.0},
    BandCase {"lowest_frequency", "Filter 1: ON PK Fc 20 Hz Gain 3 dB Q 1", 1, 20.1, 3.0, 1.0, 3, 16, 20.0},
    BandCase {"just_below_the_table", "Filter 1: ON PK Fc 19.6 Hz Gain 3 dB Q 1", 1, 19.7, 3.0, 1.0, 3, 16, 19.6},
    BandCase {"highest_frequency", "Filter 1: ON PK Fc 20700 Hz Gain 3 dB Q 1", 1, 20600.0, 3.0, 1.0, 3, 16, 20700.0},
    // AutoEq's shelves: Q 0.70 is the box's slope 1.00 (index 16), which reads back as Q 0.7071.
    BandCase {"autoeq_low_shelf", "Filter 1: ON LSC Fc 105 Hz Gain 5.9 dB Q 0.70", 2, 105.0, 5.9, 0.707107, 4, 16, 105.0},
    BandCase {"autoeq_high_shelf", "Filter 1: ON HSC Fc 10000 Hz Gain -1.2 dB Q 0.70", 3, 10100.0, -1.2, 0.707107, 4, 16, 10000.0},
    BandCase {"shelf_q_above_slope_table", "Filter 1: ON HSQ Fc 10000 Hz Gain 2 dB Q 3", 3, 10100.0, 2.0, 1.414214, 4, 28, 10000.0},
    // A 12 dB shelf by its corner: centre = corner · 2^(3 / 24) = 38.17 Hz → 37.9 Hz, slope 1.00.
    BandCase {"rew_shelf_by_corner", "Filter 3: ON LS 12dB Fc 35.00 Hz Gain 3.00 dB", 2, 37.9, 3.0, 0.707107, 4, 16, 38.168},
    // A 6 dB high shelf by its corner: centre = 8000 / 2^(6 / 12) = 5657 Hz → 5660 Hz; S = 0.5
    // gives the RBJ Q 0.4926, slope 0.70 → 0.71 (index 10), which reads as Q 0.5020.
    BandCase {"shelf_6db_by_corner", "Filter 3: ON HS 6dB Fc 8000 Hz Gain 6 dB", 3, 5660.0, 6.0, 0.502046, 4, 10, 5656.85},
    // OFF keeps the band's values and bypasses it; a shelf keeps its slope in Q2.
    BandCase {"off_peak", "Filter 1: OFF PK Fc 200 Hz Gain 3 dB Q 2", 0, 198.0, 3.0, 2.0, 3, 28, 200.0},
    BandCase {"off_shelf", "Filter 1: OFF LSC Fc 200 Hz Gain 3 dB Q 0.7", 0, 198.0, 3.0, 0.707107, 4, 16, 200.0}
), [](const testing::TestParamInfo<BandCase>& param) { return std::string(param.param.name); });
// clang-format on

// --- lines that are not written -----------------------------------------------------------------

struct DropCase
{
    const char* name;
    const char* line;
    // The kind of report the first line gets; a dropped line also carries a reason, while preamp,
    // ignored and malformed lines have reason None.
    LineOutcome outcome;
    DropReason reason;
};

class NotWritten : public testing::TestWithParam<DropCase>
{
};

TEST_P(NotWritten, IsReportedAndTakesNoBand)
{
    const DropCase& c = GetParam();
    // A peak line is appended after each case line, so every case also shows that the first line
    // takes no band: the peak still gets band 0 and bandsUsed stays 1.
    const std::string text = std::string(c.line) + "\nFilter 2: ON PK Fc 1000 Hz Gain 2 dB Q 1\n";
    const ImportResult r = eqtext::Import(text, Channel::MainL, FactoryDefaultBlock());
    // The trailing newline adds no LineResult, so two lines give exactly two results.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].outcome, c.outcome);
    EXPECT_EQ(r.lines[0].reason, c.reason);
    // A band of −1 marks a line that holds no band.
    EXPECT_EQ(r.lines[0].band, -1);
    // The next filter still takes band 0.
    EXPECT_EQ(r.lines[1].outcome, LineOutcome::Band);
    EXPECT_EQ(r.lines[1].band, 0);
    EXPECT_EQ(r.bandsUsed, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, NotWritten, testing::Values(
    DropCase {"band_pass", "Filter 1: ON BP Fc 1000 Hz Q 2", LineOutcome::Dropped, DropReason::TypeNotHeld},
    DropCase {"notch", "Filter 1: ON NO Fc 60 Hz Q 30", LineOutcome::Dropped, DropReason::TypeNotHeld},
    DropCase {"all_pass", "Filter 1: ON AP Fc 300 Hz Q 0.7", LineOutcome::Dropped, DropReason::TypeNotHeld},
    DropCase {"off_band_pass", "Filter 1: OFF BP Fc 1000 Hz Q 2", LineOutcome::Dropped, DropReason::TypeNotHeld},
    DropCase {"below_the_table", "Filter 1: ON PK Fc 10 Hz Gain 3 dB Q 1", LineOutcome::Dropped, DropReason::FrequencyOutOfRange},
    DropCase {"above_the_table", "Filter 1: ON PK Fc 22000 Hz Gain 3 dB Q 1", LineOutcome::Dropped, DropReason::FrequencyOutOfRange},
    DropCase {"off_high_pass", "Filter 1: OFF HP Fc 30 Hz", LineOutcome::Dropped, DropReason::FilterOff},
    DropCase {"high_pass_too_low", "Filter 1: ON HP Fc 10 Hz", LineOutcome::Dropped, DropReason::FrequencyOutOfRange},
    DropCase {"preamp", "Preamp: -6.5 dB", LineOutcome::Preamp, DropReason::None},
    DropCase {"include", "Include: other.txt", LineOutcome::Ignored, DropReason::None},
    DropCase {"comment", "# REW export", LineOutcome::Ignored, DropReason::None},
    DropCase {"empty_slot", "Filter 1: ON None", LineOutcome::Ignored, DropReason::None},
    DropCase {"malformed", "Filter 1: ON PK Fc nan Hz Gain 3 dB Q 1", LineOutcome::Malformed, DropReason::None},
    DropCase {"unknown_type", "Filter 1: ON XYZ Fc 100 Hz Gain 3 dB Q 1", LineOutcome::Malformed, DropReason::None}
), [](const testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(MapFile, MoreFiltersThanBandsDropsTheRestInOrder)
{
    // Nine peak lines at 100·(i + 1) Hz, from 100 to 900 Hz, one more than twice as many bands as
    // are left after seven.
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += "Filter " + std::to_string(i + 1) + ": ON PK Fc " + std::to_string(100 * (i + 1))
            + " Hz Gain 1 dB Q 1\n";
    const ImportResult r = eqtext::Import(text, Channel::Center, FactoryDefaultBlock()); // 7 bands
    ASSERT_EQ(r.lines.size(), 9u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(r.lines[static_cast<size_t>(i)].outcome, LineOutcome::Band);
        EXPECT_EQ(r.lines[static_cast<size_t>(i)].band, i);
    }
    EXPECT_EQ(r.lines[7].reason, DropReason::NoBandLeft);
    EXPECT_EQ(r.lines[8].reason, DropReason::NoBandLeft);
    // All seven bands are used, so there is none left over to bypass.
    EXPECT_TRUE(r.bypassedBands.empty());
}

TEST(MapFile, SetsTheBandsTheFileDoesNotUseToBypass)
{
    const ParamBlock before = FactoryDefaultBlock(); // every band is a peak (mode 1)
    const ImportResult r = eqtext::Import(
        "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 2\nFilter 2: OFF PK Fc 200 Hz Gain 1 dB Q 1\n",
        Channel::MusicR, before);
    // MusicR has 11 bands; filters 1 and 2 take bands 0 and 1 (the OFF line still uses one),
    // leaving 9 to bypass, bands 2 to 10.
    EXPECT_EQ(r.bandCount, 11);
    EXPECT_EQ(r.bandsUsed, 2);
    ASSERT_EQ(r.bypassedBands.size(), 9u);
    EXPECT_EQ(r.bypassedBands.front(), 2);
    EXPECT_EQ(r.bypassedBands.back(), 10);
    const ParamBlock after = After(r, before);
    EXPECT_EQ(::GetParam(BandRow(Channel::MusicR, 0, 0), after), 1);
    // The OFF line's band keeps its place but is set to mode 0.
    EXPECT_EQ(::GetParam(BandRow(Channel::MusicR, 1, 0), after), 0);
    for (int band = 2; band < 11; ++band) {
        EXPECT_EQ(::GetParam(BandRow(Channel::MusicR, band, 0), after), 0) << band;
        // Only the mode changes: the band keeps its values for when it is switched on again.
        for (int field = 1; field < kEqBandRows; ++field)
            EXPECT_EQ(::GetParam(BandRow(Channel::MusicR, band, field), after),
                ::GetParam(BandRow(Channel::MusicR, band, field), before));
    }
    // Nothing outside the channel's bands changes: the other channel, the filters.
    for (int row = 0; row < epi_Param_Count; ++row) {
        // The channel's band rows run from first to first + 11·kEqBandRows; every row outside
        // them, filters and other channels included, must match before.
        const int first = BandRow(Channel::MusicR, 0, 0);
        if (row >= first && row < first + 11 * kEqBandRows)
            continue;
        EXPECT_EQ(::GetParam(row, after), ::GetParam(row, before)) << row;
    }
}

TEST(MapFile, ReportsThePreampAndWritesNothingForIt)
{
    const ImportResult r
        = eqtext::Import("Preamp: -6.5 dB\nPreamp: -1 dB\n", Channel::Sub, FactoryDefaultBlock());
    // Preamp lines are added together: −6.5 + −1 = −7.5, and nothing is written for them.
    EXPECT_TRUE(r.hasPreamp);
    EXPECT_DOUBLE_EQ(r.preamp, -7.5);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].outcome, LineOutcome::Preamp);
    // Only the bands, all unused, change (to BYPASS).
    for (const RowValue& v : r.rows)
        EXPECT_EQ(v.value, 0);
    // Seven rows: one mode row for each of Sub's seven bands, since the text uses none of them.
    EXPECT_EQ(r.rows.size(), 7u);
}

TEST(MapFile, SaysWhenTheChannelsEqIsBypassed)
{
    ParamBlock block = FactoryDefaultBlock();
    // Setting bit 0x80 in the row just before MainR's first band mode is what Import reports as
    // eqBypassed; the flag is read per channel, so MainL stays unaffected. The text is empty, so
    // only the flag is tested.
    const int selectRow = eqtext::RowsOf(Channel::MainR).firstBandMode - 1;
    EXPECT_FALSE(eqtext::Import("", Channel::MainR, block).eqBypassed);
    StoreParam(selectRow, static_cast<uint16_t>(GetParam(selectRow, block) | 0x80), block);
    EXPECT_TRUE(eqtext::Import("", Channel::MainR, block).eqBypassed);
    EXPECT_FALSE(eqtext::Import("", Channel::MainL, block).eqBypassed);
}

TEST(MapFile, WritesOnlyRowsThatDiffer)
{
    const char* text = "Filter 1: ON PK Fc 1000 Hz Gain 3 dB Q 1.41\n";
    // Import writes only rows whose value differs from the given block.
    const ImportResult first = eqtext::Import(text, Channel::MainR, FactoryDefaultBlock());
    ASSERT_FALSE(first.rows.empty());
    // Importing the same text onto the result of the first import yields no rows, while the line
    // is still reported as placed on a band.
    const ImportResult again = eqtext::Import(text, Channel::MainR, After(first));
    EXPECT_TRUE(again.rows.empty());
    EXPECT_EQ(again.lines[0].outcome, LineOutcome::Band);
}

TEST(MapFile, RefusesATextAbove64KiBWhole)
{
    // One byte over kMaxTextBytes: the whole text is refused with TooLarge, and it gives neither
    // rows nor line results, so no part of it is parsed.
    const std::string text(eqtext::kMaxTextBytes + 1, '#');
    const ImportResult r = eqtext::Import(text, Channel::MainL, FactoryDefaultBlock());
    EXPECT_EQ(r.status, eqtext::DecodeStatus::TooLarge);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.lines.empty());
}

// --- HP and LP onto the channel's HPF and LPF -----------------------------------------------------

struct FilterCase
{
    const char* name;
    Channel channel;
    const char* text;
    Target target;
    int type; // -1 for echo and reverb
    // The multiplier index of the frequency: 0 for x1, 1 for x10, 2 for x100, following the
    // table's ranges.
    int multiple;
    double boxHz;
    double boxQ;
    // fileSlope is the dB/octave the file's line or pair asks for; boxSlope is what the box holds,
    // e.g. 6 asked and 12 held for a first-order line.
    double fileSlope;
    double boxSlope;
};

class MapFilter : public testing::TestWithParam<FilterCase>
{
};

TEST_P(MapFilter, TakesTheNearestFrequencySlopeAndQ)
{
    const FilterCase& c = GetParam();
    const ImportResult r = eqtext::Import(c.text, c.channel, FactoryDefaultBlock());
    const LineResult* l = FirstFilterLine(r);
    ASSERT_NE(l, nullptr);
    // Prints the drop reason as a number when the line was not placed on a filter.
    ASSERT_EQ(l->outcome, LineOutcome::Filter) << static_cast<int>(l->reason);
    EXPECT_EQ(l->target, c.target);
    EXPECT_EQ(l->filterType, c.type);
    EXPECT_NEAR(l->boxFrequency, c.boxHz, 1e-9);
    EXPECT_NEAR(l->boxQ, c.boxQ, 1e-6);
    EXPECT_EQ(l->fileSlope, c.fileSlope);
    EXPECT_EQ(l->boxSlope, c.boxSlope);
    const EqChannelRows& rows = eqtext::RowsOf(c.channel);
    // Each filter group starts at its row: type at row, frequency index at + 1, multiplier at + 2
    // and Q at + 3.
    const int row = c.target == Target::HighPass ? rows.highPassRow : rows.lowPassRow;
    const ParamBlock after = After(r);
    // A filter the file names is written, so its kept flag is false.
    EXPECT_EQ(c.target == Target::HighPass ? r.highPassKept : r.lowPassKept, false);
    // Echo and reverb have one row per filter holding a frequency index converted by their own
    // scales; type, multiplier and Q are not checked for them.
    if (rows.effectFilters) {
        const double hz = c.target == Target::HighPass ? EchoReverbHighPassHz(::GetParam(row, after))
                                                       : EchoReverbLowPassHz(::GetParam(row, after));
        EXPECT_EQ(hz, c.boxHz);
        return;
    }
    EXPECT_EQ(::GetParam(row, after), c.type);
    EXPECT_EQ(::GetParam(row + 2, after), c.multiple);
    // The held frequency comes from the index at row + 1 scaled by the multiplier at row + 2, e.g.
    // hp_x10 asks 500 Hz and holds 496 Hz with multiplier 1.
    EXPECT_EQ(FilterFrequencyHz(::GetParam(row + 1, after), ::GetParam(row + 2, after)), c.boxHz);
    // Only types from kUserQ12Type up store a Q of their own in row + 3; the lower types are
    // checked through boxQ alone.
    if (c.type >= eqtext::kUserQ12Type) {
        EXPECT_NEAR(QValue(::GetParam(row + 3, after)), c.boxQ, 1e-9);
    }
    // The second line of a pair follows the first.
    if (c.fileSlope == 24.0) {
        ASSERT_GE(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[1].outcome, LineOutcome::Merged);
        EXPECT_EQ(r.lines[1].target, c.target);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, MapFilter, testing::Values(
    // x1 up to 303 Hz, x10 up to 3030 Hz, x100 above.
    FilterCase {"hp_x1", Channel::MainL, "Filter 1: ON HP Fc 30 Hz", Target::HighPass, 3, 0, 30.1, 0.71, 12, 12},
    FilterCase {"hp_x1_top", Channel::MainL, "Filter 1: ON HP Fc 303 Hz", Target::HighPass, 3, 0, 303.0, 0.71, 12, 12},
    FilterCase {"hp_x10", Channel::Sub, "Filter 1: ON HPQ Fc 500 Hz Q 0.5", Target::HighPass, 3, 1, 496.0, 0.50, 12, 12},
    FilterCase {"lp_x10", Channel::Sub, "Filter 1: ON LPQ Fc 120 Hz Q 1.0", Target::LowPass, 3, 0, 120.0, 1.0, 12, 12},
    FilterCase {"lp_x100", Channel::MusicL, "Filter 1: ON LP Fc 12000 Hz", Target::LowPass, 3, 2, 12000.0, 0.71, 12, 12},
    FilterCase {"lp_x100_top", Channel::MicB, "Filter 1: ON LP Fc 20700 Hz", Target::LowPass, 3, 2, 20600.0, 0.71, 12, 12},
    FilterCase {"filter_q_above_table", Channel::MainL, "Filter 1: ON HPQ Fc 80 Hz Q 5", Target::HighPass, 3, 0, 80.3, 1.50, 12, 12},
    // First order: the nearest slope type is 12 dB/octave.
    FilterCase {"hp_first_order", Channel::SurL, "Filter 1: ON HP1 Fc 40 Hz", Target::HighPass, 3, 0, 40.1, 0.71, 6, 12},
    // Two equal sections: 24 dB/octave, the fixed-Q type when the Q is one of theirs.
    FilterCase {"pair_butterworth", Channel::Center, "Filter 1: ON HP Fc 80 Hz\nFilter 2: ON HP Fc 80 Hz", Target::HighPass, 2, 0, 80.3, 0.707107, 24, 24},
    FilterCase {"pair_q0577", Channel::Center, "Filter 1: ON HPQ Fc 80 Hz Q 0.5774\nFilter 2: ON HPQ Fc 80 Hz Q 0.5774", Target::HighPass, 0, 0, 80.3, 0.577350, 24, 24},
    FilterCase {"pair_q0859", Channel::SurR, "Filter 1: ON LPQ Fc 2020 Hz Q 0.859\nFilter 2: ON LPQ Fc 2020 Hz Q 0.859", Target::LowPass, 1, 1, 2020.0, 0.859, 24, 24},
    FilterCase {"pair_user_q", Channel::MainR, "Filter 1: ON LPQ Fc 2020 Hz Q 1.2\nFilter 2: ON LPQ Fc 2020 Hz Q 1.2", Target::LowPass, 4, 1, 2020.0, 1.19, 24, 24},
    // Echo and reverb: one Butterworth 12 dB row each.
    FilterCase {"echo_hp", Channel::Echo, "Filter 1: ON HP Fc 101 Hz", Target::HighPass, -1, 0, 101.0, 0.707107, 12, 12},
    FilterCase {"reverb_lp", Channel::Reverb, "Filter 1: ON LP Fc 12000 Hz", Target::LowPass, -1, 0, 12000.0, 0.707107, 12, 12},
    FilterCase {"echo_pair", Channel::Echo, "Filter 1: ON HP Fc 101 Hz\nFilter 2: ON HP Fc 101 Hz", Target::HighPass, -1, 0, 101.0, 0.707107, 24, 12}
), [](const testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(MapFile, OneHighPassAndOneLowPassPerChannel)
{
    const ImportResult r
        = eqtext::Import("Filter 1: ON HP Fc 30 Hz\nFilter 2: ON HP Fc 60 Hz\nFilter 3: ON LP Fc 10000 Hz\n",
            Channel::MainL, FactoryDefaultBlock());
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].outcome, LineOutcome::Filter);
    // The second HP line differs from the first (60 Hz against 30 Hz), so it does not pair up; it
    // finds the HPF taken and is dropped with NoFilterLeft.
    EXPECT_EQ(r.lines[1].reason, DropReason::NoFilterLeft);
    EXPECT_EQ(r.lines[2].outcome, LineOutcome::Filter);
    // HP and LP lines go to the filter rows, so no band is used.
    EXPECT_EQ(r.bandsUsed, 0);
}

TEST(MapFile, LeavesFiltersTheFileDoesNotNameAsTheyAre)
{
    const ImportResult r
        = eqtext::Import("Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 2\n", Channel::Sub, FactoryDefaultBlock());
    EXPECT_TRUE(r.highPassKept);
    EXPECT_TRUE(r.lowPassKept);
    const EqChannelRows& rows = eqtext::RowsOf(Channel::Sub);
    for (const RowValue& v : r.rows) {
        // Each filter group is four rows long, so no written row may fall in either group.
        EXPECT_FALSE(v.index >= rows.highPassRow && v.index < rows.highPassRow + 4);
        EXPECT_FALSE(v.index >= rows.lowPassRow && v.index < rows.lowPassRow + 4);
    }
}

TEST(MapFile, EchoFiltersOutsideTheirRangeAreDropped)
{
    const ImportResult r = eqtext::Import(
        "Filter 1: ON LP Fc 3000 Hz\nFilter 2: ON HP Fc 2000 Hz\n", Channel::Echo, FactoryDefaultBlock());
    ASSERT_EQ(r.lines.size(), 2u);
    // On echo, an LP at 3000 Hz and an HP at 2000 Hz are both outside echo's ranges, so both are
    // dropped and the LPF is left as it was.
    EXPECT_EQ(r.lines[0].reason, DropReason::FrequencyOutOfRange);
    EXPECT_EQ(r.lines[1].reason, DropReason::FrequencyOutOfRange);
    EXPECT_TRUE(r.lowPassKept);
}

// --- whole files from the tools ---------------------------------------------------------------

constexpr const char* kAutoEq = "Preamp: -6.2 dB\n"
                                "Filter 1: ON LSC Fc 105 Hz Gain 5.9 dB Q 0.70\n"
                                "Filter 2: ON PK Fc 161 Hz Gain -2.5 dB Q 0.46\n"
                                "Filter 3: ON PK Fc 1283 Hz Gain 1.9 dB Q 1.52\n"
                                "Filter 4: ON PK Fc 2947 Hz Gain -3.1 dB Q 2.63\n"
                                "Filter 5: ON PK Fc 5452 Hz Gain 4.6 dB Q 4.00\n"
                                "Filter 6: ON PK Fc 6270 Hz Gain -3.5 dB Q 2.21\n"
                                "Filter 7: ON PK Fc 7590 Hz Gain 2.2 dB Q 4.38\n"
                                "Filter 8: ON PK Fc 8760 Hz Gain -1.4 dB Q 3.09\n"
                                "Filter 9: ON PK Fc 19685 Hz Gain -2.8 dB Q 0.59\n"
                                "Filter 10: ON HSC Fc 10000 Hz Gain -1.2 dB Q 0.70\n";

// CRLF line ends, a header, a decimal comma at filter 4, a shelf given by its slope in dB, an OFF
// band and two empty slots, all in one text.
constexpr const char* kRew = "Filter Settings file\r\n"
                             "\r\n"
                             "Room EQ V5.20.13\r\n"
                             "Dated: 14-Dec-2026 10:15:02\r\n"
                             "\r\n"
                             "Notes:\r\n"
                             "\r\n"
                             "Equaliser: Generic\r\n"
                             "Averages 1\r\n"
                             "Filter  1: ON  PK       Fc   42.50 Hz  Gain  -8.30 dB  Q  6.250\r\n"
                             "Filter  2: ON  PK       Fc   63.00 Hz  Gain  -5.90 dB  Q  4.170\r\n"
                             "Filter  3: ON  LS 12dB  Fc   35.00 Hz  Gain   3.00 dB\r\n"
                             "Filter  4: ON  PK       Fc   125,0 Hz  Gain  -3.50 dB  BW Oct 0.3333\r\n"
                             "Filter  5: OFF PK       Fc   180.0 Hz  Gain  -2.00 dB  Q  3.000\r\n"
                             "Filter  6: ON  None\r\n"
                             "Filter  7: ON  None\r\n";

TEST(MapFile, AnAutoEqFileFillsTenBandsOfAMicAndBypassesTheRest)
{
    // MicB has 20 bands: ten are used by the filter lines and ten are bypassed.
    const ImportResult r = eqtext::Import(kAutoEq, Channel::MicB, FactoryDefaultBlock());
    EXPECT_TRUE(r.hasPreamp);
    EXPECT_DOUBLE_EQ(r.preamp, -6.2);
    EXPECT_EQ(r.bandsUsed, 10);
    EXPECT_EQ(r.bypassedBands.size(), 10u);
    const ParamBlock after = After(r);
    // The ten lines take bands 0 to 9 in order: band 0 the low shelf (2), band 9 the high shelf
    // (3), and the eight peaks between them mode 1.
    EXPECT_EQ(::GetParam(BandRow(Channel::MicB, 0, 0), after), 2);
    EXPECT_EQ(::GetParam(BandRow(Channel::MicB, 9, 0), after), 3);
    for (int band = 1; band < 9; ++band)
        EXPECT_EQ(::GetParam(BandRow(Channel::MicB, band, 0), after), 1);
    // Every placed band within half a table step of the file (36 steps an octave), and its gain
    // within 0.05 dB.
    for (const LineResult& l : r.lines) {
        if (l.outcome != LineOutcome::Band)
            continue;
        // log2 of the ratio is the distance in octaves between the held and the asked frequency;
        // the bound is 1/60 octave.
        EXPECT_LT(std::abs(std::log2(l.boxFrequency / l.fileFrequency)), 1.0 / 60.0) << l.line.text;
        EXPECT_LE(std::abs(l.GainError()), 0.05 + 1e-9) << l.line.text;
    }
}

TEST(MapFile, ARewExportFillsSevenBandsOfAnOutput)
{
    const ImportResult r = eqtext::Import(kRew, Channel::Sub, FactoryDefaultBlock());
    int ignored = 0;
    for (const LineResult& l : r.lines)
        ignored += l.outcome == LineOutcome::Ignored ? 1 : 0;
    EXPECT_EQ(ignored, 8); // the header's six lines and two empty slots
    // Filters 1 to 5 take bands 0 to 4, the OFF line included; the None slots and header lines
    // take none.
    EXPECT_EQ(r.bandsUsed, 5);
    const ParamBlock after = After(r);
    // Filter 3 lands on band 2 because filters 1 and 2 came before it.
    EXPECT_EQ(::GetParam(BandRow(Channel::Sub, 2, 0), after), 2); // the 12 dB low shelf
    EXPECT_EQ(EqFrequencyHz(::GetParam(BandRow(Channel::Sub, 3, 1), after)), 125.0); // decimal comma
    EXPECT_EQ(::GetParam(BandRow(Channel::Sub, 3, 3), after), NearestQIndex(431.89)); // BW Oct 1/3
    // Filter 5 is OFF: it keeps band 4 but in mode 0, and band 5 onward is bypassed because it is
    // unused.
    EXPECT_EQ(::GetParam(BandRow(Channel::Sub, 4, 0), after), 0); // OFF
    EXPECT_EQ(::GetParam(BandRow(Channel::Sub, 5, 0), after), 0); // unused
    EXPECT_FALSE(r.hasPreamp);
}

// --- the one edit ---------------------------------------------------------------------------------

class Listener : public IEditListener
{
public:
    // Records each ChangeSet the editor reports, so the test can count the edits and revert one.
    void OnEdit(const ChangeSet& changes) override { sets.push_back(changes); }
    std::vector<ChangeSet> sets;
};

TEST(MapFile, TheRowsAreOneEditOfTheEditPathAndRevertWhole)
{
    ParamModel model;
    ParamEditor editor(model);
    Listener listener;
    editor.AddListener(&listener);
    const ParamBlock before = model.Current();
    const ImportResult r = eqtext::Import(kAutoEq, Channel::MainL, before);
    // All of the import's rows go in one WriteRows call, which the listener sees as exactly one
    // ChangeSet.
    editor.WriteRows(r.rows);
    ASSERT_EQ(listener.sets.size(), 1u);
    // Applying the rows through the editor gives the same block as WithRows gives on the starting
    // block.
    EXPECT_EQ(model.Current(), eqtext::WithRows(before, r.rows));
    // Reverting that one ChangeSet restores the whole block, so a single revert takes back the
    // entire import.
    editor.Revert(listener.sets.front());
    EXPECT_EQ(model.Current(), before);
}

} // namespace
