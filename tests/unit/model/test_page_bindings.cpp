// The binding table held against the catalogue, the page facts, the lookups and the value texts.
#include "model/PageBindings.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// gtest picks up this overload when it prints a Binding parameter, so a failing EveryBinding row
// is named by its widget id rather than by raw bytes.
[[maybe_unused]] static void PrintTo(const Binding& b, std::ostream* os)
{
    *os << "widget " << b.id;
}

namespace {

// Lowercases a catalogue name so the substring checks below ignore case. Each char goes through
// unsigned char before tolower, because a negative char value would be undefined. The row must be
// a valid catalogue index, since nothing checks it.
std::string LowerName(int row)
{
    std::string name = g_ParamDesc[static_cast<size_t>(row)].name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// True if any of the parts occurs anywhere in the lowercased name; an empty list gives false.
bool NameHas(int row, std::initializer_list<const char*> parts)
{
    const std::string name = LowerName(row);
    return std::any_of(
        parts.begin(), parts.end(), [&](const char* p) { return name.find(p) != std::string::npos; });
}

// The size check comes first so the compare offset s.size() - end.size() cannot wrap below zero.
bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Byte width of a catalogue row: 1 allows values up to 0xFF, anything else up to 0xFFFF (see the
// limit check below).
int Width(int row)
{
    return g_ParamDesc[static_cast<size_t>(row)].bytes;
}

// The rows of each bit convention, as the box defines them.
const std::set<int> kMixRows = {epi_Main_MU, epi_Main_MI, epi_Main_Echo, epi_Main_Rev, epi_SCCEN_MU,
    epi_SCCEN_MI, epi_SCCEN_Echo, epi_SCCEN_Rev, epi_SubMusic_Mix, epi_SubMic_Mix, epi_Sub_Echo, epi_Sub_Rev,
    epi_SCSUR_MU, epi_SCSUR_MI, epi_SCSUR_Echo, epi_SCSUR_Rev};
// Rows that the EffectLevel and EffectLevelOn rules may name, where the level sits in the low bits
// and a flag sits above them.
const std::set<int> kEffectLevelRows
    = {epi_EchoEFFLevel, epi_EchoDirectLevel, epi_ReverbLevel, epi_Reverb_DrectLevel};

// Where each channel of a two-channel page lives in the catalogue (first rows, second rows).
struct ChannelRange
{
    // Inclusive bounds: a pair's first row must lie in firstLo…firstHi and its second row in
    // secondLo…secondHi.
    int firstLo, firstHi, secondLo, secondHi;
};
// Keyed by page index. Pages 4 and 5 have one channel, so a binding there with a second row fails
// the lookup below.
const std::map<int, ChannelRange> kChannelRanges = {
    {0, {455, 525, 526, 593}}, // music L / R
    {1, {3, 154, 155, 302}}, // MIC A / B
    {2, {309, 382, 383, 454}}, // echo / reverb
    {3, {594, 671, 672, 739}}, // main L / R
    {6, {890, 967, 968, 1035}}, // SUR L / R
};

class EveryBinding : public ::testing::TestWithParam<Binding>
{
};

// Every table row must have a caption, a range with 0 ≤ min ≤ max, and rows that exist in the
// catalogue. The range's max must also fit the row's width.
TEST_P(EveryBinding, NamesParametersThatFitItsRange)
{
    const Binding& b = GetParam();
    // Dereferencing the caption also means a null caption would crash here rather than fail
    // quietly.
    EXPECT_NE(*b.caption, '\0');
    ASSERT_LE(b.min, b.max);
    EXPECT_GE(b.min, 0);
    if (b.first == kNoParam) {
        // Only the effect page's selection is no parameter.
        EXPECT_EQ(b.rule, BindingRule::ChannelSelect);
        EXPECT_EQ(b.page, 2);
        return;
    }
    ASSERT_GE(b.first, 0);
    ASSERT_LT(b.first, epi_Param_Count);
    // A one-byte row caps max at 255, a two-byte row at 65535.
    const int limit = Width(b.first) == 1 ? 0xFF : 0xFFFF;
    EXPECT_LE(b.max, limit) << g_ParamDesc[static_cast<size_t>(b.first)].name;
    if (b.second != kNoParam) {
        ASSERT_GE(b.second, 0);
        ASSERT_LT(b.second, epi_Param_Count);
        EXPECT_NE(b.first, b.second);
        EXPECT_EQ(Width(b.first), Width(b.second)) << "both channels of a control have one width";
        // A paired control must sit on a two-channel page, with its first row in the first
        // channel's block and its second row in the second's.
        const auto range = kChannelRanges.find(b.page);
        ASSERT_NE(range, kChannelRanges.end()) << "only two-channel pages bind pairs";
        EXPECT_TRUE(b.first >= range->second.firstLo && b.first <= range->second.firstHi);
        EXPECT_TRUE(b.second >= range->second.secondLo && b.second <= range->second.secondHi);
    }
}

// A page slider's text widget is its id + 4000, a volume bar slider's is its id + 2000, and every
// other control has none. For example, slider 2120 has text 6120, and bar slider 2000 has text
// 4000.
TEST_P(EveryBinding, HasTheValueTextItsKindCalls)
{
    const Binding& b = GetParam();
    const bool pageSlider = b.kind == ControlKind::Slider && b.page != kNoPage;
    if (pageSlider)
        EXPECT_EQ(b.textId, b.id + 4000);
    else if (b.rule == BindingRule::MasterVolume)
        EXPECT_EQ(b.textId, b.id + 2000) << "the volume bar's texts are 4000 … 4002";
    else
        EXPECT_EQ(b.textId, 0);
    // Checked both ways: a text id needs a display format, and a format needs a text to show it
    // in.
    EXPECT_EQ(b.textId == 0, b.format == DisplayFormat::None);
}

// Each rule against the catalogue: the rows it names are of the kind it treats.
TEST_P(EveryBinding, FollowsARuleThatSuitsItsRows)
{
    // Checks first and, if present, second against the rule's expectation about the row's name or
    // position. Then it checks the display format against the row.
    const Binding& b = GetParam();
    std::vector<int> rows {b.first};
    if (b.second != kNoParam)
        rows.push_back(b.second);
    for (int row : rows) {
        if (row == kNoParam)
            continue;
        const std::string name = LowerName(row);
        switch (b.rule) {
        case BindingRule::MasterVolume:
            EXPECT_EQ(b.limitRow, MasterVolumeLimitRow(row));
            EXPECT_NE(b.limitRow, kNoParam);
            break;
        case BindingRule::FilterFrequency:
            EXPECT_TRUE(NameHas(row, {"freq", "filter_"})) << name;
            // The frequency row's multiplier row must itself be a multiplier, so the pair can be
            // read together.
            EXPECT_TRUE(NameHas(FilterMultipleRow(row), {"multiple"})) << name;
            EXPECT_EQ(b.max, kChannelFilterMaxIndex);
            break;
        case BindingRule::FilterQ:
            EXPECT_TRUE(EndsWith(name, "_q")) << name;
            EXPECT_EQ(b.max, kChannelFilterQMaxIndex);
            break;
        case BindingRule::FilterMultiplier:
            EXPECT_TRUE(NameHas(row, {"multiple"})) << name;
            EXPECT_EQ(b.max, kMultipleMaxIndex);
            break;
        case BindingRule::FilterType:
            EXPECT_TRUE(NameHas(row, {"type"}) || EndsWith(name, "hpf") || EndsWith(name, "lpf")) << name;
            // Checked from the type row: the Q row must sit three rows further on.
            EXPECT_TRUE(EndsWith(LowerName(row + 3), "_q")) << "Type, FREQ, Multiple, Q: " << name;
            break;
        case BindingRule::EchoFilter:
            EXPECT_TRUE(EndsWith(name, "hpf_freq") || EndsWith(name, "lpf_freq")) << name;
            break;
        case BindingRule::MixLevel:
            EXPECT_TRUE(kMixRows.count(row)) << name;
            // Bit 15 is the polarity flag that MixSign reads, so the level may not reach it.
            EXPECT_LE(b.max, 0x7FFF) << "the level lies in bits 0 … 14";
            break;
        case BindingRule::MixSign:
            EXPECT_TRUE(kMixRows.count(row)) << name;
            break;
        case BindingRule::EffectLevel:
            EXPECT_TRUE(kEffectLevelRows.count(row)) << name;
            // Bit 7 is the on/off flag that EffectLevelOn reads, so the level stays within 0…127.
            EXPECT_LE(b.max, 0x7F) << "the level lies in bits 0 … 6";
            break;
        case BindingRule::EffectLevelOn:
            EXPECT_TRUE(kEffectLevelRows.count(row)) << name;
            break;
        case BindingRule::ChannelDelay:
            EXPECT_TRUE(NameHas(row, {"delay"})) << name;
            EXPECT_EQ(b.second, kNoParam);
            break;
        case BindingRule::Mute:
            EXPECT_TRUE(NameHas(row, {"mute"})) << name;
            EXPECT_EQ(b.second, kNoParam);
            break;
        case BindingRule::TapSwitch:
            EXPECT_TRUE(NameHas(row, {"tap"}) && NameHas(row, {"level"})) << name;
            break;
        case BindingRule::SourceSelect:
            EXPECT_EQ(row, epi_SysMusicInPort_Gain);
            break;
        case BindingRule::SourceGain:
            // Four gain rows; the row after them is the control mode, which the source must never reach.
            EXPECT_EQ(row, epi_Sys_Music_AIN1Gain);
            EXPECT_STREQ(g_ParamDesc[static_cast<size_t>(row + 3)].name, "Sys_Music_SPDIFGain");
            EXPECT_EQ(row + 4, epi_SysControl_Mode);
            break;
        case BindingRule::ChannelSelect:
            // A channel radio writes the page's link row, so it must name exactly that row.
            EXPECT_EQ(row, PageAt(b.page).selectionRow);
            break;
        case BindingRule::EqPass:
            // The pass button's first row must be channel 0's EQ select row, and its second row
            // channel 1's.
            EXPECT_EQ(row, PageAt(b.page).channels[row == b.first ? 0 : 1].selectRow);
            break;
        case BindingRule::WorkMode:
        case BindingRule::Scene:
            EXPECT_EQ(row, epi_MainWorkMode);
            break;
        case BindingRule::Plain:
            break;
        }
        // Each formatted value must use the row kind and the max that its text scale expects. For
        // example, a limit level's max and offset come from the same row's threshold functions.
        switch (b.format) {
        case DisplayFormat::LimitLevel:
            EXPECT_TRUE(NameHas(row, {"lu"})) << name;
            EXPECT_EQ(b.offset, ThresholdOffset(row)) << name;
            EXPECT_EQ(b.max, ThresholdMaxValue(row)) << name;
            break;
        case DisplayFormat::Attack:
            EXPECT_TRUE(EndsWith(name, "at")) << name;
            EXPECT_EQ(b.max, kAttackMaxIndex);
            break;
        case DisplayFormat::Release:
            EXPECT_TRUE(EndsWith(name, "rt")) << name;
            EXPECT_EQ(b.max, kReleaseMaxIndex);
            break;
        case DisplayFormat::Ratio:
            EXPECT_TRUE(EndsWith(name, "ratio")) << name;
            EXPECT_EQ(b.max, kRatioMaxIndex);
            break;
        case DisplayFormat::Delay:
            EXPECT_EQ(b.max, kDelayMaxValue);
            break;
        default:
            break;
        }
    }
    // Filter rules use the filter part to find their record; checked once per binding, outside the
    // row loop.
    if (b.rule == BindingRule::FilterFrequency || b.rule == BindingRule::FilterQ
        || b.rule == BindingRule::FilterMultiplier || b.rule == BindingRule::EchoFilter) {
        EXPECT_NE(b.filter, FilterPart::None);
    }
}

// One test instance per table row. begin and end must come from one container, so AllBindings has
// to hand back the same table on both calls.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryBinding, ::testing::ValuesIn(AllBindings().begin(), AllBindings().end()));

// The filter controls of a channel all point into one filter record: Q three rows after the type,
// FREQ one after, Multiple two after, for both channels.
TEST(PageBindings, FilterControlsOfAPageShareTheirFilterRecord)
{
    // For every page except the effect page, each of the high and low pass must have exactly four
    // controls, whose rows are laid out from the type row.
    for (int page = 0; page < kPageCount; ++page) {
        if (page == 2)
            continue; // the effect page's filters are single rows
        for (FilterPart part : {FilterPart::HighPass, FilterPart::LowPass}) {
            // A second binding with the same rule and part replaces the first, so the size check
            // requires four different rules.
            std::map<BindingRule, const Binding*> byRule;
            for (const Binding& b : BindingsOfPage(page)) {
                if (b.filter == part)
                    byRule[b.rule] = &b;
            }
            ASSERT_EQ(byRule.size(), 4u) << "page " << page;
            const Binding& type = *byRule.at(BindingRule::FilterType);
            EXPECT_EQ(byRule.at(BindingRule::FilterFrequency)->first, type.first + 1);
            EXPECT_EQ(byRule.at(BindingRule::FilterMultiplier)->first, type.first + 2);
            EXPECT_EQ(byRule.at(BindingRule::FilterQ)->first, type.first + 3);
            // On a two-channel page, the Q control also pairs the second channel's type row + 3; a
            // one-channel page leaves it empty.
            EXPECT_EQ(byRule.at(BindingRule::FilterQ)->second,
                type.second == kNoParam ? kNoParam : type.second + 3);
            const ChannelEq& first = PageAt(page).channels[0];
            // The type control must start at the filter row recorded in the page facts for channel
            // 0, so graph and page agree.
            EXPECT_EQ(type.first, part == FilterPart::HighPass ? first.highPassRow : first.lowPassRow);
        }
    }
}

// Ids are unique across the table. Text ids are unique and are never also a control's id, so a
// lookup by id cannot land on a text.
TEST(PageBindings, EveryIdIsBoundOnceAndTextsAreNoControls)
{
    std::set<int> ids;
    for (const Binding& b : AllBindings())
        EXPECT_TRUE(ids.insert(b.id).second) << b.id;
    std::set<int> texts;
    for (const Binding& b : AllBindings()) {
        if (b.textId == 0)
            continue;
        EXPECT_TRUE(texts.insert(b.textId).second) << b.textId;
        EXPECT_EQ(ids.count(b.textId), 0u) << b.textId;
    }
}

TEST(PageBindings, LookupFindsEveryRowAndNothingElse)
{
    // The lookup must return the table's own entry by address, not a copy.
    for (const Binding& b : AllBindings())
        EXPECT_EQ(FindBinding(b.id), &b);
    // EQ band widgets, the optional effect sliders, the texts and the buttons are not in the table.
    for (int id : {0, 2100, 2339, 2344, 2347, 2356, 6120, 4000, 9100, 1000, 1001, 19014, 14502, 13702, 99999})
        EXPECT_EQ(FindBinding(id), nullptr) << id;
}

TEST(PageBindings, PagesPartitionTheTable)
{
    size_t total = 0;
    // Counting from kNoPage up to the last page takes in the volume bar rows and every page. A
    // total equal to the table size shows that no row lies on any other page.
    for (int page = kNoPage; page < kPageCount; ++page) {
        for (const Binding& b : BindingsOfPage(page))
            EXPECT_EQ(b.page, page);
        total += BindingsOfPage(page).size();
    }
    EXPECT_EQ(total, AllBindings().size());
    // One past the last page must be empty rather than out of range.
    EXPECT_TRUE(BindingsOfPage(kPageCount).empty());
}

TEST(PageBindings, IdsThatBreakThePageDigitBelongToTheMicPage)
{
    // These ids do not follow the page digit the other ids carry, yet the lookup must still place
    // them on the MIC page, index 1.
    for (int id : {2140, 2141, 2821, 2822, 2823, 2824}) {
        const Binding* b = FindBinding(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->page, 1) << id;
    }
}

// --- page facts -------------------------------------------------------------------------------------

struct PageCase
{
    int page;
    // Catalogue name prefix of channel 0's band rows; band b's mode row is this prefix, then b,
    // then "mode".
    const char* firstRun;
    const char* secondRun; // nullptr: one channel
    // Number of EQ bands on the page.
    int bands;
    const char* firstSelect;
    const char* secondSelect;
    const char* eqArea;
    const char* pageName;
    const char* defaultTabName;
};

class PageFacts : public ::testing::TestWithParam<PageCase>
{
};

// Band b's mode row is band0 + b * kEqBandRows. For "MusicEQInfo", band 2 must be named
// "MusicEQInfo2mode". The select row must be the row just before band0.
void ExpectRun(int band0, const char* run, int bands, const char* select)
{
    for (int b = 0; b < bands; ++b) {
        EXPECT_EQ(std::string(g_ParamDesc[static_cast<size_t>(band0 + b * kEqBandRows)].name),
            std::string(run) + std::to_string(b) + "mode");
    }
    EXPECT_STREQ(g_ParamDesc[static_cast<size_t>(band0 - 1)].name, select)
        << "the select row comes just before";
}

TEST_P(PageFacts, NameTheBandRunsAndWidgets)
{
    const PageCase& c = GetParam();
    // Checks the page's own facts, its band rows, its reset group, its pass button and its channel
    // radios against one PageCase row.
    const PageInfo& info = PageAt(c.page);
    EXPECT_EQ(info.index, c.page);
    EXPECT_EQ(info.digit, c.page + 1);
    EXPECT_EQ(info.bandCount, c.bands);
    EXPECT_STREQ(info.eqArea, c.eqArea);
    EXPECT_STREQ(info.pageName, c.pageName);
    EXPECT_STREQ(info.defaultTabName, c.defaultTabName);
    EXPECT_TRUE(IsPageIndex(c.page));
    ExpectRun(info.channels[0].band0, c.firstRun, c.bands, c.firstSelect);
    EXPECT_EQ(info.channels[0].selectRow, info.channels[0].band0 - 1);
    if (c.secondRun != nullptr) {
        ExpectRun(info.channels[1].band0, c.secondRun, c.bands, c.secondSelect);
        EXPECT_EQ(info.channels[1].selectRow, info.channels[1].band0 - 1);
    } else {
        // One-channel pages mark the second channel with kNoParam rows and offer no channel
        // selection.
        EXPECT_EQ(info.channels[1].selectRow, kNoParam);
        EXPECT_EQ(info.channels[1].band0, kNoParam);
        EXPECT_EQ(info.selection, SelectionKind::None);
    }
    // EQ Reset restores the same bands the page shows.
    const EqResetGroup& group = EqResetGroupAt(info.eqGroup);
    EXPECT_EQ(group.firstBand0, info.channels[0].band0);
    EXPECT_EQ(group.secondBand0, c.secondRun != nullptr ? info.channels[1].band0 : -1);
    EXPECT_EQ(group.bands, info.bandCount);

    // Page 0 has digit 1, so its pass button is 1150 and its reset button is 9100. The reset
    // button is listed below as having no binding.
    EXPECT_EQ(info.eqPassId, 1000 + info.digit * 100 + 50);
    EXPECT_EQ(info.eqResetId, 9000 + info.digit * 100);
    const Binding* pass = FindBinding(info.eqPassId);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->rule, BindingRule::EqPass);
    EXPECT_EQ(pass->first, info.channels[0].selectRow);
    EXPECT_EQ(pass->second, info.channels[1].selectRow);
    // A zero id marks a radio the page lacks. Otherwise the radio for choice v is 10000 +
    // digit·1000 + 700 + v: on page 1 (digit 2), choice 1 is 12701. Its binding's min is the value
    // it selects.
    for (int v = 0; v < 3; ++v) {
        const int id = info.channelRadios[static_cast<size_t>(v)];
        if (id == 0)
            continue;
        EXPECT_EQ(id, 10000 + info.digit * 1000 + 700 + v);
        const Binding* radio = FindBinding(id);
        ASSERT_NE(radio, nullptr) << id;
        EXPECT_EQ(radio->rule, BindingRule::ChannelSelect);
        EXPECT_EQ(radio->min, v);
        EXPECT_EQ(radio->page, c.page);
    }
}

// Pages 4 and 5 are the one-channel pages; the band counts are 11, 20, 5, then 7 for the rest.
INSTANTIATE_TEST_SUITE_P(Pages, PageFacts,
    ::testing::Values(PageCase {0, "MusicEQInfo", "MusicREQInfo", 11, "Music_Select", "MusicR_EQSel",
                          "music_eq", "tab_page_music", "Music"},
        PageCase {
            1, "MicEQInfo", "Mic2EQInfo", 20, "Mic_Select", "Mic2_Select", "mic_eq", "tab_page_mic", "MIC"},
        PageCase {2, "EchoEQInfo", "Rev_EQ", 5, "Echo_Select", "Rev_EQSel", "effect_eq", "tab_page_effect",
            "Effect"},
        PageCase {3, "MainEQInfo", "MainREQInfo", 7, "Main_Select", "MainR_EQSel", "main_eq", "tab_page_main",
            "Main output"},
        PageCase {
            4, "SCCENEQInfo", nullptr, 7, "SCCEN_Select", nullptr, "center_eq", "tab_page_center", "Center"},
        PageCase {5, "SubEQInfo", nullptr, 7, "Sub_Select", nullptr, "sub_eq", "tab_page_sub", "SUB output"},
        PageCase {6, "SCSUREQInfo", "SurR_EQ_INFO", 7, "SCSUR_Select", "SurR_EQSel", "sur_eq", "tab_page_sur",
            "SUR output"}));

TEST(PageFacts, IndicesAreTheSevenPages)
{
    // kPageCount, kNoPage and values on either side must all be rejected.
    for (int index : {-1, kPageCount, kNoPage, 99})
        EXPECT_FALSE(IsPageIndex(index)) << index;
    // Page names and tab names share one set, so no page name may equal any tab name either.
    std::set<std::string> names;
    for (const PageInfo& info : AllPages()) {
        EXPECT_TRUE(IsPageIndex(info.index));
        EXPECT_TRUE(names.insert(info.pageName).second) << info.pageName;
        EXPECT_TRUE(names.insert(info.defaultTabName).second) << info.defaultTabName;
    }
}

// --- the volume bar ---------------------------------------------------------------------------------

struct VolumeBarCase
{
    int bar;
    int sliderId;
    const char* volume;
    const char* limit;
    int max;
    const char* groupName;
    const char* caption;
};

// Names each volume bar instance by its group.
void PrintTo(const VolumeBarCase& c, std::ostream* os)
{
    *os << c.groupName;
}

class VolumeBar : public ::testing::TestWithParam<VolumeBarCase>
{
};

TEST_P(VolumeBar, GroupsAMasterVolumeRowOfTheTable)
{
    const VolumeBarCase& c = GetParam();
    // Indexes the bar rows by position, so bar 0, 1 and 2 must stay in this order.
    const VolumeBarRow& row = VolumeBarRows()[static_cast<size_t>(c.bar)];
    // Address equality: the bar must hold the table's own binding, so a lookup by id and the bar
    // see one entry.
    EXPECT_EQ(&row.control, FindBinding(c.sliderId)) << "the row is the table's own";
    EXPECT_STREQ(row.groupName, c.groupName);
    const Binding& b = row.control;
    EXPECT_EQ(b.page, kNoPage);
    EXPECT_EQ(b.kind, ControlKind::Slider);
    EXPECT_EQ(b.rule, BindingRule::MasterVolume);
    EXPECT_EQ(b.textId, c.sliderId + 2000);
    EXPECT_EQ(b.min, 0);
    EXPECT_EQ(b.max, c.max);
    EXPECT_STREQ(b.caption, c.caption);
    ASSERT_GE(b.first, 0);
    ASSERT_GE(b.limitRow, 0);
    EXPECT_STREQ(g_ParamDesc[static_cast<size_t>(b.first)].name, c.volume);
    EXPECT_STREQ(g_ParamDesc[static_cast<size_t>(b.limitRow)].name, c.limit);
}

// Music and MIC bars reach 84; the effect bar reaches 70.
INSTANTIATE_TEST_SUITE_P(Groups, VolumeBar,
    ::testing::Values(
        VolumeBarCase {0, 2000, "Musicvolume", "SysMusicLimterVolume", 84, "musicWnd", "Music:"},
        VolumeBarCase {1, 2001, "Micvolume", "SysMicLimterVolume", 84, "micWnd", "MIC:"},
        VolumeBarCase {2, 2002, "Effectvolume", "SysEffLimterVolume", 70, "effWnd", "Effect:"}));

TEST(VolumeBar, HoldsEveryMasterVolumeOfTheTable)
{
    // Each master volume binding must appear in the bar, and the counts must match, so the bar
    // holds no binding other than these.
    size_t masterVolumes = 0;
    for (const Binding& b : AllBindings()) {
        if (b.rule != BindingRule::MasterVolume)
            continue;
        ++masterVolumes;
        const auto rows = VolumeBarRows();
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&b](const VolumeBarRow& r) {
            return &r.control == &b;
        })) << b.id;
    }
    EXPECT_EQ(masterVolumes, VolumeBarRows().size());
}

