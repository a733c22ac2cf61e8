// The one edit path: every bound control writes the rows of its written channel(s) with its bit
// rule, reports them in order, and its change set reverts and reapplies the blocks byte for byte;
// then the operations with structure (scenes, Auto/Manual, EQ bands, EQ reset, the effect page's
// selection, dialog rows) and the source gain that must never reach past its four rows.
#include "model/Log.h"
#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// Lets gtest show a failing Binding parameter by its widget id.
[[maybe_unused]] static void PrintTo(const Binding& b, std::ostream* os)
{
    *os << "widget " << b.id;
}

namespace {

// The link reports itself open and sends nothing. It counts throttle wakes and flushes and records
// each EQ reset request, so queued rows stay in the model until PendingRows takes them.
class RecordingLink : public IParamLink
{
public:
    bool IsLinkOpen() const override { return true; }
    void WakeThrottle() override { ++wakes; }
    void FlushPending() override { ++flushes; }
    void SendEqReset(int group, int side) override { eqResets.emplace_back(group, side); }

    int wakes = 0;
    int flushes = 0;
    std::vector<std::pair<int, int>> eqResets;
};

// Keeps a copy of every ChangeSet the editor reports, in order.
class EditLog : public IEditListener
{
public:
    void OnEdit(const ChangeSet& changes) override { edits.push_back(changes); }
    std::vector<ChangeSet> edits;
};

// Everything an edit may change.
struct State
{
    // The defaulted == compares all four fields, so a Revert or Reapply that leaves a stray byte
    // in any image, or a wrong effect selection, fails the check.
    ParamBlock current;
    ParamBlock sing;
    ParamBlock disco;
    int effectSelection;

    bool operator==(const State&) const = default;
};

// Row indices in the order the change set lists them; the tests compare this order, not just the
// set.
std::vector<int> RowsOf(const ChangeSet& changes)
{
    std::vector<int> rows;
    for (const RowChange& r : changes.Rows())
        rows.push_back(r.row);
    return rows;
}

// TakePendingChanges drains the queue, so a second call returns only the rows queued since the
// first.
std::vector<int> PendingRows(ParamModel& model)
{
    std::vector<int> rows;
    for (const PendingChange& p : model.TakePendingChanges())
        rows.push_back(p.index);
    return rows;
}

class EditorTest : public ::testing::Test
{
protected:
    EditorTest()
    {
        vlxlog::SetSink([](const vlxlog::Record&) {}); // the SetParam traces are not under test here
        // The model's wakes, flushes and EQ reset requests go to the recording link unless a test
        // swaps in another link.
        model.SetLink(&link);
        editor.AddListener(&log);
    }
    // Clears the sink the constructor installed.
    ~EditorTest() override { vlxlog::SetSink({}); }

    // The current block and the Sing image become `block` (Sing active); Disco keeps its image.
    void Load(const ParamBlock& block)
    {
        // The Disco image is copied first and passed back in, so the import leaves it as it was.
        const ParamBlock disco = model.DiscoImage();
        model.ImportScenes(block, &disco, true);
        // Pending rows from the import are dropped, so a test's PendingRows sees only its own
        // edit.
        model.ClearPendingChanges();
    }
    State Capture() const
    {
        return State {model.Current(), model.SingImage(), model.DiscoImage(), model.EffectSelection()};
    }
    // Revert gives `before` back and Reapply `after`, byte for byte, without telling the listeners.
    void ExpectRevertAndReapply(const ChangeSet& changes, const State& before, const State& after)
    {
        // The edit count is taken before Revert and compared afterwards, which proves that neither
        // Revert nor Reapply notifies a listener.
        const size_t edits = log.edits.size();
        editor.Revert(changes);
        EXPECT_TRUE(Capture() == before) << "Revert restores every block";
        editor.Reapply(changes);
        EXPECT_TRUE(Capture() == after) << "Reapply redoes it";
        EXPECT_EQ(log.edits.size(), edits);
    }

