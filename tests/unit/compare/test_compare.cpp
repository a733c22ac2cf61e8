// The compare engine: which rows differ, how they are named and read, and the records that take
// one side's values into the other, scene by scene.
#include "TempDir.h"
#include "compare/Compare.h"
#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "presets/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using vlxcompare::Compare;
using vlxcompare::DiffRow;
using vlxcompare::Scene;
using vlxcompare::Settings;
using vlxcompare::Side;

namespace {

// Both scenes in Manual with Disco holding its scene number, as the box keeps them.
Settings Base()
{
    // Both sides of every comparison start from these factory settings, so a case only needs to
    // store the values it means to differ.
    return vlxcompare::FactorySettings();
}

// One row that Compare is expected to report. The mask is the set of bits the field covers: 0xFFFF
// for a whole row, or part of a row such as 0x8000 or 0x7F. The name is the label exactly as
// Compare builds it.
struct ExpectedRow
{
    Scene scene;
    int row;
    uint16_t mask;
    const char* name;
    bool tickedByDefault = true;
};

// The change is applied to two copies of Base(), and the expected rows are listed in the order
// Compare must return them.
struct CompareCase
{
    const char* label;
    std::function<void(Settings& a, Settings& b)> change;
    std::vector<ExpectedRow> rows;
};

// Lets gtest print a failing case by its label rather than by its bytes.
void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << c.label;
}

class CompareTable : public testing::TestWithParam<CompareCase>
{
};