TEST(PageFacts, SelectionsAreTheLinkRowsAndTheEffectModelValue)
{
    // The two-channel pages keep their selection in a link row. The effect page keeps it in a
    // model value, and it offers only two radios.
    EXPECT_EQ(PageAt(0).selectionRow, epi_Music_LinkAdjust);
    EXPECT_EQ(PageAt(1).selectionRow, epi_Mic_LinkAdjust);
    EXPECT_EQ(PageAt(2).selection, SelectionKind::ModelValue);
    EXPECT_EQ(PageAt(2).channelRadios[2], 0) << "the effect page has no both";
    EXPECT_EQ(PageAt(3).selectionRow, epi_Main_LinkAdjust);
    EXPECT_EQ(PageAt(6).selectionRow, epi_Sur_LinkAdjust);
    EXPECT_TRUE(PageAt(2).echoFilters);
    EXPECT_EQ(PageAt(2).channels[1].highPassRow, epi_ReverbHPF_FREQ);
    EXPECT_EQ(PageAt(2).channels[0].lowPassRow, epi_EchoLPF_FREQ);
}

TEST(PageFacts, AStoredSelectionOutsideTheChoicesReadsAsTheFirstChannel)
{
    // A stored selection above the choices falls back to 0: 7 on page 3 reads 0, while 2 reads 2.
    // The effect page reads the passed model value, with 2 falling back to 0 because it has no
    // both. A one-channel page and kNoPage always give 0.
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_Main_LinkAdjust, 7, block);
    EXPECT_EQ(PageSelection(3, block, 0), 0);
    StoreParam(epi_Main_LinkAdjust, 2, block);
    EXPECT_EQ(PageSelection(3, block, 0), 2);
    EXPECT_EQ(PageSelection(2, block, 1), 1);
    EXPECT_EQ(PageSelection(2, block, 2), 0);
    EXPECT_EQ(PageSelection(4, block, 1), 0);
    EXPECT_EQ(PageSelection(kNoPage, block, 1), 0);
}