    RecordingLink link;
    ParamModel model;
    ParamEditor editor {model};
    EditLog log;
};

// --- every control of the table ----------------------------------------------------------------------

// Every control but the radios, with every selection its page offers (the effect page: no both).
std::vector<std::tuple<Binding, int>> ControlsAndSelections()
{
    // Selection 0 writes the first channel, 1 the second and 2 both, as ExpectedRows defines. Page
    // 2 gets only 0 and 1.
    std::vector<std::tuple<Binding, int>> cases;
    for (const Binding& b : AllBindings()) {
        if (b.kind == ControlKind::Radio)
            continue;
        for (int selection = 0; selection < (b.page == 2 ? 2 : 3); ++selection)
            cases.emplace_back(b, selection);
    }
    return cases;
}

// A block where the bit rules show: every mix inverted at level 33, every effect level off at 21,
// the EQ select rows on different bands, the filters at x10 (no x100 rule), source 3 on input 2.
ParamBlock BusyBlock()
{
    ParamBlock block = FactoryDefaultBlock();
    for (const Binding& b : AllBindings()) {
        // Setting the sign bit (0x8000) with level 33 means a MixLevel write has to carry that bit
        // through.
        if (b.rule == BindingRule::MixLevel)
            StoreParam(b.first, 0x8000 | 33, block);
        if (b.rule == BindingRule::EffectLevel)
            StoreParam(b.first, 0x80 | 21, block);
        // The filter multipliers are set to 1 on both channels, where a channel has a second row.
        if (b.rule == BindingRule::FilterMultiplier) {
            StoreParam(b.first, 1, block);
            if (b.second != kNoParam)
                StoreParam(b.second, 1, block);
        }
    }
    // The two channels' select rows get different bands (5 and 6), so a write that copied one
    // channel's band to the other would show.
    for (const PageInfo& page : AllPages()) {
        StoreParam(page.channels[0].selectRow, 5, block);
        if (page.channels[1].selectRow != kNoParam)
            StoreParam(page.channels[1].selectRow, 6, block);
    }
    // With the source row at 2, the source-gain control writes epi_Sys_Music_AIN3Gain, which
    // ExpectedRows expects.
    StoreParam(epi_SysMusicInPort_Gain, 2, block);
    return block;
}

// The rows a control writes: the stereo rule, as the pages define it.
std::vector<int> ExpectedRows(const Binding& b, int selection)
{
    // The source-gain rule ignores the channel selection and writes the gain row of the source
    // stored in the block.
    if (b.rule == BindingRule::SourceGain)
        return {epi_Sys_Music_AIN3Gain}; // source 2
    // A single-channel binding writes its first row whatever the selection.
    if (b.second == kNoParam)
        return {b.first};
    if (selection == 1)
        return {b.second};
    // With both channels selected, the first channel's row comes before the second's.
    if (selection == 2)
        return {b.first, b.second};
    return {b.first};
}

// The value a row takes when its control goes to `target`: the bit rules.
int ExpectedValue(const Binding& b, int old, int target, const ParamBlock& block)
{
    // The bit rules, with examples. MixLevel keeps the sign bit: old 0x8021 with target 50 gives
    // 0x8032. MixSign clears bit 15 for a nonzero target and sets it for 0. EffectLevel and
    // EffectLevelOn do the same with bit 7. EqPass sets bit 7 and keeps the band: 5 becomes 0x85.
    // MasterVolume is capped by limitRow: a limit of 50 with target 80 gives 50.
    switch (b.rule) {
    case BindingRule::MasterVolume:
        return std::min(target, static_cast<int>(GetParam(b.limitRow, block)));
    case BindingRule::MixLevel:
        return (old & 0x8000) | target;
    case BindingRule::MixSign:
        return target != 0 ? (old & 0x7FFF) : (old | 0x8000);
    case BindingRule::EffectLevel:
        return (old & 0x80) | target;
    case BindingRule::EffectLevelOn:
        return target != 0 ? (old & 0x7F) : (old | 0x80);
    case BindingRule::EqPass:
        return (old & 0x7F) | (target != 0 ? 0x80 : 0);
    case BindingRule::TapSwitch:
        return target != 0 ? 50 : 0;
    default:
        return target;
    }
}

class EveryControl : public EditorTest, public ::testing::WithParamInterface<std::tuple<Binding, int>>
{
};

TEST_P(EveryControl, WritesItsChannelsWithItsRuleAndUndoesExactly)
{
    const auto& [b, selection] = GetParam();
    ParamBlock block = BusyBlock();
    if (b.page != kNoPage && PageAt(b.page).selection == SelectionKind::Parameter)
        StoreParam(PageAt(b.page).selectionRow, static_cast<uint16_t>(selection), block);
    Load(block);
    model.SetEffectSelection(selection);
    // The editor must read the selection the way PageSelection does; controls without a page
    // report 0.
    ASSERT_EQ(editor.Selection(b.page), b.page == kNoPage ? 0 : PageSelection(b.page, block, selection));

    // A position the displayed control does not have, within range.
    const int shown = ControlPosition(b, model.Current(), editor.Selection(b.page));
    // The target starts at max - 1 when that is still within the range. A check or switch flips
    // instead, and a target equal to the shown position drops to min. For example, a 0…100 slider
    // showing 99 goes to 0.
    int target = b.max - 1 >= b.min ? b.max - 1 : b.max;
    if (b.kind == ControlKind::Check || b.kind == ControlKind::Switch)
        target = 1 - shown;
    else if (target == shown)
        target = b.min;
    ASSERT_NE(target, shown);

    const State before = Capture();
    std::vector<int> changed;
    // Applies the rule to each written row and keeps only the rows whose value changes, such as a
    // MixSign target of 0 on a row that is already inverted.
    ParamBlock expected = before.current;
    for (int row : ExpectedRows(b, selection)) {
        const int old = ::GetParam(row, before.current);
        const int value = ExpectedValue(b, old, target, before.current);
        if (value != old) {
            changed.push_back(row);
            StoreParam(row, static_cast<uint16_t>(value), expected);
        }
    }
    // If no row changed, the test would prove nothing.
    ASSERT_FALSE(changed.empty());

    const ChangeSet changes = editor.SetControl(b.id, target);

    EXPECT_EQ(RowsOf(changes), changed) << "first channel, then second";
    for (const RowChange& r : changes.Rows()) {
        // Every row is a plain write to the current block, with its before and after values
        // matching the block bytes, and none is forced.
        EXPECT_EQ(r.block, BlockId::Current);
        EXPECT_EQ(r.before, ::GetParam(r.row, before.current));
        EXPECT_EQ(r.after, ::GetParam(r.row, expected));
        EXPECT_FALSE(r.forced);
    }
    EXPECT_TRUE(model.Current() == expected) << "no other byte moves";
    EXPECT_TRUE(model.SingImage() == before.sing && model.DiscoImage() == before.disco);
    ASSERT_EQ(log.edits.size(), 1u);
    EXPECT_EQ(RowsOf(log.edits[0]), changed);
    // Pending rows come out in row order, while the change set keeps channel order, so the
    // expected list is sorted before comparing.
    std::vector<int> sorted = changed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(PendingRows(model), sorted) << "every written row goes to the box";

    // The same position again writes nothing and tells nobody.
    EXPECT_TRUE(editor.SetControl(b.id, target).Empty());
    EXPECT_EQ(log.edits.size(), 1u);
    EXPECT_TRUE(PendingRows(model).empty());

    // The state after the edit is captured here, so Reapply must reproduce it exactly.
    ExpectRevertAndReapply(changes, before, Capture());
}

INSTANTIATE_TEST_SUITE_P(Table, EveryControl, ::testing::ValuesIn(ControlsAndSelections()));

// --- every radio -------------------------------------------------------------------------------------

class EveryRadio : public EditorTest, public ::testing::WithParamInterface<Binding>
{
protected:
    // A state in which the radio is not the checked one.
    void ArrangeOtherChoice(const Binding& b)
    {
        // For a radio, b.min is the choice that radio stands for; each case stores a different
        // choice so the radio starts unchecked.
        ParamBlock block = FactoryDefaultBlock();
        switch (b.rule) {
        case BindingRule::ChannelSelect:
            // The effect page keeps its selection in the model; other pages store (b.min + 1) % 3
            // in the select row, so a radio with min 2 sees 0.
            if (b.page == 2)
                model.SetEffectSelection(1 - b.min);
            else
                StoreParam(b.first, static_cast<uint16_t>((b.min + 1) % 3), block);
            break;
        case BindingRule::SourceSelect:
            // Sources run 0…3, so the stored source is (b.min + 1) % 4.
            StoreParam(b.first, static_cast<uint16_t>((b.min + 1) % 4), block);
            break;
        case BindingRule::WorkMode:
            for (int row : kWorkModeRows)
                StoreParam(row, b.min == 1 ? 0x01 : 0x80, block); // the other mode, in Disco
            break;
        case BindingRule::Scene:
            for (int row : kWorkModeRows)
                StoreParam(row, b.min == 1 ? 0 : 1, block); // the other scene, Manual
            break;
        default:
            // FAIL() returns only from this helper, so the test goes on to the check that the
            // radio is shown unchecked.
            FAIL() << "not a radio rule";
        }
        Load(block);
        // Load makes Sing active, so a Sing radio (min 0) needs a second import that puts the
        // loaded block in as the Disco image with Sing inactive.
        if (b.rule == BindingRule::Scene && b.min == 0) {
            // Disco active: the current block came from the Disco scene.
            const ParamBlock disco = model.Current();
            model.ImportScenes(FactoryDefaultBlock(), &disco, false);
            model.ClearPendingChanges();
        }
    }
    // The position the radio shows: 1 when checked, 0 when not.
    int Shown(const Binding& b) const
    {
        return ControlPosition(b, model.Current(), editor.Selection(b.page));
    }
};

TEST_P(EveryRadio, SelectsItsChoiceWhenCheckedAndUndoesExactly)
{
    const Binding& b = GetParam();
    ArrangeOtherChoice(b);
    ASSERT_EQ(Shown(b), 0);
    const State before = Capture();

    // Unchecking a radio does nothing; only a move to 1 selects its choice.
    EXPECT_TRUE(editor.SetControl(b.id, 0).Empty()) << "a radio reacts only when it becomes checked";
    const ChangeSet changes = editor.SetControl(b.id, 1);
    ASSERT_FALSE(changes.Empty());
    EXPECT_EQ(Shown(b), 1);
    ASSERT_EQ(log.edits.size(), 1u);
    const State after = Capture();
    EXPECT_TRUE(editor.SetControl(b.id, 1).Empty()) << "checking the checked radio changes nothing";

    editor.Revert(changes);
    EXPECT_TRUE(Capture() == before);
    EXPECT_EQ(Shown(b), 0);
    editor.Reapply(changes);
    EXPECT_TRUE(Capture() == after);
    EXPECT_EQ(Shown(b), 1);
}

std::vector<Binding> Radios()
{
    std::vector<Binding> rows;
    for (const Binding& b : AllBindings()) {
        if (b.kind == ControlKind::Radio)
            rows.push_back(b);
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryRadio, ::testing::ValuesIn(Radios()));

// --- rules with a condition --------------------------------------------------------------------------

TEST_F(EditorTest, AVolumeAboveItsLimitIsWrittenAsTheLimit)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_SysMusicLimterVolume, 50, block);
    Load(block);
    const ChangeSet changes = editor.SetControl(2000, 80);
    ASSERT_EQ(changes.Rows().size(), 1u);
    EXPECT_EQ(changes.Rows()[0].after, 50);
    EXPECT_EQ(model.GetParam(epi_Musicvolume), 50);
    EXPECT_TRUE(editor.SetControl(2000, 70).Empty()) << "still the limit: nothing changes";
}

