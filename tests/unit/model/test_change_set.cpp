// The change sets of one gesture joined into one step: the joined set reverts to the blocks before
// the gesture and reapplies to the blocks after it, byte for byte, with one record per row written
// by plain writes; a gesture that ends where it began has no net change; what a set holds on the
// heap; and the name of an edit for the undo history.
#include "model/EditName.h"
#include "model/Log.h"
#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reports the link as open and ignores every send, so the editor's edits run without a device
// behind them.
class QuietLink : public IParamLink
{
public:
    bool IsLinkOpen() const override { return true; }
    void WakeThrottle() override { }
    void FlushPending() override { }
    void SendEqReset(int, int) override { }
};

class GestureLog : public IEditListener
{
public:
    // The first reported set is copied and every later one is merged into it, so joined holds
    // everything reported since the last reset. Tests that want a gesture on its own reset joined
    // first.
    void OnEdit(const ChangeSet& changes) override
    {
        if (!joined)
            joined = changes;
        else
            joined->Merge(changes);
        ++parts;
    }
    std::optional<ChangeSet> joined;
    int parts = 0;
};

// Holds the state that Revert and Reapply must restore: the working block, both scene images and
// the effect selection. The defaulted == compares them member by member.
struct Blocks
{
    ParamBlock current, sing, disco;
    int effectSelection;
    bool operator==(const Blocks&) const = default;
};

class ChangeSetTest : public ::testing::Test
{
protected:
    ChangeSetTest()
    {
        // Silences the log during the test; the destructor puts back an empty sink.
        vlxlog::SetSink([](const vlxlog::Record&) {});
        model.SetLink(&link);
        // The listener is attached before any edit, so every change set the editor reports reaches
        // the log.
        editor.AddListener(&log);
        // L&R on every page with a selection row, Manual, Sing active.
        ParamBlock block = FactoryDefaultBlock();
        // Writes 2 into each page's selection row and 0 into each work-mode row, then imports that
        // block. Afterwards ClearPendingChanges runs, so nothing from the setup is left pending
        // when a test starts.
        for (const PageInfo& page : AllPages()) {
            if (page.selectionRow != kNoParam)
                StoreParam(page.selectionRow, 2, block);
        }
        for (int row : kWorkModeRows)
            StoreParam(row, 0, block);
        model.ImportScenes(block, &block, true);
        model.ClearPendingChanges();
    }
    ~ChangeSetTest() override { vlxlog::SetSink({}); }

    Blocks Capture() const
    {
        return {model.Current(), model.SingImage(), model.DiscoImage(), model.EffectSelection()};
    }

    QuietLink link;
    ParamModel model;
    // Declared after model, because its initializer binds to model.
    ParamEditor editor {model};
    GestureLog log;
};

// --- joining the parts of a gesture ------------------------------------------------------------------

struct Gesture
{
    const char* name;
    std::function<void(ParamEditor&)> run;
    // The number of entries that Steps() of the joined set must have.
    size_t rowRecords; // records of the joined set
};

void PrintTo(const Gesture& g, std::ostream* os)
{
    *os << g.name;
}

class JoinedGesture : public ChangeSetTest, public ::testing::WithParamInterface<Gesture>
{
};