// --- EQ band widgets ---------------------------------------------------------------------------------

struct EqWidgetCase
{
    int id;
    bool found;
    int page, band;
    EqWidget widget;
    int type;
};

EqWidgetCase Missing(int id)
{
    // Only the id matters for a missing case; the test returns before the other fields are read.
    return EqWidgetCase {id, false, -1, -1, EqWidget::GainSlider, 0};
}

class EqWidgets : public ::testing::TestWithParam<EqWidgetCase>
{
};

TEST_P(EqWidgets, AreFoundByIdWithinTheirPagesBandCount)
{
    const EqWidgetCase& c = GetParam();
    // A found widget must also rebuild its own id from page, band, widget and type.
    const auto ref = FindEqWidget(c.id);
    ASSERT_EQ(ref.has_value(), c.found) << c.id;
    if (!c.found)
        return;
    EXPECT_EQ(ref->page, c.page);
    EXPECT_EQ(ref->band, c.band);
    EXPECT_EQ(ref->widget, c.widget);
    EXPECT_EQ(ref->type, c.type);
    EXPECT_EQ(EqWidgetId(c.page, c.band, c.widget, c.type), c.id);
}

// Ids are base + digit·100 + band, so 2110 is page 0 band 10, and 2111 falls past music's 11
// bands. Type radios are 10000 + digit·1000 + band·10 + type: 13043 is page 2 band 4 type 3, and
// 13053 would be band 5 of a 5-band page.
INSTANTIATE_TEST_SUITE_P(Ids, EqWidgets,
    ::testing::Values(EqWidgetCase {2100, true, 0, 0, EqWidget::GainSlider, 0},
        EqWidgetCase {2110, true, 0, 10, EqWidget::GainSlider, 0}, Missing(2111), Missing(2120),
        EqWidgetCase {2219, true, 1, 19, EqWidget::GainSlider, 0}, Missing(2221),
        EqWidgetCase {3304, true, 2, 4, EqWidget::QSpin, 0}, Missing(3305),
        EqWidgetCase {4706, true, 6, 6, EqWidget::GainEdit, 0}, Missing(4000),
        EqWidgetCase {6500, true, 4, 0, EqWidget::FrequencyEdit, 0}, Missing(6525),
        EqWidgetCase {7603, true, 5, 3, EqWidget::QField, 0}, Missing(2821),
        EqWidgetCase {13043, true, 2, 4, EqWidget::TypeRadio, 3}, Missing(13053),
        EqWidgetCase {12193, true, 1, 19, EqWidget::TypeRadio, 3}, Missing(12204), Missing(11700),
        Missing(14500), Missing(19010), Missing(900), Missing(8110)));