// --- a channel filter's frequency ---------------------------------------------------------------------

// A link whose throttle never fires during the edit: each flush the edit asks for is a frame, and
// what is still pending when the edit returns goes out in the throttle's frame after them.
class FrameLink : public IParamLink
{
public:
    // FlushPending drains the model's queued rows into one frame. WakeThrottle does nothing, so
    // rows still queued when the edit returns are collected by Frames() as the last frame.
    explicit FrameLink(ParamModel& model)
        : m_model(model)
    { }
    bool IsLinkOpen() const override { return true; }
    void WakeThrottle() override { }
    void FlushPending() override { Take(); }
    void SendEqReset(int, int) override { }

    // The frames so far, with the throttle's.
    std::vector<std::vector<int>> Frames()
    {
        Take();
        return m_frames;
    }

private:
    // An empty drain adds no frame.
    void Take()
    {
        std::vector<int> rows = PendingRows(m_model);
        if (!rows.empty())
            m_frames.push_back(std::move(rows));
    }

    ParamModel& m_model;
    std::vector<std::vector<int>> m_frames;
};

struct FilterCase
{
    const char* name;
    int slider; // a frequency slider of a page with two channels
    int selection;
    int leftMultiple, rightMultiple; // before; both indices are 10 before
    // The slider position sent to the control.
    int position;
    // The expected multiplier and index of each channel after the edit.
    int leftMultipleAfter, leftIndexAfter;
    int rightMultipleAfter, rightIndexAfter;
};

[[maybe_unused]] void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class FilterFrequency : public EditorTest, public ::testing::WithParamInterface<FilterCase>
{
protected:
    // Base-class members are built first, so the model already exists when the link takes its
    // reference.
    FrameLink frames {model};
};