// Checks count, order and every field of each row. textA and textB must also differ, so every
// reported row shows a visible difference to the user.
TEST_P(CompareTable, ListsExactlyTheDifferingFields)
{
    Settings a = Base();
    Settings b = Base();
    GetParam().change(a, b);
    const std::vector<DiffRow> rows = Compare(a, b);
    ASSERT_EQ(rows.size(), GetParam().rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const ExpectedRow& want = GetParam().rows[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(rows[i].scene, want.scene);
        EXPECT_EQ(rows[i].row, want.row);
        EXPECT_EQ(rows[i].mask, want.mask);
        EXPECT_EQ(rows[i].name, want.name);
        EXPECT_EQ(rows[i].TickedByDefault(), want.tickedByDefault);
        EXPECT_NE(rows[i].textA, rows[i].textB);
    }
}

// Common rows are read from each side's active scene only: a change in Disco while Sing is active
// reports nothing. Scene rows carry a [Sing] or [Disco] suffix. A row holding several fields is
// reported once per differing field, for example a mix's level (0x7FFF) and its polarity (0x8000),
// or an EQ select row's bypass (0x80) and band (0x7F).
const CompareCase kCases[] = {
    {"no difference", [](Settings&, Settings&) {}, {}},
    {"a common row", [](Settings& a, Settings&) { StoreParam(epi_MusicL_HPF_FREQ, 60, a.sing); },
        {{Scene::Common, epi_MusicL_HPF_FREQ, 0xFFFF, "Music \xC2\xB7 HPF \xC2\xB7 Frequency (L)"}}},
    {"a common row of the second channel",
        [](Settings& a, Settings&) { StoreParam(epi_Mic2LPF_Q, 20, a.sing); },
        {{Scene::Common, epi_Mic2LPF_Q, 0xFFFF, "MIC \xC2\xB7 LPF \xC2\xB7 Q (B)"}}},
    {"a common row read from the active scene only",
        [](Settings& a, Settings&) { StoreParam(epi_MusicL_HPF_FREQ, 60, a.disco); }, {}},
    {"a common row with Disco active",
        [](Settings& a, Settings& b) {
            // Disco is now active on both sides, so the common row is read from the disco blocks.
            a.singActive = b.singActive = false;
            StoreParam(epi_EchoRepeat, 70, b.disco);
        },
        {{Scene::Common, epi_EchoRepeat, 0xFFFF, "Effect \xC2\xB7 ECHO Repeat"}}},
    {"one row in Sing", [](Settings& a, Settings&) { StoreParam(epi_MainDelay_L, 100, a.sing); },
        {{Scene::Sing, epi_MainDelay_L, 0xFFFF, "Main output \xC2\xB7 L CH Delay [Sing]"}}},
    {"one row in Disco", [](Settings&, Settings& b) { StoreParam(epi_SubDelay, 10, b.disco); },
        {{Scene::Disco, epi_SubDelay, 0xFFFF, "SUB output \xC2\xB7 Delay [Disco]"}}},
    {"the same row in both scenes",
        [](Settings& a, Settings&) {
            StoreParam(epi_SCCENMute, 1, a.sing);
            StoreParam(epi_SCCENMute, 1, a.disco);
        },
        {{Scene::Sing, epi_SCCENMute, 0xFFFF, "Center \xC2\xB7 Mute [Sing]"},
            {Scene::Disco, epi_SCCENMute, 0xFFFF, "Center \xC2\xB7 Mute [Disco]"}}},
    {"a mix's polarity bit", [](Settings& a, Settings&) { StoreParam(epi_Main_MU, 0x8000 | 100, a.sing); },
        {{Scene::Sing, epi_Main_MU, 0x8000, "Main output \xC2\xB7 Polarity \xC2\xB7 Music Level [Sing]"}}},
    {"a mix's level and polarity",
        [](Settings& a, Settings&) { StoreParam(epi_Main_MU, 0x8000 | 150, a.disco); },
        {{Scene::Disco, epi_Main_MU, 0x7FFF, "Main output \xC2\xB7 Music Level [Disco]"},
            {Scene::Disco, epi_Main_MU, 0x8000,
                "Main output \xC2\xB7 Polarity \xC2\xB7 Music Level [Disco]"}}},
    {"an effect level's enable bit",
        [](Settings&, Settings& b) { StoreParam(epi_EchoEFFLevel, 0x80 | 100, b.sing); },
        {{Scene::Common, epi_EchoEFFLevel, 0x80, "Effect \xC2\xB7 Enable \xC2\xB7 ECHO Level"}}},
    {"an EQ select row's bypass", [](Settings& a, Settings&) { StoreParam(epi_MainR_EQSel, 0x80, a.sing); },
        {{Scene::Sing, epi_MainR_EQSel, 0x80, "Main output \xC2\xB7 EQ PASS (R) [Sing]"}}},
    {"an EQ select row's edited band",
        [](Settings& a, Settings&) { StoreParam(epi_Music_Select, 4, a.sing); },
        {{Scene::Common, epi_Music_Select, 0x7F, "Music \xC2\xB7 EQ \xC2\xB7 Edited band (L)"}}},
    {"an EQ select row's bypass and band on the effect page",
        [](Settings& a, Settings&) { StoreParam(epi_Rev_EQSel, 0x80 | 2, a.sing); },
        {{Scene::Common, epi_Rev_EQSel, 0x80, "Effect \xC2\xB7 EQ PASS (Reverb)"},
            {Scene::Common, epi_Rev_EQSel, 0x7F, "Effect \xC2\xB7 EQ \xC2\xB7 Edited band (Reverb)"}}},
    {"a band's gain", [](Settings& a, Settings&) { StoreParam(epi_MusicREQInfo2gain, 300, a.sing); },
        {{Scene::Common, epi_MusicREQInfo2gain, 0xFFFF, "Music \xC2\xB7 EQ \xC2\xB7 Band 3 Gain (R)"}}},
    {"a band of a single-channel page",
        [](Settings&, Settings& b) { StoreParam(epi_SubEQInfo0freq, 90, b.disco); },
        {{Scene::Disco, epi_SubEQInfo0freq, 0xFFFF,
            "SUB output \xC2\xB7 EQ \xC2\xB7 Band 1 Frequency [Disco]"}}},
    {"the channel selection radio",
        [](Settings& a, Settings&) { StoreParam(epi_Music_LinkAdjust, 0, a.sing); },
        {{Scene::Common, epi_Music_LinkAdjust, 0xFFFF, "Music \xC2\xB7 Channel"}}},
    {"a master volume", [](Settings& a, Settings&) { StoreParam(epi_Micvolume, 50, a.sing); },
        {{Scene::Common, epi_Micvolume, 0xFFFF, "Volume \xC2\xB7 MIC"}}},
    {"an input gain", [](Settings& a, Settings&) { StoreParam(epi_Sys_Music_AIN3Gain, 12, a.sing); },
        {{Scene::Common, epi_Sys_Music_AIN3Gain, 0xFFFF, "Music \xC2\xB7 Input Gain (3(Bluetooth))"}}},
    {"system rows excluded",
        [](Settings& a, Settings&) {
            // System rows and every byte from kAdminPasswordOffset up to the end of the block are
            // left out of the comparison, so changing all of them yields no rows.
            StoreParam(epi_SysControl_Mode, 0, a.sing);
            StoreParam(epi_SysAutoKeyLockMode, 1, a.sing);
            StoreParam(epi_RecallMode, 3, a.sing);
            StoreParam(epi_SavetoMode, 3, a.sing);
            for (int i = kAdminPasswordOffset; i < kParamBlockSize; ++i)
                a.sing.bytes[static_cast<size_t>(i)] = 5;
        },
        {}},
    {"work-mode rows excluded",
        [](Settings& a, Settings&) {
            // Work-mode rows are skipped even when they differ in both scenes.
            for (int row : kWorkModeRows) {
                StoreParam(row, 0x80, a.sing);
                StoreParam(row, 0x81, a.disco);
            }
        },
        {}},
    {"volume limits shown unticked",
        [](Settings& a, Settings&) {
            // Volume limits are reported, but with TickedByDefault false.
            StoreParam(epi_SysMusicLimterVolume, 60, a.sing);
            StoreParam(epi_SysEffStartVolume, 20, a.sing);
        },
        {{Scene::Common, epi_SysMusicLimterVolume, 0xFFFF, "Volume Limit \xC2\xB7 Music Limit", false},
            {Scene::Common, epi_SysEffStartVolume, 0xFFFF, "Volume Limit \xC2\xB7 Effect Start", false}}},
    {"no system rows behind the parameter bytes against a file",
        [](Settings& a, Settings& b) {
            // When one side has no system rows, system-only rows such as the limit volume and key
            // lock are not compared. The input gains are still compared, since a file carries
            // them.
            b.hasSystemRows = false;
            StoreParam(epi_SysMusicLimterVolume, 60, a.sing);
            StoreParam(epi_SysAutoKeyLockMode, 1, b.sing);
            StoreParam(epi_Sys_Music_AIN1Gain, 3, a.sing); // the input gains travel in a file
        },
        {{Scene::Common, epi_Sys_Music_AIN1Gain, 0xFFFF, "Music \xC2\xB7 Input Gain (1)"}}},
    {"rows of no control", [](Settings& a, Settings&) { StoreParam(epi_RevRomSize, 40, a.sing); },
        {{Scene::Common, epi_RevRomSize, 0xFFFF, "Effect \xC2\xB7 RevRomSize"}}},
    {"pages in page order",
        [](Settings& a, Settings&) {
            // These are stored in reverse page order. Compare sorts by page, so Music comes first
            // and the Volume page comes last, with the Sing row of the SUR page in between.
            StoreParam(epi_Effectvolume, 10, a.sing);
            StoreParam(epi_SCSURMute_R, 1, a.sing);
            StoreParam(epi_MicA_Vol, 40, a.sing);
            StoreParam(epi_MusicL_HPF_FREQ, 60, a.sing);
        },
        {{Scene::Common, epi_MusicL_HPF_FREQ, 0xFFFF, "Music \xC2\xB7 HPF \xC2\xB7 Frequency (L)"},
            {Scene::Common, epi_MicA_Vol, 0xFFFF, "MIC \xC2\xB7 Volume \xC2\xB7 MIC A"},
            {Scene::Sing, epi_SCSURMute_R, 0xFFFF, "SUR output \xC2\xB7 R CH \xC2\xB7 Mute [Sing]"},
            {Scene::Common, epi_Effectvolume, 0xFFFF, "Volume \xC2\xB7 Effect"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CompareTable, testing::ValuesIn(kCases));

// Each text is produced by the same BindingText call the page uses. The factory value reads "OFF",
// and the multiplier row reads x10 against x1.
TEST(CompareTexts, ReadAsThePageShowsThem)
{
    Settings a = Base();
    Settings b = Base();
    StoreParam(epi_MusicL_HPF_FREQ, 100, a.sing);
    StoreParam(epi_MusicL_HPF_Multiple, 1, a.sing);
    const std::vector<DiffRow> rows = Compare(a, b);
    ASSERT_EQ(rows.size(), 2u);
    const Binding& hpf = *FindBinding(2120);
    EXPECT_EQ(rows[0].textA, BindingText(hpf, a.sing, 0, PitchTextContext::FullRefresh));
    EXPECT_EQ(rows[0].textB, BindingText(hpf, b.sing, 0, PitchTextContext::FullRefresh));
    EXPECT_EQ(rows[0].textB, "OFF");
    EXPECT_EQ(rows[1].name, "Music \xC2\xB7 HPF \xC2\xB7 Multiplier (L)");
    EXPECT_EQ(rows[1].textA, "x10");
    EXPECT_EQ(rows[1].textB, "x1");
}

// Mode 2 reads as "Low Shelf" against the factory "Band Pass", and a gain of 300 reads as "6.0dB"
// through GainEditText.
TEST(CompareTexts, ChecksAndBandsReadAsWords)
{
    Settings a = Base();
    StoreParam(epi_Main_MU, 0x8000 | 100, a.sing);
    StoreParam(epi_MainEQInfo1mode, 2, a.sing);
    StoreParam(epi_MainEQInfo1gain, 300, a.sing);
    const std::vector<DiffRow> rows = Compare(a, Base());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].textA, "Off"); // polarity: unchecked while bit 15 is set
    EXPECT_EQ(rows[0].textB, "On");
    EXPECT_EQ(rows[1].textA, "Low Shelf");
    EXPECT_EQ(rows[1].textB, "Band Pass");
    EXPECT_EQ(rows[2].textA, GainEditText(300));
    EXPECT_EQ(rows[2].textA, "6.0dB");
}

// Pitch level is a common row, so only the Sing values (118 and 121) are compared, and the disco
// 121 on side A is ignored. Both values read "OFF", so the raw number is appended in brackets to
// show that they differ.
TEST(CompareTexts, ValuesThatReadTheSameSayWhichIsWhich)
{
    Settings a = Base();
    StoreParam(epi_Music_Pitch_Level, 118, a.sing);
    StoreParam(epi_Music_Pitch_Level, 121, a.disco);
    Settings b = Base();
    StoreParam(epi_Music_Pitch_Level, 121, b.sing);
    const std::vector<DiffRow> rows = Compare(a, b);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].textA, "OFF [118]");
    EXPECT_EQ(rows[0].textB, "OFF [121]");
}