TEST(EqWidgets, EveryBandWidgetRoundTrips)
{
    // Every band of every page, for each widget kind, must round trip through the id. None may
    // also be a page binding, or one id would drive two things. Type 2 is an arbitrary radio
    // choice.
    for (const PageInfo& page : AllPages()) {
        for (int band = 0; band < page.bandCount; ++band) {
            for (EqWidget w : {EqWidget::GainSlider, EqWidget::QSpin, EqWidget::GainEdit,
                     EqWidget::FrequencyEdit, EqWidget::QField, EqWidget::TypeRadio}) {
                const int id = EqWidgetId(page.index, band, w, w == EqWidget::TypeRadio ? 2 : 0);
                EXPECT_EQ(FindBinding(id), nullptr) << "a band widget is no page control: " << id;
                const auto ref = FindEqWidget(id);
                ASSERT_TRUE(ref.has_value()) << id;
                EXPECT_EQ(ref->page, page.index);
                EXPECT_EQ(ref->band, band);
                EXPECT_EQ(ref->widget, w);
            }
        }
    }
}

// --- texts --------------------------------------------------------------------------------------------

struct FormatCase
{
    // Control id, slider position, the filter multiplier in force, and the moment the text is made
    // for.
    int id;
    int position;
    int multiple;
    PitchTextContext pitch;
    const char* expected;
};