// The page shows one frequency, the index at the shown channel's multiplier; every written channel
// runs that frequency: with L&R the second channel takes the first's multiplier (first, and ahead of
// the indices in a frame of its own: a flush goes in row order, where FREQ comes before Multiple).
TEST_P(FilterFrequency, EveryWrittenChannelRunsTheFrequencyThePageShows)
{
    const FilterCase& c = GetParam();
    const Binding* b = FindBinding(c.slider);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->rule, BindingRule::FilterFrequency);
    const int left = b->first;
    const int right = b->second;
    ParamBlock block = FactoryDefaultBlock();
    // The page's selection row chooses the left, right or both channels, as in the case names.
    StoreParam(PageAt(b->page).selectionRow, static_cast<uint16_t>(c.selection), block);
    // FilterMultipleRow gives the multiplier row belonging to a frequency-index row.
    StoreParam(FilterMultipleRow(left), static_cast<uint16_t>(c.leftMultiple), block);
    StoreParam(FilterMultipleRow(right), static_cast<uint16_t>(c.rightMultiple), block);
    StoreParam(left, 10, block);
    StoreParam(right, 10, block);
    Load(block);
    // The frame link is installed after Load, so rows queued by the import never show up as
    // frames.
    model.SetLink(&frames);
    const State before = Capture();

    const ChangeSet changes = editor.SetControl(c.slider, c.position);

    EXPECT_EQ(model.GetParam(FilterMultipleRow(left)), c.leftMultipleAfter);
    EXPECT_EQ(model.GetParam(left), c.leftIndexAfter);
    EXPECT_EQ(model.GetParam(FilterMultipleRow(right)), c.rightMultipleAfter);
    EXPECT_EQ(model.GetParam(right), c.rightIndexAfter);
    // The multipliers that change, then the indices that change, first channel before second.
    std::vector<int> multipliers;
    std::vector<int> indices;
    // Only multipliers and indices that change are expected, multipliers first and the left
    // channel before the right.
    if (c.leftMultipleAfter != c.leftMultiple)
        multipliers.push_back(FilterMultipleRow(left));
    if (c.rightMultipleAfter != c.rightMultiple)
        multipliers.push_back(FilterMultipleRow(right));
    if (c.leftIndexAfter != 10)
        indices.push_back(left);
    if (c.rightIndexAfter != 10)
        indices.push_back(right);
    std::vector<int> rows = multipliers;
    rows.insert(rows.end(), indices.begin(), indices.end());
    EXPECT_EQ(RowsOf(changes), rows);
    std::vector<std::vector<int>> expectedFrames;
    if (!multipliers.empty())
        expectedFrames.push_back(multipliers);
    // Every case changes at least one index, so the throttle's frame of indices is always
    // expected.
    expectedFrames.push_back(indices);
    EXPECT_EQ(frames.Frames(), expectedFrames) << "a new multiplier reaches the box before the index";
    ASSERT_EQ(log.edits.size(), 1u) << "one edit";
    ExpectRevertAndReapply(changes, before, Capture());
}

// Worked cases: in LR_x100_x1_snaps the left channel is x100, so position 130 becomes 124, and the
// right channel takes x100 and 124 too. In R_x1_keeps_131 only the right channel is shown and it
// is at x1, so 131 is stored as it is.
INSTANTIATE_TEST_SUITE_P(Table, FilterFrequency,
    ::testing::Values(
        // L&R: the second channel takes the first's multiplier and the index at it.
        FilterCase {"LR_x1_x1", 2120, 2, 0, 0, 60, 0, 60, 0, 60},
        FilterCase {"LR_x1_x10", 2120, 2, 0, 1, 60, 0, 60, 0, 60},
        FilterCase {"LR_x1_x100", 2120, 2, 0, 2, 130, 0, 130, 0, 130},
        FilterCase {"LR_x10_x1", 2120, 2, 1, 0, 130, 1, 130, 1, 130},
        FilterCase {"LR_x10_x10", 2120, 2, 1, 1, 130, 1, 130, 1, 130},
        FilterCase {"LR_x10_x100", 2120, 2, 1, 2, 60, 1, 60, 1, 60},
        FilterCase {"LR_x100_x1_snaps", 2120, 2, 2, 0, 130, 2, 124, 2, 124},
        FilterCase {"LR_x100_x10", 2120, 2, 2, 1, 60, 2, 60, 2, 60},
        FilterCase {"LR_x100_x100_snaps", 2120, 2, 2, 2, 130, 2, 124, 2, 124},
        FilterCase {"LR_main_LPF_x1_x100", 2426, 2, 0, 2, 90, 0, 90, 0, 90},
        FilterCase {"LR_SUR_HPF_x100_x10", 2725, 2, 2, 1, 140, 2, 124, 2, 124},
        // One channel: the other keeps its multiplier and index; the x100 rule is the shown one's.
        FilterCase {"L_x100_snaps_R_untouched", 2120, 0, 2, 0, 130, 2, 124, 0, 10},
        FilterCase {"R_x1_keeps_131_L_untouched", 2120, 1, 2, 0, 131, 2, 10, 0, 131},
        FilterCase {"R_x100_snaps", 2120, 1, 0, 2, 130, 0, 10, 2, 124}),
    [](const ::testing::TestParamInfo<FilterCase>& param) { return std::string(param.param.name); });

// The index already holds 124 at x100, and position 140 caps to 124 again, so no row changes.
TEST_F(EditorTest, AnX100FilterAbove123IsStill124)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_Main_LinkAdjust, 0, block);
    StoreParam(epi_MainL_HPF_Multiple, 2, block);
    StoreParam(epi_MainL_HPF_FREQ, 124, block);
    Load(block);
    EXPECT_TRUE(editor.SetControl(2425, 140).Empty()) << "x100 above 123 is 124 again";
}

// SetControls applies its pairs in order as one edit: the multiplier widget moves to 2 first, and
// that is why frequency 140 is stored as 124.
TEST_F(EditorTest, AThumbGestureWritesTheMultiplierFirstAsOneEdit)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_Music_LinkAdjust, 0, block);
    Load(block);
    const State before = Capture();
    const ChangeSet changes = editor.SetControls({{8110, 2}, {2120, 140}});
    EXPECT_EQ(RowsOf(changes), (std::vector<int> {epi_MusicL_HPF_Multiple, epi_MusicL_HPF_FREQ}));
    EXPECT_EQ(model.GetParam(epi_MusicL_HPF_FREQ), 124) << "the new multiplier is x100";
    EXPECT_EQ(log.edits.size(), 1u);
    ExpectRevertAndReapply(changes, before, Capture());
}