// --- writing ------------------------------------------------------------------------------------

// Settings whose every field differs from the factory's, in both scenes.
Settings Scrambled(uint32_t seed)
{
    // Fills every catalogue byte of both scenes from a seeded generator, so the same seed always
    // gives the same settings. It then sets the work-mode rows to 0 in Sing and 1 in Disco,
    // matching the block each one belongs to.
    std::mt19937 random(seed);
    Settings s = Base();
    for (ParamBlock* block : {&s.sing, &s.disco}) {
        for (int i = 0; i < kCatalogueBytes; ++i)
            block->bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(random());
        for (int row : kWorkModeRows)
            StoreParam(row, block == &s.sing ? 0 : 1, *block);
    }
    return s;
}

// The two sides have opposite active scenes, so common rows must land in the destination's own
// active scene. After applying every row in either direction, Compare finds nothing left.
TEST(PlanWrites, TakingEveryRowMakesTheSidesEqualInBothDirections)
{
    for (const bool singActive : {true, false}) {
        for (const Side from : {Side::A, Side::B}) {
            Settings a = Scrambled(7);
            Settings b = Scrambled(8);
            a.singActive = singActive;
            b.singActive = !singActive;
            const std::vector<DiffRow> rows = Compare(a, b);
            ASSERT_GT(rows.size(), 1000u);
            Settings& destination = from == Side::A ? b : a;
            vlxcompare::ApplyWrites(vlxcompare::PlanWrites(rows, from, destination), destination);
            EXPECT_TRUE(Compare(a, b).empty());
        }
    }
}