// Names each format case by id and position.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.id << " at " << c.position;
}

class FormatValue : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatValue, ReadsAsThePageShowsIt)
{
    const FormatCase& c = GetParam();
    const Binding* b = FindBinding(c.id);
    ASSERT_NE(b, nullptr);
    // The multiple and pitch context come from the case, so one binding can be read at several
    // multipliers.
    EXPECT_EQ(FormatBindingValue(*b, c.position, FormatContext {c.multiple, c.pitch}), c.expected);
}

constexpr auto kAfter = PitchTextContext::AfterChange;
constexpr auto kRefresh = PitchTextContext::FullRefresh;

// The same position can read differently by context. An HPF at 0 is OFF while an LPF at 0 is
// 0.0Hz. At x100, position 124 tops the HPF at 20600.0Hz but turns the LPF off. Pitch 118 reads
// −0.2 just after a change and OFF in a refresh. Ids with no text give an empty string.
INSTANTIATE_TEST_SUITE_P(Formats, FormatValue,
    ::testing::Values(FormatCase {2000, 84, 0, kAfter, "84"}, // level
        FormatCase {2130, 55, 0, kAfter, "55%"}, // percent
        FormatCase {2430, 200, 0, kAfter, "200%"}, // mix level
        FormatCase {2120, 0, 0, kAfter, "OFF"}, // filter Hz: an HPF at 0 is off
        FormatCase {2126, 0, 0, kAfter, "0.0Hz"}, // an LPF at 0 is not
        FormatCase {2620, 60, 0, kAfter, "61.3Hz"}, FormatCase {2725, 143, 1, kAfter, "3030.0Hz"},
        FormatCase {2425, 124, 2, kAfter, "20600.0Hz"}, // x100: the HPF tops out
        FormatCase {2225, 143, 2, kAfter, "20600.0Hz"}, FormatCase {2126, 124, 2, kAfter, "OFF"},
        FormatCase {2637, 140, 2, kAfter, "OFF"}, // x100: the LPF switches off
        FormatCase {2320, 0, 0, kAfter, "OFF"}, // echo HPF
        FormatCase {2362, 0, 0, kRefresh, "OFF"}, // reverb HPF, in a refresh as after a change
        FormatCase {2362, 1, 0, kAfter, "19.7Hz"}, FormatCase {2320, 205, 0, kAfter, "1000.0Hz"},
        FormatCase {2360, 5, 0, kAfter, "6660Hz"}, // echo LPF
        FormatCase {2361, 64, 0, kAfter, "20600Hz"}, FormatCase {2125, 23, 0, kAfter, "1.50"}, // Q
        FormatCase {2727, 0, 0, kAfter, "0.40"}, FormatCase {2121, 0, 0, kAfter, "-90dBu"}, // limit levels
        FormatCase {2821, 87, 0, kAfter, "-3dBu"}, FormatCase {2221, 0, 0, kAfter, "-34dBu"},
        FormatCase {2621, 34, 0, kAfter, "14dBu"}, FormatCase {2122, 15, 0, kAfter, "90.0ms"}, // attack
        FormatCase {2822, 16, 0, kAfter, "0.5ms"}, FormatCase {2123, 7, 0, kAfter, "Atk x 32"}, // release
        FormatCase {2523, 8, 0, kAfter, "Atk x 2"}, FormatCase {2124, 40, 0, kAfter, "100.0"}, // ratio
        FormatCase {2724, 41, 0, kAfter, "1.0"}, FormatCase {2434, 100, 0, kAfter, "10.0ms=3.46m"}, // delay
        FormatCase {2632, 0, 0, kAfter, "0.0ms=0.00m"}, FormatCase {2735, 500, 0, kAfter, "50.0ms=17.30m"},
        FormatCase {2131, 118, 0, kAfter, "-0.2"}, // pitch level right after a change
        FormatCase {2131, 118, 0, kRefresh, "OFF"}, // and in the next full refresh
        FormatCase {2141, 120, 0, kAfter, "OFF"}, FormatCase {2141, 124, 0, kRefresh, "0.4"},
        FormatCase {2141, 0, 0, kAfter, "-12.0"}, FormatCase {2132, 0, 0, kAfter, "-9dB"}, // input gain
        FormatCase {2132, 9, 0, kAfter, "0dB"}, FormatCase {2132, 18, 0, kAfter, "9dB"},
        FormatCase {2242, 8, 0, kAfter, "OFF"}, // feedback
        FormatCase {2242, 0, 0, kAfter, "-8"}, FormatCase {2242, 16, 0, kAfter, "8"},
        FormatCase {2346, 3, 0, kAfter, "187.0ms"}, // reverb time
        FormatCase {2346, 80, 0, kAfter, "5000.0ms"}, FormatCase {2338, 50, 0, kAfter, "0%"}, // echo R delay
        FormatCase {2338, 0, 0, kAfter, "-50%"}, FormatCase {2338, 100, 0, kAfter, "50%"},
        FormatCase {2334, 250, 0, kAfter, "250ms"}, // ms
        FormatCase {2335, 500, 0, kAfter, "500ms"}, FormatCase {8110, 2, 0, kAfter, ""}, // no text
        FormatCase {1400, 1, 0, kAfter, ""}));