// With both channels linked (LinkAdjust 2), the multiplier goes to 1 on both channels, then the
// index; the two multipliers share a flushed frame ahead of the indices.
TEST_F(EditorTest, AThumbRangeSwitchWithLAndRSendsBothMultipliersBeforeTheIndices)
{
    FrameLink frames {model};
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_Music_LinkAdjust, 2, block);
    StoreParam(epi_MusicL_HPF_Multiple, 0, block);
    StoreParam(epi_MusicR_HPF_Multiple, 2, block);
    Load(block);
    model.SetLink(&frames);
    const ChangeSet changes = editor.SetControls({{8110, 1}, {2120, 40}});
    EXPECT_EQ(RowsOf(changes),
        (std::vector<int> {
            epi_MusicL_HPF_Multiple, epi_MusicR_HPF_Multiple, epi_MusicL_HPF_FREQ, epi_MusicR_HPF_FREQ}));
    EXPECT_EQ(frames.Frames(),
        (std::vector<std::vector<int>> {
            {epi_MusicL_HPF_Multiple, epi_MusicR_HPF_Multiple}, {epi_MusicL_HPF_FREQ, epi_MusicR_HPF_FREQ}}));
}

// With epi_SubHPF at 1, the Q slider writes nothing; after widget 8600 sets type 4, the same move
// writes epi_SubHPF_Q.
TEST_F(EditorTest, AFixedQFilterTypeLeavesItsQAlone)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_SubHPF, 1, block);
    Load(block);
    EXPECT_TRUE(editor.SetControl(2633, 5).Empty());
    editor.SetControl(8600, 4); // User 24dB
    EXPECT_EQ(RowsOf(editor.SetControl(2633, 5)), std::vector<int> {epi_SubHPF_Q});
}

// Even with both channels selected, the R delay writes only its own row, the L mute only its own,
// and the mix only one row.
TEST_F(EditorTest, PerChannelDelaysAndMutesIgnoreTheSelection)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_Sur_LinkAdjust, 2, block);
    Load(block);
    EXPECT_EQ(RowsOf(editor.SetControl(2735, 100)), std::vector<int> {epi_SCSURDelay_R});
    EXPECT_EQ(RowsOf(editor.SetControl(1704, 1)), std::vector<int> {epi_SCSURMute_L});
    EXPECT_EQ(RowsOf(editor.SetControl(2730, 150)), std::vector<int> {epi_SCSUR_MU}) << "mixes are single";
}

// --- the music source ---------------------------------------------------------------------------------

TEST_F(EditorTest, ASourceAboveThreeNeverReachesTheControlMode)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_SysMusicInPort_Gain, 4, block);
    Load(block);
    const State before = Capture();
    for (int position : {0, 5, 18})
        EXPECT_TRUE(editor.SetControl(2132, position).Empty());
    EXPECT_TRUE(Capture() == before) << "SysControl_Mode and every other byte stay";
    EXPECT_EQ(model.GetParam(epi_SysControl_Mode), 128);
    EXPECT_TRUE(log.edits.empty());

    // A click on the radio shown checked ("1") stores a real source; the gain is then editable.
    EXPECT_EQ(RowsOf(editor.SetControl(19010, 1)), std::vector<int> {epi_SysMusicInPort_Gain});
    // Source 0 maps the gain slider to epi_Sys_Music_AIN1Gain, and source 3 to the SPDIF gain row.
    EXPECT_EQ(RowsOf(editor.SetControl(2132, 5)), std::vector<int> {epi_Sys_Music_AIN1Gain});
    editor.SelectSource(3);
    EXPECT_EQ(RowsOf(editor.SetControl(2132, 12)), std::vector<int> {epi_Sys_Music_SPDIFGain});
    EXPECT_TRUE(editor.SelectSource(4).Empty()) << "only sources 0 … 3 are chosen";
    EXPECT_EQ(model.GetParam(epi_SysControl_Mode), 128);
}

// --- work mode and scenes ------------------------------------------------------------------------------

TEST_F(EditorTest, AutoAndManualWriteTheWorkModeAndBothImages)
{
    ParamBlock block = FactoryDefaultBlock(); // Manual, Sing
    Load(block);
    const State before = Capture();
    const ChangeSet changes = editor.SetAutoMode(true);

    std::vector<std::pair<BlockId, int>> written;
    for (const RowChange& r : changes.Rows())
        written.emplace_back(r.block, r.row);
    std::vector<std::pair<BlockId, int>> expected;
    for (BlockId id : {BlockId::Current, BlockId::SingImage, BlockId::DiscoImage}) {
        for (int row : kWorkModeRows)
            expected.emplace_back(id, row);
    }
    EXPECT_EQ(written, expected);
    for (int row : kWorkModeRows) {
        // In Sing, Auto stores 0x80 in the current block and the Sing image and 129 in the Disco
        // image, which keeps the Disco scene bit.
        EXPECT_EQ(model.GetParam(row), 0x80);
        EXPECT_EQ(GetParam(row, model.SingImage()), 128);
        EXPECT_EQ(GetParam(row, model.DiscoImage()), 129);
    }
    EXPECT_EQ(PendingRows(model).size(), 4u) << "only the current block goes to the box";
    ExpectRevertAndReapply(changes, before, Capture());

    // In Disco the scene bits stay; Manual stores 0 and 1 in the images.
    editor.Revert(changes);
    // Work-mode rows set to 1 load the block as Manual in Disco, so Auto gives 0x81, and Manual
    // then gives 0x01 in the current block and 0 and 1 in the images.
    for (int row : kWorkModeRows)
        StoreParam(row, 1, block);
    Load(block);
    editor.SetAutoMode(true);
    EXPECT_EQ(model.GetParam(epi_Sur_WorkMode), 0x81);
    editor.SetAutoMode(false);
    EXPECT_EQ(model.GetParam(epi_MainWorkMode), 0x01);
    EXPECT_EQ(GetParam(epi_SCWorkMode, model.SingImage()), 0);
    EXPECT_EQ(GetParam(epi_SCWorkMode, model.DiscoImage()), 1);
}