// The only difference is in Disco, so only the disco list gets a record. b has Sing active, so
// Inactive() names that same list.
TEST(PlanWrites, ADiscoDifferenceGoesToDiscoOnly)
{
    Settings a = Base();
    Settings b = Base();
    StoreParam(epi_MainDelay_R, 77, a.disco);
    const std::vector<DiffRow> rows = Compare(a, b);
    const vlxcompare::WritePlan plan = vlxcompare::PlanWrites(rows, Side::A, b);
    EXPECT_TRUE(plan.sing.empty());
    ASSERT_EQ(plan.disco.size(), 1u);
    EXPECT_EQ(plan.disco[0], (RowValue {epi_MainDelay_R, 77}));
    EXPECT_EQ(plan.Inactive(), plan.disco);
}

// The difference comes from a.sing as a common row, but b has Disco active. The record therefore
// goes to the disco list, which Active() returns.
TEST(PlanWrites, CommonRowsGoWithTheDestinationsActiveScene)
{
    Settings a = Base();
    Settings b = Base();
    b.singActive = false;
    StoreParam(epi_EchoRepeat, 10, a.sing);
    const vlxcompare::WritePlan plan = vlxcompare::PlanWrites(Compare(a, b), Side::A, b);
    EXPECT_TRUE(plan.sing.empty());
    ASSERT_EQ(plan.disco.size(), 1u);
    EXPECT_EQ(plan.Active(), plan.disco);
}

