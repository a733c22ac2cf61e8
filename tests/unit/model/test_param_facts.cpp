// What tools know of each catalogue row: where it sits, the raw values it takes, its unit and text.
#include "model/PageBindings.h"
#include "model/ParamCatalogue.h"
#include "model/ParamFacts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// One expected catalogue row. `band` is -1 in every case here except the numbered EQ rows, which
// give their band index. `range` is compared field by field, flags included.
struct RowCase
{
    int row;
    const char* page;
    const char* group;
    const char* caption;
    const char* channel;
    int band;
    ParamRange range;
    const char* unit;
};

class ParamFactsRows : public testing::TestWithParam<RowCase>
{
};

TEST_P(ParamFactsRows, NameTheRowsPlaceRangeAndUnit)
{
    const RowCase& c = GetParam();
    const ParamFacts& f = FactsOf(c.row);
    EXPECT_EQ(f.row, c.row);
    // The facts' name must be the very pointer text of the catalogue entry at the same index, so a
    // row's facts and its descriptor cannot drift apart.
    EXPECT_STREQ(f.name, g_ParamDesc[static_cast<size_t>(c.row)].name);
    EXPECT_STREQ(f.pageCaption, c.page);
    EXPECT_STREQ(f.group, c.group);
    EXPECT_STREQ(f.caption, c.caption);
    EXPECT_STREQ(f.channel, c.channel);
    EXPECT_EQ(f.band, c.band);
    EXPECT_EQ(f.range.min, c.range.min);
    EXPECT_EQ(f.range.max, c.range.max);
    EXPECT_EQ(f.range.flags, c.range.flags);
    EXPECT_STREQ(f.unit, c.unit);
}

// The cases cover rows on a page with a group, a page row with an empty group (SUB output), and
// rows with no page caption at all. The flag values 0x80 and 0x8000 are checked exactly as
// written.
INSTANTIATE_TEST_SUITE_P(Rows, ParamFactsRows,
    testing::Values(
        RowCase {epi_MusicL_HPF_FREQ, "Music", "HPF", "Frequency", "music-l", -1, {0, 143, 0}, "Hz"},
        RowCase {epi_MusicR_HPF_FREQ, "Music", "HPF", "Frequency", "music-r", -1, {0, 143, 0}, "Hz"},
        RowCase {epi_MusicL_HPF_Multiple, "Music", "HPF", "Multiplier", "music-l", -1, {0, 2, 0}, ""},
        RowCase {epi_MusicEQInfo3freq, "Music", "EQ", "Frequency", "music-l", 3, {0, 361, 0}, "Hz"},
        RowCase {epi_Mic2EQInfo0gain, "MIC", "EQ", "Gain", "mic-b", 0, {0, 360, 0}, "dB"},
        RowCase {epi_Rev_EQ0Q, "Effect", "EQ", "Q", "reverb", 0, {0, 100, 0}, ""},
        RowCase {epi_Music_Select, "Music", "EQ", "EQ select", "music-l", -1, {0, 10, 0x80}, ""},
        RowCase {epi_SubMic_Mix, "SUB output", "", "Direct Level", "", -1, {0, 200, 0x8000}, "%"},
        RowCase {epi_MainWorkMode, "", "", "Manual", "", -1, {0, 1, 0x80}, ""},
        RowCase {epi_Musicvolume, "", "Volume", "Music", "", -1, {0, 84, 0}, ""},
        RowCase {epi_SysMicLimterVolume, "", "Volume limit", "MIC limit", "", -1, {0, 84, 0}, ""}));

// One row, a raw value stored into it, and the text the page is expected to show for that value.
struct TextCase
{
    int row;
    uint16_t value;
    const char* text;
};

class ParamFactsTexts : public testing::TestWithParam<TextCase>
{
};

TEST_P(ParamFactsTexts, ReadAsThePageShowsThem)
{
    const TextCase& c = GetParam();
    // Each case begins from a fresh factory block, and StoreParam changes only the tested row, so
    // no case depends on another.
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(c.row, c.value, block);
    EXPECT_EQ(ParamValueText(c.row, block), c.text);
}