TEST_F(EditorTest, TheModelTellsItsObserversWhichImageChanged)
{
    std::vector<ParamChange> told;
    const ObserverToken token = model.Subscribe([&](const ParamChange& c) { told.push_back(c); });
    editor.SetAutoMode(true);
    model.Unsubscribe(token);
    // Observers hear each of the four current-block rows separately, while each image's change
    // arrives as one notification listing all four rows.
    ASSERT_EQ(told.size(), 6u); // four rows of the current block, then one notification per image
    EXPECT_EQ(told[3].block, BlockId::Current);
    EXPECT_EQ(told[4].block, BlockId::SingImage);
    EXPECT_EQ(told[4].rows, std::vector<int>(kWorkModeRows.begin(), kWorkModeRows.end()));
    EXPECT_EQ(told[5].block, BlockId::DiscoImage);
}

TEST_F(EditorTest, SingToDiscoAndBackUndoesToTheSameBytes)
{
    // Distinct scenes: the Disco image's outputs differ from the current block's.
    ParamBlock disco = DiscoDefaultBlock();
    StoreParam(epi_Main_MU, 0x8000 | 120, disco);
    StoreParam(epi_SubDelay, 333, disco);
    ParamBlock sing = FactoryDefaultBlock();
    StoreParam(epi_Micvolume, 40, sing);
    model.ImportScenes(sing, &disco, true);
    // Widget 2001 writes epi_Micvolume; the switch at 759 must copy this edit into the Sing image
    // before it leaves Sing.
    editor.SetControl(2001, 50); // an edit in Sing not yet in the Sing image
    // Pending rows are cleared so the count at 770 sees only the scene switch.
    model.ClearPendingChanges();
    const State start = Capture();

    const ChangeSet toDisco = editor.SelectScene(true);
    // The first step records the switch itself; every row it writes is forced to 1, so the box
    // hears it even where the value does not change.
    ASSERT_EQ(toDisco.Steps().size(), 5u);
    const auto* step = std::get_if<SceneSwitchStep>(&toDisco.Steps()[0]);
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->toDisco);
    for (const RowChange& r : toDisco.Rows()) {
        EXPECT_TRUE(r.forced) << "the work mode is sent even where it already reads 1";
        EXPECT_EQ(r.after, 1);
    }
    // The current block now holds the Disco scene's delay of 333, and the Sing image has kept the
    // mic volume of 50.
    EXPECT_EQ(model.GetParam(epi_SubDelay), 333);
    EXPECT_EQ(GetParam(epi_Micvolume, model.SingImage()), 50) << "the Sing scene was kept";
    EXPECT_EQ(PendingRows(model).size(), 4u);
    const State inDisco = Capture();

    // Widget 2632 writes epi_SubDelay; the revert at 780 shows that switching back to Sing stored
    // this edit in the Disco image.
    editor.SetControl(2632, 200); // an edit in Disco
    const ChangeSet toSing = editor.SelectScene(false);
    ASSERT_FALSE(toSing.Empty());
    EXPECT_EQ(model.GetParam(epi_SubDelay), 0);
    EXPECT_EQ(model.GetParam(epi_Micvolume), 50);

    // Undo in the order an undo stack does it.
    editor.Revert(toSing);
    EXPECT_EQ(model.GetParam(epi_SubDelay), 200);
    model.ClearPendingChanges();
    editor.Revert(log.edits[log.edits.size() - 2]); // the SUB delay
    EXPECT_TRUE(Capture() == inDisco);
    model.ClearPendingChanges();
    editor.Revert(toDisco);
    EXPECT_TRUE(Capture() == start);
    // Reverting the switch to Disco queues the four work-mode rows with value 0, the Sing scene.
    const PendingChanges pending = model.TakePendingChanges();
    ASSERT_EQ(pending.size(), 4u) << "the box hears it is back in Sing";
    for (const PendingChange& p : pending)
        EXPECT_EQ(p.value, 0);

    editor.Reapply(toDisco);
    EXPECT_TRUE(Capture() == inDisco);
}

// SelectScene refuses the scene that is already active and refuses any switch in Auto; the scene
// radio 14600 is refused in Auto as well.
TEST_F(EditorTest, ScenesAreNotSwitchedInAutoNorIntoTheActiveScene)
{
    Load(FactoryDefaultBlock());
    EXPECT_TRUE(editor.SelectScene(false).Empty()) << "Sing is active";
    editor.SetAutoMode(true);
    const State before = Capture();
    EXPECT_TRUE(editor.SelectScene(true).Empty());
    EXPECT_TRUE(editor.SetControl(14600, 1).Empty());
    EXPECT_TRUE(Capture() == before);
}

// --- EQ bands ------------------------------------------------------------------------------------------