TEST_P(JoinedGesture, RevertsToTheStartAndReappliesToTheEnd)
{
    const Blocks before = Capture();
    GetParam().run(editor);
    const Blocks after = Capture();
    ASSERT_TRUE(log.joined.has_value());
    // More than one part proves the gesture was reported in several sets, so the check exercises
    // Merge and not a single set.
    EXPECT_GT(log.parts, 1);
    EXPECT_EQ(log.joined->Steps().size(), GetParam().rowRecords);

    editor.Revert(*log.joined);
    // Revert must take every captured block back to its state before the gesture, and Reapply must
    // then reach the state after it.
    EXPECT_TRUE(Capture() == before);
    editor.Reapply(*log.joined);
    EXPECT_TRUE(Capture() == after);
    EXPECT_FALSE(log.joined->NetUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Gestures, JoinedGesture,
    ::testing::Values(Gesture {"a drag of the music HPF on L&R",
                          [](ParamEditor& e) {
                              // The 121 writes to control 2120 end at 90 and collapse to 2
                              // records, one per row of the control, not one per write.
                              for (int p = 1; p <= 120; ++p)
                                  e.SetControl(2120, p);
                              e.SetControl(2120, 90);
                          },
                          2},
        Gesture {"a band drag on L&R: select rows, then frequency and gain",
            [](ParamEditor& e) {
                // 6 records: the two select rows, then the frequency rows and the gain rows of L
                // and R, however many times the loop runs.
                for (int f = 100; f < 200; f += 7)
                    e.WriteBand(0, 3, {{BandField::Frequency, f}, {BandField::Gain, 400 - f}});
            },
            6},
        Gesture {"a band drag across two bands keeps each band's select write",
            [](ParamEditor& e) {
                // 6 records: the selection of band 1 and of band 2 is kept, along with the gain
                // rows of both bands.
                e.WriteBand(3, 1, {{BandField::Gain, 200}});
                e.WriteBand(3, 2, {{BandField::Gain, 210}});
                e.WriteBand(3, 1, {{BandField::Gain, 190}});
            },
            6},
        Gesture {"an EQ reset inside a gesture is not folded into the rows before it",
            [](ParamEditor& e) {
                e.WriteBand(0, 0, {{BandField::Gain, 250}});
                e.ResetEq(0);
                e.WriteBand(0, 0, {{BandField::Gain, 260}});
            },
            // 2 gains (the select rows are on band 0 already), the reset with the 2 rows it
            // restored, 2 gains after it
            2 + 1 + 2 + 2},
        Gesture {"a scene switch between volume moves",
            [](ParamEditor& e) {
                e.SetControl(2000, 10);
                e.SelectScene(true);
                e.SetControl(2000, 12);
                e.SetControl(2000, 14);
            },
            1 + 1 + 4 + 1}),
    [](const ::testing::TestParamInfo<Gesture>& param) { return "case" + std::to_string(param.index); });

// The observer subscribes after the edits, so it records only the rows that Revert writes; it is
// removed before the comparison.
TEST_F(ChangeSetTest, RevertPutsTheRowsBackInTheOrderTheyWereWritten)
{
    const PageInfo& page = PageAt(0);
    // The two writes to the same band and fields merge into the same six records, so the expected
    // order does not depend on how many writes there were.
    editor.WriteBand(0, 5, {{BandField::Frequency, 222}, {BandField::Gain, 111}});
    editor.WriteBand(0, 5, {{BandField::Frequency, 223}, {BandField::Gain, 112}});
    std::vector<int> written;
    const ObserverToken token = model.Subscribe([&](const ParamChange& change) {
        written.insert(written.end(), change.rows.begin(), change.rows.end());
    });
    editor.Revert(*log.joined);
    model.Unsubscribe(token);
    std::vector<int> expected;
    for (const ChangeStep& step : log.joined->Steps())
        expected.push_back(std::get<RowChange>(step).row);
    EXPECT_EQ(written, expected);
    // Each channel's select row, then each field for L, then for R: as the edit wrote them.
    const int bandL = page.channels[0].band0 + 5 * kEqBandRows;
    const int bandR = page.channels[1].band0 + 5 * kEqBandRows;
    EXPECT_EQ(expected,
        (std::vector<int> {page.channels[0].selectRow, page.channels[1].selectRow, bandL + 1, bandR + 1,
            bandL + 2, bandR + 2}));
}

TEST_F(ChangeSetTest, AGestureThatEndsWhereItBeganHasNoNetChange)
{
    const int start = model.GetParam(epi_Musicvolume);
    // A volume move through control 2000 writes a single row, which is why a single record remains
    // at the end.
    editor.SetControl(2000, start + 5);
    editor.SetControl(2000, start + 9);
    ASSERT_FALSE(log.joined->NetUnchanged());
    // Back at the starting value, the record still exists, but its before and after values are
    // equal, so the set reports no net change.
    editor.SetControl(2000, start);
    EXPECT_TRUE(log.joined->NetUnchanged());
    EXPECT_EQ(log.joined->Steps().size(), 1u);
}

TEST_F(ChangeSetTest, StepsOfStructureAlwaysCount)
{
    // Switching to the other scene and back rewrites the scene images, and the effect selection
    // going 0 to 1 and back to 0 also cancels out; both kinds of step still count as change.
    editor.SelectScene(true);
    editor.SelectScene(false);
    EXPECT_FALSE(log.joined->NetUnchanged()); // the images were rewritten: undo has work to do
    ChangeSet selection;
    selection.Add(EffectSelectionStep {0, 1});
    selection.Add(EffectSelectionStep {1, 0});
    EXPECT_FALSE(selection.NetUnchanged());
}

TEST_F(ChangeSetTest, HeapBytesCountTheRowsAndTheKeptSceneImages)
{
    // 200 writes with p % 100 go through 0 twice and still end up as the same few row records.
    for (int p = 1; p <= 200; ++p)
        editor.SetControl(2120, p % 100);
    const size_t drag = log.joined->HeapBytes();
    EXPECT_GE(drag, 2 * sizeof(ChangeStep));
    EXPECT_LT(drag, 64 * sizeof(ChangeStep)); // a long drag stays a record per row

    // The log is cleared so that the second measurement covers only the scene switch, which must
    // hold the kept SceneImages plus at least five steps.
    log.joined.reset();
    editor.SelectScene(true);
    EXPECT_GE(log.joined->HeapBytes(), sizeof(SceneImages) + 5 * sizeof(ChangeStep));
}

// --- names -----------------------------------------------------------------------------------------

struct Named
{
    const char* what;
    std::function<void(ParamEditor&)> edit;
    EditName name;
};

void PrintTo(const Named& n, std::ostream* os)
{
    *os << n.what;
}

class EditNames : public ChangeSetTest, public ::testing::WithParamInterface<Named>
{
};

TEST_P(EditNames, NameTheControlTheEditWentThrough)
{
    GetParam().edit(editor);
    ASSERT_TRUE(log.joined.has_value());
    const EditName name = NameOfEdit(*log.joined);
    const EditName& expected = GetParam().name;
    EXPECT_EQ(name.page, expected.page);
    EXPECT_EQ(name.band, expected.band);
    // Null caption or group pointers are printed as "(none)" so that they can be compared as
    // strings; the expected caption is always given.
    EXPECT_EQ(std::string(name.caption ? name.caption : "(none)"), expected.caption);
    EXPECT_EQ(std::string(name.group ? name.group : "(none)"), expected.group ? expected.group : "(none)");
}

// Each expected name lists page, group, caption and, for band edits, the band index. kNoPage marks
// edits tied to no page, such as volume, scene and mode.
INSTANTIATE_TEST_SUITE_P(Edits, EditNames,
    ::testing::Values(Named {"music HPF frequency", [](ParamEditor& e) { e.SetControl(2120, 40); },
                          {0, "HPF", "Frequency"}},
        Named {"music volume", [](ParamEditor& e) { e.SetControl(2000, 3); }, {kNoPage, "Volume", "Music:"}},
        Named {"a band's gain on the main page",
            [](ParamEditor& e) {
                e.WriteBand(3, 2, {{BandField::Gain, 300}});
            },
            {3, "EQ", "Gain", 2}},
        Named {"a band's type",
            [](ParamEditor& e) {
                e.WriteBand(0, 4, {{BandField::Type, 2}});
            },
            {0, "EQ", "Type", 4}},
        Named {"a band's Q on the mic page",
            [](ParamEditor& e) {
                e.WriteBand(1, 0, {{BandField::Q, 10}});
            },
            {1, "EQ", "Q", 0}},
        Named {"Disco", [](ParamEditor& e) { e.SelectScene(true); }, {kNoPage, nullptr, "Disco"}},
        Named {"Auto", [](ParamEditor& e) { e.SetAutoMode(true); }, {kNoPage, nullptr, "Auto"}},
        Named {
            "a source radio", [](ParamEditor& e) { e.SelectSource(3); }, {0, "Source Input:", "4(Digital)"}},
        Named {"the effect page's Reverb", [](ParamEditor& e) { e.SelectChannel(2, 1); },
            {2, nullptr, "Reverb"}},
        Named {"a volume limit",
            [](ParamEditor& e) {
                e.WriteRows({{epi_SysMicLimterVolume, 3}});
            },
            {kNoPage, nullptr, "Volume limit"}}),
    [](const ::testing::TestParamInfo<Named>& param) { return "case" + std::to_string(param.index); });

TEST_F(ChangeSetTest, AnEqResetIsNamedAfterItsPage)
{
    // The earlier band edit is cleared from the log, so the name comes from the reset alone.
    editor.WriteBand(4, 1, {{BandField::Gain, 20}});
    log.joined.reset();
    editor.ResetEq(4);
    const EditName name = NameOfEdit(*log.joined);
    EXPECT_EQ(name.page, 4);
    EXPECT_STREQ(name.caption, "EQ Reset");
}

TEST_F(ChangeSetTest, AControlIsNamedByItsBindingAndAnUnknownIdByNothing)
{
    const EditName hpf = NameOfControl(2120);
    EXPECT_EQ(hpf.page, 0);
    EXPECT_STREQ(hpf.group, "HPF");
    EXPECT_STREQ(hpf.caption, "Frequency");
    // Control id 1 has no binding and an empty change set names nothing; both report Known() as
    // false.
    EXPECT_FALSE(NameOfControl(1).Known());
    EXPECT_FALSE(NameOfEdit(ChangeSet {}).Known());
}

} // namespace