// The same raw value reads differently per row. For example, 0 on the HPF frequency and 120 on the
// pitch level both read "OFF", 240 on an EQ gain reads "0.0dB", and setting 0x8000 on the mix
// appends " inverted". LinkAdjust gives empty text.
INSTANTIATE_TEST_SUITE_P(Texts, ParamFactsTexts,
    testing::Values(TextCase {epi_MusicL_HPF_FREQ, 0, "OFF"}, TextCase {epi_MusicL_HPF_Multiple, 2, "x100"},
        TextCase {epi_MicA_Vol, 100, "100%"}, TextCase {epi_Mic_Pitch_Level, 120, "OFF"},
        TextCase {epi_MusicEQInfo3gain, 240, "0.0dB"}, TextCase {epi_Music_Select, 0x83, "band 4 bypass"},
        TextCase {epi_SubMic_Mix, 0x8000 | 120, "120% inverted"},
        TextCase {epi_SysMusicStartVolume, 25, "25"}, TextCase {epi_Mic_LinkAdjust, 1, ""}));

} // namespace

TEST(ParamFacts, EveryRowIsThereOnceByItsName)
{
    // The size check plus the unique-name check below means every row appears exactly once.
    ASSERT_EQ(AllParamFacts().size(), static_cast<size_t>(epi_Param_Count));
    std::set<std::string> names;
    for (const ParamFacts& f : AllParamFacts()) {
        // The name lookup must lead back to the same row for every entry.
        EXPECT_EQ(FindParamByName(f.name), f.row);
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        EXPECT_LE(f.range.min, f.range.max) << f.name;
    }
    EXPECT_FALSE(FindParamByName("musicvolume")); // exact spelling only
    // The box reports 1402 bytes: its preset bookkeeping behind them never comes from it.
    EXPECT_FALSE(FactsOf(epi_RecallMode).readFromBox);
    EXPECT_FALSE(FactsOf(epi_SavetoMode).readFromBox);
    EXPECT_TRUE(FactsOf(epi_SysEffLimterVolume).readFromBox);
    // An empty name must match no row, even though some captions are empty.
    EXPECT_FALSE(FindParamByName(""));
}

TEST(ParamFacts, RangesHoldTheFactoryDefaults)
{
    for (const ParamFacts& f : AllParamFacts()) {
        // Rows with a negative page and an empty group are shown by no control, so their defaults
        // are not held to a range.
        if (f.page < 0 && *f.group == '\0')
            continue; // a row no control shows takes any stored value
        EXPECT_TRUE(f.range.Contains(ParamFactoryDefault(f.row)))
            << f.name << " " << ParamFactoryDefault(f.row);
    }
}

TEST(ParamFacts, ValueBitsOutsideTheRangeAreRefusedFlagsAreNot)
{
    // The mix range is 0..200 with flag 0x8000. 0x8000|200 passes because the flag bit is ignored,
    // 201 exceeds max, and 0x10000 has a bit that is neither value nor flag.
    const ParamRange& mix = FactsOf(epi_SubMic_Mix).range;
    EXPECT_TRUE(mix.Contains(0x8000 | 200));
    EXPECT_FALSE(mix.Contains(201));
    EXPECT_FALSE(mix.Contains(0x10000));
    const ParamRange& freq = FactsOf(epi_MusicL_HPF_FREQ).range;
    EXPECT_TRUE(freq.Contains(143));
    EXPECT_FALSE(freq.Contains(144));
}

TEST(ParamFacts, ChannelsByTheirNames)
{
    // Twelve named channels. "sur-r" sits on page 6, side 1, and unknown names such as "left" find
    // nothing.
    ASSERT_EQ(PageChannels().size(), 12u);
    const auto sur = FindPageChannel("sur-r");
    ASSERT_TRUE(sur);
    EXPECT_EQ(sur->page, 6);
    EXPECT_EQ(sur->side, 1);
    EXPECT_FALSE(FindPageChannel("left"));
    for (const PageChannel& channel : PageChannels()) {
        // Each channel's page and side must have a real select row, or choosing that channel would
        // address no parameter.
        EXPECT_NE(PageAt(channel.page).channels[static_cast<size_t>(channel.side)].selectRow, kNoParam)
            << channel.name;
    }
}