TEST_F(EditorTest, AnLAndRBandWriteChoosesEachChannelsQRow)
{
    // The right channel's Q field goes to the Q2 row, whose range is 0…28, so 50 is written as 28.
    // The left channel, being peaking, takes 50 in its Q row.
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_Music_LinkAdjust, 2, block);
    StoreParam(epi_MusicEQInfo3mode, 1, block); // L peaking: Q row, 0 … 100
    StoreParam(epi_MusicREQInfo3mode, 2, block); // R low shelf: Q2 row, 0 … 28
    StoreParam(epi_Music_Select, 0x80 | 7, block); // L bypassed
    StoreParam(epi_MusicR_EQSel, 9, block);
    Load(block);
    const State before = Capture();

    const ChangeSet changes = editor.WriteBand(0, 3, {{BandField::Q, 50}});

    EXPECT_EQ(RowsOf(changes),
        (std::vector<int> {epi_Music_Select, epi_MusicR_EQSel, epi_MusicEQInfo3Q, epi_MusicREQInfo3Q2}));
    const std::vector<RowChange> rows = changes.Rows();
    // Both select rows are written first but marked deferred: they wait until the band rows have
    // gone out, which accounts for the two wakes.
    EXPECT_TRUE(rows[0].deferred && rows[1].deferred);
    EXPECT_FALSE(rows[2].deferred || rows[3].deferred);
    EXPECT_EQ(model.GetParam(epi_Music_Select), 0x80 | 3) << "band 3, the bypass bit kept";
    EXPECT_EQ(model.GetParam(epi_MusicR_EQSel), 3);
    EXPECT_EQ(model.GetParam(epi_MusicEQInfo3Q), 50);
    EXPECT_EQ(model.GetParam(epi_MusicREQInfo3Q2), 28);
    EXPECT_EQ(model.GetParam(epi_MusicREQInfo3Q), 16) << "R's Q row untouched";
    EXPECT_EQ(link.wakes, 2) << "the select rows wait for the band's own writes";
    ExpectRevertAndReapply(changes, before, Capture());
}

// With no select row in the result, the select row already pointed at band 0. Type 3, written
// first, moves the Q of the same call to the Q2 row.
TEST_F(EditorTest, ABandTypeWrittenFirstDecidesTheQRowOfTheSameGesture)
{
    Load(FactoryDefaultBlock()); // music L, band 0 peaking
    editor.SelectChannel(0, 0);
    const ChangeSet changes = editor.WriteBand(0, 0, {{BandField::Type, 3}, {BandField::Q, 20}});
    EXPECT_EQ(RowsOf(changes), (std::vector<int> {epi_MusicEQInfo0mode, epi_MusicEQInfo0Q2}));
    EXPECT_EQ(model.GetParam(epi_MusicEQInfo0Q2), 20);
}

TEST_F(EditorTest, BandWritesKeepToTheirRangesAndBands)
{
    ParamBlock block = FactoryDefaultBlock();
    // LinkAdjust 1 shows the right channel, so only the R band is written: frequency 999 caps to
    // 361, gain -5 to 0 and type 9 to 3, while L keeps its factory frequency.
    StoreParam(epi_Main_LinkAdjust, 1, block);
    Load(block);
    editor.WriteBand(3, 6, {{BandField::Frequency, 999}, {BandField::Gain, -5}, {BandField::Type, 9}});
    EXPECT_EQ(model.GetParam(epi_MainREQInfo6freq), 361);
    EXPECT_EQ(model.GetParam(epi_MainREQInfo6gain), 0);
    EXPECT_EQ(model.GetParam(epi_MainREQInfo6mode), 3);
    EXPECT_EQ(model.GetParam(epi_MainEQInfo6freq), GetParam(epi_MainEQInfo6freq, FactoryDefaultBlock()));

    const State before = Capture();
    // An out-of-range band or group yields an empty set; a value that is already stored also
    // writes no select row.
    EXPECT_TRUE(editor.WriteBand(3, 7, {{BandField::Gain, 300}}).Empty()) << "main has bands 0 … 6";
    EXPECT_TRUE(editor.WriteBand(2, 5, {{BandField::Gain, 300}}).Empty());
    EXPECT_TRUE(editor.WriteBand(7, 0, {{BandField::Gain, 300}}).Empty());
    EXPECT_TRUE(editor.WriteBand(3, 6, {{BandField::Gain, 0}}).Empty()) << "no value changes: no select row";
    EXPECT_TRUE(Capture() == before);
}

TEST_F(EditorTest, TheEffectPageEditsTheEqOfItsModelSelection)
{
    Load(FactoryDefaultBlock());
    // Selecting a channel on the effect page is a model step from 0 to 1, not a row write;
    // selection 2 is refused.
    const ChangeSet select = editor.SelectChannel(2, 1);
    ASSERT_EQ(select.Steps().size(), 1u);
    EXPECT_EQ(std::get<EffectSelectionStep>(select.Steps()[0]), (EffectSelectionStep {0, 1}));
    EXPECT_EQ(model.EffectSelection(), 1);
    EXPECT_TRUE(editor.SelectChannel(2, 2).Empty()) << "no both on the effect page";

    // The band write points epi_Rev_EQSel at band 1 before writing that band's gain.
    EXPECT_EQ(RowsOf(editor.WriteBand(2, 1, {{BandField::Gain, 100}})),
        (std::vector<int> {epi_Rev_EQSel, epi_Rev_EQ1gain}));
    EXPECT_EQ(RowsOf(editor.SetControl(1350, 1)), std::vector<int> {epi_Rev_EQSel});

    std::vector<ParamChange> told;
    const ObserverToken token = model.Subscribe([&](const ParamChange& c) { told.push_back(c); });
    // Reverting the step sets the selection back and tells observers once, with the
    // effectSelection flag set.
    editor.Revert(select);
    model.Unsubscribe(token);
    EXPECT_EQ(model.EffectSelection(), 0);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].effectSelection) << "the page hears its selection changed back";
}

// The select row packs a bypass bit (0x80) above the band. Turning the bypass bit on changes only
// Mic_Select (4 becomes 0x84), since Mic2's bit is already set; turning it off clears the bit on
// both and keeps bands 4 and 11.
TEST_F(EditorTest, EqPassOnBothChannelsKeepsEachChannelsBand)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_Mic_LinkAdjust, 2, block);
    StoreParam(epi_Mic_Select, 4, block);
    StoreParam(epi_Mic2_Select, 0x80 | 11, block);
    Load(block);
    EXPECT_EQ(RowsOf(editor.SetControl(1250, 1)), std::vector<int> {epi_Mic_Select})
        << "B is bypassed already";
    EXPECT_EQ(model.GetParam(epi_Mic_Select), 0x84);
    EXPECT_EQ(RowsOf(editor.SetControl(1250, 0)), (std::vector<int> {epi_Mic_Select, epi_Mic2_Select}));
    EXPECT_EQ(model.GetParam(epi_Mic_Select), 4);
    EXPECT_EQ(model.GetParam(epi_Mic2_Select), 11);
}