// --- what a refresh reads from a block ---------------------------------------------------------------

class BlockReading : public ::testing::Test
{
protected:
    // Each helper dereferences FindBinding's result unchecked, so only ids in the table may be
    // passed.
    int Position(int id, int selection = 0) const
    {
        return ControlPosition(*FindBinding(id), block, selection);
    }
    // Defaults to a full refresh, the moment a block read happens in.
    std::string Text(int id, int selection = 0, PitchTextContext pitch = kRefresh) const
    {
        return BindingText(*FindBinding(id), block, selection, pitch);
    }
    bool Enabled(int id, int selection = 0) const
    {
        return ControlEnabled(*FindBinding(id), block, selection);
    }

    // TEST_F builds a new fixture per test, so every test starts from an unchanged factory default
    // block.
    ParamBlock block = FactoryDefaultBlock();
};

TEST_F(BlockReading, ShowsTheDisplayedChannelWithItsOwnMultiplier)
{
    // Both channels store index 60, but the right channel runs at x10. Displaying the right
    // channel (selection 1) must read 613.0Hz, not the left's 61.3Hz.
    StoreParam(epi_MusicL_HPF_FREQ, 60, block);
    StoreParam(epi_MusicL_HPF_Multiple, 0, block);
    StoreParam(epi_MusicR_HPF_FREQ, 60, block);
    StoreParam(epi_MusicR_HPF_Multiple, 1, block);
    EXPECT_EQ(Text(2120, 0), "61.3Hz");
    EXPECT_EQ(Text(2120, 2), "61.3Hz") << "both: the first channel is shown";
    EXPECT_EQ(Text(2120, 1), "613.0Hz");
    StoreParam(epi_MusicR_HPF_Multiple, 2, block);
    StoreParam(epi_MusicR_HPF_FREQ, 130, block);
    StoreParam(epi_MusicR_LPF_Multiple, 2, block);
    StoreParam(epi_MusicR_LPF_FREQ, 130, block);
    EXPECT_EQ(Text(2120, 1), "20600.0Hz");
    EXPECT_EQ(Text(2126, 1), "OFF");
    EXPECT_EQ(Position(2120, 1), 130) << "the refresh shows the stored value; only a user move snaps";
}