// With only the polarity field chosen, the record keeps the destination's level of 100 and takes
// just the 0x8000 bit, giving 0x8000 | 100. With both fields chosen, one record carries the whole
// 0x8000 | 150.
TEST(PlanWrites, AFieldChangesOnlyItsOwnBits)
{
    Settings a = Base();
    Settings b = Base();
    StoreParam(epi_Main_MU, 0x8000 | 150, a.sing);
    const std::vector<DiffRow> rows = Compare(a, b);
    ASSERT_EQ(rows.size(), 2u);
    const DiffRow* polarity = &rows[1];
    ASSERT_EQ(polarity->mask, 0x8000);
    const vlxcompare::WritePlan plan
        = vlxcompare::PlanWrites(std::span<const DiffRow* const>(&polarity, 1), Side::A, b);
    ASSERT_EQ(plan.sing.size(), 1u);
    EXPECT_EQ(plan.sing[0], (RowValue {epi_Main_MU, static_cast<uint16_t>(0x8000 | 100)}));
    // Both fields ticked: one record with both.
    const vlxcompare::WritePlan both = vlxcompare::PlanWrites(rows, Side::A, b);
    ASSERT_EQ(both.sing.size(), 1u);
    EXPECT_EQ(both.sing[0].value, 0x8000 | 150);
}

// FailedRows returns the indexes of chosen rows whose value the destination does not hold
// afterwards. The Effect page comes before Main output, so index 0 is the common echo row and
// indexes 1 and 2 are the Sing and Disco delays.
TEST(FailedRows, NamesTheRowsTheDestinationDoesNotHold)
{
    Settings a = Base();
    Settings b = Base();
    StoreParam(epi_MainDelay_L, 5, a.sing);
    StoreParam(epi_MainDelay_L, 6, a.disco);
    StoreParam(epi_EchoRepeat, 10, a.sing);
    const std::vector<DiffRow> rows = Compare(a, b);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<const DiffRow*> ticked;
    for (const DiffRow& r : rows)
        ticked.push_back(&r);
    // Once the common row has arrived, indexes 1 and 2 remain. Storing the Disco delay then leaves
    // only the Sing delay, index 1.
    Settings actual = b;
    StoreParam(epi_EchoRepeat, 10, actual.sing); // only the common row arrived
    EXPECT_EQ(vlxcompare::FailedRows(ticked, Side::A, actual), (std::vector<size_t> {1, 2}));
    StoreParam(epi_MainDelay_L, 6, actual.disco);
    EXPECT_EQ(vlxcompare::FailedRows(ticked, Side::A, actual), (std::vector<size_t> {1}));
}