// --- EQ reset ----------------------------------------------------------------------------------------------

TEST_F(EditorTest, EqResetOfTheShownChannelUndoesThroughTheSender)
{
    ParamBlock block = FactoryDefaultBlock();
    // LinkAdjust 1 shows the right channel, so only R is reset, and only its rows that differ from
    // the reset values (gain 101, Q 60) are recorded, flagged byStep.
    StoreParam(epi_Main_LinkAdjust, 1, block);
    StoreParam(epi_MainEQInfo2gain, 100, block);
    StoreParam(epi_MainREQInfo2gain, 101, block);
    StoreParam(epi_MainREQInfo5Q, 60, block);
    Load(block);
    const State before = Capture();

    const ChangeSet changes = editor.ResetEq(3);

    ASSERT_EQ(changes.Steps().size(), 3u);
    EXPECT_EQ(std::get<EqResetStep>(changes.Steps()[0]), (EqResetStep {3, 1}));
    EXPECT_EQ(RowsOf(changes), (std::vector<int> {epi_MainREQInfo2gain, epi_MainREQInfo5Q}));
    for (const RowChange& r : changes.Rows())
        EXPECT_TRUE(r.byStep);
    EXPECT_EQ(model.GetParam(epi_MainEQInfo2gain), 100) << "L is not shown";
    EXPECT_EQ(link.eqResets, (std::vector<std::pair<int, int>> {{3, 1}}));
    const State after = Capture();

    // Revert queues the old R values for the box, while Reapply asks the box for the reset again
    // through the link.
    editor.Revert(changes);
    EXPECT_TRUE(Capture() == before);
    EXPECT_EQ(PendingRows(model), (std::vector<int> {epi_MainREQInfo2gain, epi_MainREQInfo5Q}))
        << "the box gets the old bands back";
    editor.Reapply(changes);
    EXPECT_TRUE(Capture() == after);
    EXPECT_EQ(link.eqResets.size(), 2u) << "a redone reset asks the box again";
}

// Factory bands already match the reset, so no row is recorded and no listener is told, yet the
// link still gets the reset request.
TEST_F(EditorTest, AnEqResetWithNothingToRestoreReportsNothing)
{
    Load(FactoryDefaultBlock());
    EXPECT_TRUE(editor.ResetEq(5).Empty());
    EXPECT_EQ(link.eqResets, (std::vector<std::pair<int, int>> {{5, 0}})) << "the box is still asked";
    EXPECT_TRUE(log.edits.empty());
}

// --- dialogs and listeners
// -----------------------------------------------------------------------------------

TEST_F(EditorTest, RawRowsAreWrittenInOrderAndOutsideRowsSkipped)
{
    // Rows outside 0…epi_Param_Count - 1 are skipped, and epi_Musicvolume at 30 is already its
    // factory value, so only two rows are listed.
    Load(FactoryDefaultBlock());
    const State before = Capture();
    const ChangeSet changes = editor.WriteRows({{epi_SysMusicLimterVolume, 30}, {epi_Param_Count, 1}, {-1, 1},
        {epi_Musicvolume, 30}, {epi_Micvolume, 25}});
    EXPECT_EQ(RowsOf(changes), (std::vector<int> {epi_SysMusicLimterVolume, epi_Micvolume}));
    EXPECT_EQ(model.GetParam(epi_SysMusicLimterVolume), 30);
    ExpectRevertAndReapply(changes, before, Capture());
}

// The leaver removes itself and the later listener during its first call; the later one is not
// told that round, and neither hears the second edit.
TEST_F(EditorTest, AListenerMayLeaveWhileItIsTold)
{
    class Leaver : public IEditListener
    {
    public:
        Leaver(ParamEditor& editor, IEditListener* other)
            : m_editor(editor)
            , m_other(other)
        { }
        void OnEdit(const ChangeSet&) override
        {
            ++calls;
            m_editor.RemoveListener(this);
            m_editor.RemoveListener(m_other);
        }
        int calls = 0;

    private:
        ParamEditor& m_editor;
        IEditListener* m_other;
    };
    EditLog later;
    Leaver leaver(editor, &later);
    editor.RemoveListener(&log);
    editor.AddListener(&leaver);
    editor.AddListener(&later);
    editor.SetControl(2001, 10);
    editor.SetControl(2001, 11);
    EXPECT_EQ(leaver.calls, 1);
    EXPECT_TRUE(later.edits.empty()) << "removed during the round: not told any more";
}

} // namespace

namespace {

// A compare's send: rows the PC already holds reach the box too, all of them in one flush.
TEST_F(EditorTest, RowsForTheBoxAreForcedAndFlushedTogether)
{
    FrameLink frames {model};
    model.SetLink(&frames);
    std::vector<RowValue> rows;
    for (int row = epi_MainEQInfo0mode; row < epi_MainEQInfo0mode + 30; ++row)
        rows.push_back({row, model.GetParam(row)}); // what the PC holds already
    rows.push_back({epi_MainDelay_L, 33});
    rows.push_back({epi_Param_Count, 1}); // no such row
    const ChangeSet changes = editor.WriteRowsToBox(rows);
    EXPECT_EQ(changes.Rows().size(), 31u);
    EXPECT_EQ(model.GetParam(epi_MainDelay_L), 33);
    const std::vector<std::vector<int>> sent = frames.Frames();
    ASSERT_EQ(sent.size(), 1u) << "one flush: the sender cuts it into frames of 11";
    EXPECT_EQ(sent[0].size(), 31u);
    ASSERT_EQ(log.edits.size(), 1u);
    // Revert restores the delay to 0, the value it held before the send.
    editor.Revert(changes);
    EXPECT_EQ(model.GetParam(epi_MainDelay_L), 0);
}

} // namespace