TEST_F(BlockReading, SplitsTheFlagBitsFromTheLevels)
{
    // The mix row holds the flag in bit 15 and the level in the low bits. 0x8000 | 150 must show
    // 150 on the slider and clear the check.
    StoreParam(epi_Main_MU, 0x8000 | 150, block);
    StoreParam(epi_SubMic_Mix, 77, block);
    EXPECT_EQ(Position(2430), 150);
    EXPECT_EQ(Text(2430), "150%");
    EXPECT_EQ(Position(1400), 0) << "bit 15 set: polarity inverted, check unchecked";
    EXPECT_EQ(Position(1601), 1);
    // The effect level uses bit 7 the same way; the two check widgets read the flag oppositely.
    StoreParam(epi_ReverbLevel, 0x80 | 70, block);
    EXPECT_EQ(Position(2332), 70);
    EXPECT_EQ(Text(2332), "70%");
    EXPECT_EQ(Position(1302), 0) << "bit 7 set: the level is off";
    EXPECT_EQ(Position(1300), 1);
    // Only the right channel's select row has bit 7 set, so the pass button changes with the
    // displayed channel.
    StoreParam(epi_MainR_EQSel, 0x80 | 3, block);
    EXPECT_EQ(Position(1450, 0), 0);
    EXPECT_EQ(Position(1450, 1), 1) << "EQ PASS follows the displayed channel's bypass bit";
    StoreParam(epi_EchoTap2Level, 0, block);
    EXPECT_EQ(Position(2370), 1);
    EXPECT_EQ(Position(2371), 0);
}