// --- sources ------------------------------------------------------------------------------------

TEST(Sources, TheModelsCurrentBlockIsItsActiveScene)
{
    // A control set before and after SelectScene(true) lands in different scenes. After the
    // switch, the model's current block is Disco, so the Settings built from it mark Sing
    // inactive.
    ParamModel model;
    ParamEditor editor(model);
    editor.SetControl(2434, 40); // main L delay, in Sing
    editor.SelectScene(true);
    editor.SetControl(2434, 80); // in Disco
    const Settings s = vlxcompare::SettingsFromModel(model);
    EXPECT_FALSE(s.singActive);
    EXPECT_EQ(s.Value(Scene::Sing, epi_MainDelay_L), 40);
    EXPECT_EQ(s.Value(Scene::Disco, epi_MainDelay_L), 80);
    EXPECT_EQ(s.disco, model.Current());
}

// A round trip through a written mode file keeps both scenes and which scene is active. It marks
// the result as having no system rows, and converting it back gives the same data.
TEST(Sources, AFileReadsAsItsScenesWithoutSystemRows)
{
    TempDir dir;
    Settings s = Scrambled(3);
    s.singActive = false;
    const PcModeData data = vlxcompare::PcModeFromSettings(s);
    ASSERT_TRUE(WriteFileAtomically(dir.path() / "Stage.vxm", WriteModeFileText(data)));
    Settings read;
    std::string why;
    ASSERT_TRUE(vlxcompare::ReadSettingsFile(dir.path() / "Stage.vxm", read, why)) << why;
    EXPECT_FALSE(read.hasSystemRows);
    EXPECT_FALSE(read.singActive);
    EXPECT_TRUE(Compare(read, s).empty());
    EXPECT_EQ(vlxcompare::PcModeFromSettings(read), data);
}

struct BadFile
{
    const char* label;
    std::string text;
    const char* why;
};

class BadFiles : public testing::TestWithParam<BadFile>
{
};

// A rejected file returns false, sets why to the expected message and leaves out exactly as it
// was.
TEST_P(BadFiles, OpenNothingAndSayWhy)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.path() / "x.vxm", GetParam().text));
    Settings out = Scrambled(1);
    const Settings before = out;
    std::string why;
    EXPECT_FALSE(vlxcompare::ReadSettingsFile(dir.path() / "x.vxm", out, why));
    EXPECT_EQ(why, GetParam().why);
    EXPECT_EQ(out, before);
}

std::string GoodText()
{
    return WriteModeFileText(vlxcompare::PcModeFromSettings(Base()));
}

// Finds the section header, then the first "data = " after it, and overwrites the character 9 past
// its start. "data = " is 7 characters long, so this is the third character of the value.
std::string Damaged(std::string text, const char* section)
{
    const size_t at = text.find(section);
    text[text.find("data = ", at) + 9] = 'x';
    return text;
}

// Labels become test names with spaces replaced by underscores. Text of 70 KiB is rejected for
// size before its content is read.
INSTANTIATE_TEST_SUITE_P(Cases, BadFiles,
    testing::Values(BadFile {"empty", "", "not a mode file: no version 1 or 2"},
        BadFile {
            "damaged Sing", Damaged(GoodText(), "[SingData]"), "not a mode file: the Sing block is damaged"},
        BadFile {"damaged Disco", Damaged(GoodText(), "[DiscoData]"),
            "not a mode file: the Disco block is damaged"},
        BadFile {"too large", std::string(70 * 1024, 'a'), "the file is too large for a mode file"}),
    [](const testing::TestParamInfo<BadFile>& param) {
        std::string name = param.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A path that cannot be opened fails with its own message, separate from the ones for damaged
// content.
TEST(Sources, AMissingFileSaysSo)
{
    Settings out;
    std::string why;
    EXPECT_FALSE(vlxcompare::ReadSettingsFile("/nonexistent/velvox/none.vxm", out, why));
    EXPECT_EQ(why, "the file cannot be read");
}

} // namespace