TEST_F(BlockReading, ASourceAboveThreeShowsSourceOneAndCannotBeEdited)
{
    // Gain texts run from −9dB at position 0, so stored 15 reads 6dB and 4 reads −5dB. Source 3
    // shows the fourth gain row. Source 4 lies outside the choices, so the text falls back to the
    // first gain row and the slider is disabled.
    StoreParam(epi_Sys_Music_AIN1Gain, 4, block);
    StoreParam(epi_Sys_Music_SPDIFGain, 15, block);
    StoreParam(epi_SysMusicInPort_Gain, 3, block);
    EXPECT_EQ(Text(2132), "6dB");
    EXPECT_TRUE(Enabled(2132));
    EXPECT_EQ(Position(19013), 1);
    StoreParam(epi_SysMusicInPort_Gain, 4, block);
    EXPECT_EQ(Text(2132), "-5dB");
    EXPECT_FALSE(Enabled(2132));
    EXPECT_EQ(Position(19010), 1) << "radio 1 is shown checked";
    EXPECT_EQ(Position(19013), 0);
}

TEST_F(BlockReading, PitchTextsDependOnTheMoment)
{
    StoreParam(epi_Music_Pitch_Level, 118, block);
    EXPECT_EQ(Text(2131, 0, kRefresh), "OFF");
    EXPECT_EQ(Text(2131, 0, kAfter), "-0.2");
}

TEST_F(BlockReading, RadiosAndEnabledStatesFollowTheBlock)
{
    // Writing 0x81 to every work-mode row checks 14501 and the Disco scene 14600 and greys the
    // scenes out. Clearing the main row to 0 checks 14601 and enables them again.
    for (int row : kWorkModeRows)
        StoreParam(row, 0x81, block);
    EXPECT_EQ(Position(14501), 1);
    EXPECT_EQ(Position(14500), 0);
    EXPECT_EQ(Position(14600), 1) << "Disco";
    EXPECT_EQ(Position(14601), 0);
    EXPECT_FALSE(Enabled(14600)) << "the scenes are chosen in Manual only";
    StoreParam(epi_MainWorkMode, 0x00, block);
    EXPECT_TRUE(Enabled(14601));
    EXPECT_EQ(Position(14601), 1);

    // With selection 2, the page 0 radio for choice 2 (11702) is checked and choice 0 is not; page
    // 2's choice 1 reads the same way.
    EXPECT_EQ(Position(11702, 2), 1);
    EXPECT_EQ(Position(11700, 2), 0);
    EXPECT_EQ(Position(13701, 1), 1);

    // The left and right types differ, so the Q slider's enabled state depends on which channel is
    // displayed.
    StoreParam(epi_MainR_HPF_Type, 4, block);
    StoreParam(epi_MainL_HPF_Type, 2, block);
    EXPECT_FALSE(Enabled(2427, 0)) << "a fixed-Q type leaves the Q slider idle";
    EXPECT_TRUE(Enabled(2427, 1)) << "User 24dB on the displayed R channel";
}

} // namespace
