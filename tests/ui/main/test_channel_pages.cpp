// The seven channel pages against the simulated box over the USB seam (and Wi-Fi on 127.0.0.1 for
// the read-in): every row of the binding table moved through its control's user signal writes the
// expected record(s) and the box follows; a refresh shows every bound row of the displayed channel
// and never writes; the edge cases of the stereo pairs, filters, mixes, sources, pitch, scenes and
// work mode; what the EQ part is told; the page switch and scroll views; the accessibility names and
// actions; a one-second drag through a page slider.

#include "WindowRig.h"

#include "../../unit/link/LinkRig.h"
#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "model/ValueText.h"
#include "ui/main/UIEventHandler.h"
#include "ui/main/eq/EqBandGroup.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/MainScrollView.h"
#include "ui/main/pages/OutputExtras.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/main/pages/PageForm.h"
#include "ui/main/pages/PageSwitch.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Skins.h"
#include "ui/widgets/NyRadioButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SkinComboBox.h"

#include <QAccessibleValueInterface>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

using namespace windowrig;

namespace {

// The top bit of a mix row holds its polarity and the low fifteen bits its level. A set bit shows
// the polarity check unchecked, and pressing that check clears the bit; stored kMixSign | 100
// reads back as level 100.
constexpr uint16_t kMixSign = 0x8000;
// Bit 7 of an effect level row marks the level as off, and the low seven bits hold the level, so
// ValueOf masks with 0x7F.
constexpr uint16_t kEffectOff = 0x80;
// Bit 7 of an EQ select row; unlike the two flags above, a set bit shows its "EQ PASS" check as
// checked.
constexpr uint16_t kBypass = 0x80;

// Shortcuts into the rig's window and application; the references they return are good only as
// long as the rig they came from.
ChannelPages& Pages(const Rig& rig)
{
    return rig.Window()->Channels();
}

PageBinder& Binder(const Rig& rig)
{
    return Pages(rig).Binder();
}

ParamModel& Model(const Rig& rig)
{
    return rig.app->Model();
}

// Brings the window up and connects over USB. A failed QVERIFY here marks the test failed but
// returns only from this helper, so callers carry on.
void ConnectUsb(Rig& rig)
{
    QVERIFY(rig.Show());
    Press(rig.Modes().UsbButton());
    QVERIFY(Connected(rig, rig.Modes().UsbButton()));
    QCoreApplication::processEvents(); // the read-in's change notice
}

// What the box holds and the program reads: the working block and the active scene's image.
void StoreInBox(boxsim::SimBox& box, const ParamBlock& block)
{
    // Both copies take the same block, so the working values and the Sing image agree when the
    // program reads them in.
    box.Edit([&](boxsim::SimBoxState& s) {
        s.working = block;
        s.sing = block;
    });
}

// The rows the model was told of, in write order, on the current block.
class WriteLog
{
public:
    // Records only per-row notices about the current block. Whole-block notices (change.all), such
    // as the read-in, and notices for other blocks are dropped. Rows are kept in arrival order
    // with duplicates, so a test can compare exact write sequences.
    explicit WriteLog(ParamModel& model)
        : m_model(model)
        , m_token(model.Subscribe([this](const ParamChange& change) {
            if (!change.all && change.block == BlockId::Current)
                m_rows.insert(m_rows.end(), change.rows.begin(), change.rows.end());
        }))
    { }
    // The subscription's callback captures this, so it is removed before the log's storage goes
    // away.
    ~WriteLog() { m_model.Unsubscribe(m_token); }
    // Hands over everything logged since the previous Take and empties the log. Tests call it once
    // before an edit to drop earlier rows, then again afterwards to get just that edit's rows.
    std::vector<int> Take() { return std::exchange(m_rows, {}); }

private:
    ParamModel& m_model;
    ObserverToken m_token;
    std::vector<int> m_rows;
};

// What the EQ part hears.
class RecordingHooks : public IEqHooks
{
public:
    // One hook call as heard. page is -1 for the two calls that carry no page, and view stays
    // default-built for every call except ShowView.
    struct Call
    {
        QString what;
        int page;
        EqPageView view;
    };
    void ShowView(const EqPageView& view, EqViewChange change) override
    {
        // Indexed by the underlying value of EqViewChange, so the names must follow the enum's
        // declared order, from PageShown at 0 to Refreshed at 3.
        static const char* names[] = {"PageShown", "ChannelSelected", "EqPassChanged", "Refreshed"};
        calls.push_back({names[static_cast<int>(change)], view.page, view});
    }
    void FilterChanged(int page, FilterPart part) override
    {
        calls.push_back({part == FilterPart::HighPass ? "HighPass" : "LowPass", page, {}});
    }
    void EqReset(int page) override { calls.push_back({"EqReset", page, {}}); }
    void RefreshBandGroups() override { calls.push_back({"RefreshBandGroups", -1, {}}); }
    void RecomputeAllCurves() override { calls.push_back({"RecomputeAllCurves", -1, {}}); }

    // A page below zero matches calls on any page. Count("LowPass", 6) counts only page 6, while
    // Count("RecomputeAllCurves") counts them all.
    int Count(const QString& what, int page = -1) const
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
            [&](const Call& c) { return c.what == what && (page < 0 || c.page == page); }));
    }
    // Walks the calls from newest to oldest and returns the latest one with that name, or nullopt
    // if that call never happened.
    std::optional<Call> Last(const QString& what) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->what == what)
                return *it;
        }
        return std::nullopt;
    }
    std::vector<Call> calls;
};

// The value text a page shows for a model text.
QString Shown(const std::string& text)
{
    // Formatting yields the untranslated "OFF"; a page shows it translated, and every other text
    // appears exactly as formatted.
    return text == "OFF" ? Translated("OFF") : QString::fromStdString(text);
}

// The channel a page displays: 0 for the first, 1 for the second, 2 for both. It comes from the
// model's current block and, for the effect page, from the model's separate effect selection.
int SelectionOf(const Rig& rig, int page)
{
    return PageSelection(page, Model(rig).Current(), Model(rig).EffectSelection());
}

// The row a control shows for a selection, worked out here from the table's two rows.
int DisplayedRowOf(const Binding& b, const ParamBlock& block, int selection)
{
    // The four source gain rows follow b.first, one per source. Sources 0 to 3 pick their own row
    // (source 3 gives b.first + 3); any higher source falls back to b.first.
    if (b.rule == BindingRule::SourceGain) {
        const int source = GetParam(epi_SysMusicInPort_Gain, block);
        return b.first + (source <= 3 ? source : 0);
    }
    // Only selection 1 shows the second row. Selection 2 (both) displays the first channel, as
    // does a binding that has no second row.
    return selection == 1 && b.second != kNoParam ? b.second : b.first;
}

// The position of a slider or combo from the displayed row, its flag bits removed.
int ValueOf(const Binding& b, const ParamBlock& block, int selection)
{
    // Flag bits are masked off so the slider or combo sees only the level. Mix row 0x8064, that is
    // kMixSign | 100, gives 100.
    const uint16_t raw = GetParam(DisplayedRowOf(b, block, selection), block);
    if (b.rule == BindingRule::MixLevel)
        return raw & 0x7FFF;
    if (b.rule == BindingRule::EffectLevel)
        return raw & 0x7F;
    return raw;
}

// Whether a check or switch shows checked.
bool CheckedOf(const Binding& b, const ParamBlock& block, int selection)
{
    // Each rule reads its flag in its own sense. A mix is checked when the sign bit is clear, an
    // effect level when the off bit is clear, and EQ PASS when the bypass bit is set. Any other
    // rule is checked on a nonzero value, so a tap switch holding 37 shows checked.
    const uint16_t raw = GetParam(DisplayedRowOf(b, block, selection), block);
    switch (b.rule) {
    case BindingRule::MixSign:
        return (raw & kMixSign) == 0;
    case BindingRule::EffectLevelOn:
        return (raw & kEffectOff) == 0;
    case BindingRule::EqPass:
        return (raw & kBypass) != 0;
    default:
        return raw != 0;
    }
}

// A block with a value of its own at every bound row (the two channels of a control differ),
// filters usable (types 3 and 4, so every Q slider is enabled), volumes under open limits.
ParamBlock DistinctBlock(const std::map<int, int>& selections = {})
{
    // Starts from factory defaults and sets the three limiter rows to 84. MasterVolume edits are
    // capped by their limit row, so ExpectedWrites clamps to this value.
    ParamBlock block = FactoryDefaultBlock();
    for (int limit : {epi_SysMusicLimterVolume, epi_SysMicLimterVolume, epi_SysEffLimterVolume})
        StoreParam(limit, 84, block);
    // k rises once for each stored row, so neighbouring rows draw different values from (k * 7 +
    // channel * 5) % span. With min 0 and span 20, k = 4 on the first channel gives 8; the second
    // channel then has k = 5 and gives (35 + 5) % 20 = 0.
    int k = 3;
    for (const Binding& b : AllBindings()) {
        for (int channel = 0; channel < 2; ++channel) {
            const int row = channel == 0 ? b.first : b.second;
            if (row == kNoParam)
                continue;
            ++k;
            const int span = b.max - b.min + 1;
            const int value = b.min + (k * 7 + channel * 5) % span;
            const uint16_t old = GetParam(row, block);
            switch (b.rule) {
            case BindingRule::FilterType:
                // Types 3 and 4 alternate between rows. Both are above 2, which enables every Q
                // slider and lets ExpectedWrites expect a write for each Q binding.
                StoreParam(row, static_cast<uint16_t>(3 + (k + channel) % 2), block);
                break;
            case BindingRule::MixLevel:
                // The old polarity bit stays and only the level is replaced; the MixSign case
                // flips that bit separately on odd k.
                StoreParam(row, static_cast<uint16_t>((old & kMixSign) | value), block);
                break;
            case BindingRule::MixSign:
                // The level bits are kept and the sign is set on odd k. Whether the polarity check
                // starts checked therefore varies across rows.
                StoreParam(row, static_cast<uint16_t>((old & 0x7FFF) | (k % 2 != 0 ? kMixSign : 0)), block);
                break;
            case BindingRule::EffectLevel:
                StoreParam(row, static_cast<uint16_t>((old & kEffectOff) | value), block);
                break;
            case BindingRule::EffectLevelOn:
                // The level bits are kept, and the off flag is set on odd k.
                StoreParam(row, static_cast<uint16_t>((old & 0x7F) | (k % 2 != 0 ? kEffectOff : 0)), block);
                break;
            case BindingRule::EqPass:
                // Odd rows get the bypass bit on top of low bits that differ from the even rows'
                // value. The two channels of a page therefore show opposite EQ PASS states.
                StoreParam(row, static_cast<uint16_t>((k + channel) % 2 != 0 ? kBypass | 3 : 2), block);
                break;
            case BindingRule::Mute:
                StoreParam(row, static_cast<uint16_t>(k % 2), block);
                break;
            case BindingRule::TapSwitch:
                // Any nonzero value shows the switch checked. Switching on through the page writes
                // 50 (see ExpectedWrites), so a stored 37 still changes when toggled off and on.
                StoreParam(row, static_cast<uint16_t>(k % 2 != 0 ? 37 : 0), block);
                break;
            case BindingRule::SourceGain:
                // All four source gain rows that follow the row are filled, with values between 0
                // and 18, so whichever source is active has its own gain.
                for (int source = 0; source < 4; ++source)
                    StoreParam(row + source, static_cast<uint16_t>((k + 4 * source) % 19), block);
                break;
            case BindingRule::SourceSelect:
                // Source 2, which the refresh test expects to see as radio 19012 checked.
                StoreParam(row, 2, block);
                break;
            case BindingRule::ChannelSelect:
                // A page's channel row is left as stored here; the selections map sets it after
                // the loop.
                break;
            case BindingRule::WorkMode:
            case BindingRule::Scene:
                StoreParam(row, 0, block); // Manual, Sing
                break;
            default:
                StoreParam(row, static_cast<uint16_t>(value), block);
                break;
            }
        }
    }
    // Applied after every binding, so the requested channel overrides any value the loop put in a
    // selection row.
    for (const auto& [page, selection] : selections)
        StoreParam(PageAt(page).selectionRow, static_cast<uint16_t>(selection), block);
    return block;
}

// The records an edit is expected to write, in order, from the state before it.
std::vector<RowValue> ExpectedWrites(const Binding& b, int position, int selection, const ParamBlock& before)
{
    // A radio writes b.min into b.first, and only if b.first holds something else. The effect
    // page's channel radios have no row (kNoParam), so they never write a record.
    if (b.kind == ControlKind::Radio) {
        // The source or the page's channel (the effect page's channel is no row).
        if (b.first == kNoParam || GetParam(b.first, before) == b.min)
            return {};
        return {{b.first, static_cast<uint16_t>(b.min)}};
    }
    // A filter's Q is usable for the types above 2 of the displayed channel only.
    if (b.rule == BindingRule::FilterQ && GetParam(DisplayedRowOf(b, before, selection) - 3, before) <= 2)
        return {};
    // SourceGain writes only the active source's row. A single-channel binding, or selection 0,
    // writes the first row; selection 1 writes the second; selection 2 writes first then second,
    // in that order.
    std::vector<int> rows;
    if (b.rule == BindingRule::SourceGain)
        rows = {DisplayedRowOf(b, before, selection)};
    else if (b.second == kNoParam || selection == 0)
        rows = {b.first};
    else if (selection == 1)
        rows = {b.second};
    else
        rows = {b.first, b.second};
    std::vector<RowValue> writes;
    // The shown channel's multiplier is copied ahead of any index to each written channel whose
    // multiplier differs. With L at x100 (2), R at x1 (0) and both selected, the first write is
    // R's multiplier set to 2, followed by the L and R frequency rows.
    if (b.rule == BindingRule::FilterFrequency) {
        // Every written channel takes the shown channel's multiplier first.
        const uint16_t multiple = GetParam(FilterMultipleRow(DisplayedRowOf(b, before, selection)), before);
        for (int row : rows) {
            if (GetParam(FilterMultipleRow(row), before) != multiple)
                writes.push_back({FilterMultipleRow(row), multiple});
        }
    }
    const bool on = position != 0;
    for (int row : rows) {
        const uint16_t old = GetParam(row, before);
        int value = position;
        switch (b.rule) {
        case BindingRule::FilterFrequency: {
            // Multiplier index 2 caps the position at 124. Position 140 is written as 124 and
            // position 60 as 60; under other multipliers the position goes through unchanged.
            const int multiple = GetParam(DisplayedRowOf(b, before, selection) + 1, before);
            value = multiple == 2 && position > 123 ? 124 : position;
            break;
        }
        case BindingRule::MasterVolume:
            // Capped at the value of the binding's limit row; against DistinctBlock's limit of 84,
            // a position of 90 is written as 84.
            value = std::min<int>(position, GetParam(b.limitRow, before));
            break;
        case BindingRule::MixLevel:
            // The level changes while the stored polarity bit stays, so stored kMixSign | 100
            // moved to 50 is written as kMixSign | 50.
            value = (old & kMixSign) | position;
            break;
        case BindingRule::MixSign:
            // Checking the polarity box clears the sign bit and unchecking it sets the bit; the
            // level bits never change.
            value = on ? (old & ~kMixSign) : (old | kMixSign);
            break;
        case BindingRule::EffectLevel:
            value = (old & kEffectOff) | position;
            break;
        case BindingRule::EffectLevelOn:
            value = on ? (old & ~kEffectOff) : (old | kEffectOff);
            break;
        case BindingRule::EqPass:
            // In reverse to the two flags above: checking EQ PASS sets the bypass bit.
            value = on ? (old | kBypass) : (old & ~kBypass);
            break;
        case BindingRule::Mute:
            value = on ? 1 : 0;
            break;
        case BindingRule::TapSwitch:
            // Switching on always writes 50, whatever nonzero value was stored before.
            value = on ? 50 : 0;
            break;
        default:
            break;
        }
        // A row whose new value equals its stored value produces no record, which is why a radio
        // already selected expects an empty list.
        if (value != old)
            writes.push_back({row, static_cast<uint16_t>(value)});
    }
    return writes;
}

// Moves a control as the user does, through the signal the pages listen to.
void Operate(QWidget* control, const Binding& b, int position)
{
    // Each branch goes through the widget's user-facing path: UserSetValue, UserSetIndex or click.
    // For checks and radios the position is ignored, because a click toggles a check or selects a
    // radio. Callers therefore choose the position to match the state the click leads to.
    switch (b.kind) {
    case ControlKind::Slider:
        static_cast<NySlider*>(control)->UserSetValue(position);
        break;
    case ControlKind::Combo:
        static_cast<SkinComboBox*>(control)->UserSetIndex(position);
        break;
    default:
        static_cast<QAbstractButton*>(control)->click();
        break;
    }
}

QString Describe(const Binding& b, int selection)
{
    // Message prefix for failures, naming the control id, its caption and the channel shown.
    return QStringLiteral("control %1 (%2), selection %3")
        .arg(b.id)
        .arg(QString::fromLatin1(b.caption))
        .arg(selection);
}

// What a bound control and its value text show that differs from `block` (its displayed channel;
// a pitch level worded as `pitch` has it); empty when they show the block.
QString Mismatch(const Rig& rig, const Binding& b, const ParamBlock& block,
    PitchTextContext pitch = PitchTextContext::FullRefresh)
{
    // Compares against the channel the page displays at this moment, not the one the test asked
    // for. A radio's own state is not checked here, since several radios share one row.
    const int shownSelection = SelectionOf(rig, b.page);
    QWidget* control = Binder(rig).Control(b.id);
    const QString what = Describe(b, shownSelection);
    if (control == nullptr)
        return what + ": not built";
    switch (b.kind) {
    case ControlKind::Slider:
        if (static_cast<NySlider*>(control)->GetValue() != ValueOf(b, block, shownSelection))
            return what;
        break;
    case ControlKind::Combo:
        if (static_cast<SkinComboBox*>(control)->currentIndex() != ValueOf(b, block, shownSelection))
            return what;
        break;
    case ControlKind::Radio:
        break;
    default:
        if (static_cast<QAbstractButton*>(control)->isChecked() != CheckedOf(b, block, shownSelection))
            return what;
        break;
    }
    // Only bindings that have a value label get a text check. The label and the control's
    // accessible description must both equal the formatted value. For filter frequencies the
    // formatting also needs the multiplier from the next row.
    if (QLabel* text = Binder(rig).ValueText(b.id)) {
        const int row = DisplayedRowOf(b, block, shownSelection);
        FormatContext context;
        context.pitch = pitch;
        if (b.format == DisplayFormat::FilterHz)
            context.multiple = GetParam(row + 1, block);
        const QString expected = Shown(FormatBindingValue(b, ValueOf(b, block, shownSelection), context));
        if (text->text() != expected)
            return what + ": shows " + text->text() + ", expected " + expected;
        if (control->accessibleDescription() != expected)
            return what + ": described as " + control->accessibleDescription() + ", expected " + expected;
    }
    return QString();
}

} // namespace

class TestChannelPages : public QObject
{
    Q_OBJECT

private slots:
    void everyBindingWritesItsRecordsAndTheBoxFollows()
    {
        Rig rig;
        // Every row starts on a distinct value, so a moved control always changes something and a
        // write to the wrong channel shows up.
        StoreInBox(rig.Box(), DistinctBlock());
        ConnectUsb(rig);
        ParamModel& model = Model(rig);
        // Created after the read-in. That read-in is a whole-block notice the log ignores anyway,
        // and the only rows logged come from the edits below.
        WriteLog log(model);
        int checked = 0;
        // Collects every row any edit wrote; the box is compared against the model on all of them
        // at the end.
        std::set<int> touched;

        // One edit. It picks a position that changes the control, predicts the records, operates
        // the control, and then checks the written rows and their order, the model's values, and
        // what the control shows afterwards.
        auto exercise = [&](const Binding& b, int selection) {
            QWidget* control = Binder(rig).Control(b.id);
            QVERIFY2(control != nullptr, qPrintable(Describe(b, selection) + " is not on the window"));
            const ParamBlock before = model.Current();
            int position = 1;
            if (b.kind == ControlKind::Slider || b.kind == ControlKind::Combo) {
                // A position neither channel holds, so each written channel changes.
                const int span = b.max - b.min + 1;
                const int first = ValueOf(b, before, 0);
                const int second = b.second != kNoParam ? ValueOf(b, before, 1) : first;
                // Steps one past the first channel's value, wrapping at max, and keeps stepping
                // while it lands on either channel's value. With min 0, span 5, first 2 and second
                // 3, it tries 3 and then settles on 4. With a span of 2 the loop is skipped and
                // only the first channel is sure to change.
                position = b.min + (first - b.min + 1) % span;
                while (span > 2 && (position == first || position == second))
                    position = b.min + (position - b.min + 1) % span;
            } else if (b.kind != ControlKind::Radio) {
                // Checks and switches flip away from what the displayed channel shows now; radios
                // keep position 1.
                position = CheckedOf(b, before, selection) ? 0 : 1;
            }
            const std::vector<RowValue> expected = ExpectedWrites(b, position, selection, before);
            // Drops anything logged since the last edit, so only this edit's rows are compared.
            log.Take();
            Operate(control, b, position);
            std::vector<int> written = log.Take();
            touched.insert(written.begin(), written.end());
            std::vector<int> expectedRows;
            for (const RowValue& w : expected)
                expectedRows.push_back(w.index);
            // Compared as sequences, so the order of records matters as well as the set, for
            // example a multiplier before an index, or first channel before second.
            QVERIFY2(written == expectedRows, qPrintable(Describe(b, selection) + ": written rows differ"));
            for (const RowValue& w : expected)
                QVERIFY2(model.GetParam(w.index) == w.value,
                    qPrintable(Describe(b, selection) + ": value differs"));
            // The control shows what the model holds now.
            if (b.kind == ControlKind::Slider)
                QCOMPARE(static_cast<NySlider*>(control)->GetValue(), ValueOf(b, model.Current(), selection));
            else if (b.kind == ControlKind::Combo)
                QCOMPARE(static_cast<SkinComboBox*>(control)->currentIndex(),
                    ValueOf(b, model.Current(), selection));
            else
                QCOMPARE(static_cast<QAbstractButton*>(control)->isChecked(), position != 0);
            // Counts edits, including each repeat of a binding under another channel selection.
            ++checked;
        };

        for (int page = 0; page < kPageCount; ++page) {
            const PageInfo& info = PageAt(page);
            // Pages without a channel choice run once. The effect page, whose channel is a model
            // value, runs twice. Pages with a channel row run three times: first, second, both.
            const int choices = info.selection == SelectionKind::None ? 1
                : info.selection == SelectionKind::ModelValue         ? 2
                                                                      : 3;
            for (int selection = 0; selection < choices; ++selection) {
                // A nonzero first radio id marks a page with channel radios. The radio for this
                // round is exercised only if it is not already selected, and the selection is
                // checked either way before the page's other bindings run.
                if (info.channelRadios[0] != 0) {
                    const Binding* radio = FindBinding(info.channelRadios[static_cast<size_t>(selection)]);
                    if (SelectionOf(rig, page) != selection)
                        exercise(*radio, selection);
                    QCOMPARE(SelectionOf(rig, page), selection);
                }
                for (const Binding& b : BindingsOfPage(page)) {
                    // Channel radios were exercised just above for this round's selection.
                    if (b.rule != BindingRule::ChannelSelect)
                        exercise(b, selection);
                    // A failed QVERIFY inside the lambda returns only from the lambda, so the test
                    // stops here once anything has failed.
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
        // Bindings that belong to no page run once, at selection 0.
        for (const Binding& b : BindingsOfPage(kNoPage)) {
            if (b.rule == BindingRule::Scene)
                continue; // switches the scene: its own test
            if (b.rule == BindingRule::WorkMode && ControlPosition(b, model.Current(), 0) != 0)
                continue; // already the checked one
            if (b.rule == BindingRule::WorkMode) {
                // Read before the click, since the expected value keeps the low seven bits of the
                // work mode as they were.
                const uint16_t workMode = model.GetParam(epi_MainWorkMode);
                log.Take();
                Operate(Binder(rig).Control(b.id), b, 1);
                // The radio whose b.min is 1 sets bit 0x80 and the other clears it. Every work
                // mode row takes the same value: from mode 0, the first choice gives 0x80.
                const uint16_t expected = static_cast<uint16_t>((b.min == 1 ? 0x80 : 0) | (workMode & 0x7F));
                for (int row : kWorkModeRows) {
                    QCOMPARE(model.GetParam(row), expected);
                    touched.insert(row);
                }
                continue;
            }
            exercise(b, 0);
        }
        // Bindings on paired pages run under several selections, so the count of edits is larger
        // than the binding table.
        QVERIFY(checked > int(AllBindings().size()));
        // The box holds every value the pages wrote.
        QVERIFY(touched.size() > 150);
        // Each row gets up to five seconds for the box to apply what was sent.
        for (int row : touched)
            QTRY_COMPARE_WITH_TIMEOUT(GetParam(row, rig.Box().State().working), model.GetParam(row), 5000);
    }

    // A page is built when it first shows: the window opens with the page it shows built only. A
    // page shown later shows what the model holds then, its bound controls and its band rows,
    // though the read-in (a full refresh) and a write to one of its rows came while it was unbuilt.
    void aPageShownLaterShowsTheModelOfThen_data()
    {
        QTest::addColumn<int>("page");
        // Page 0 is left out because the window opens on it and it is built already.
        for (int page = 1; page < kPageCount; ++page)
            QTest::addRow("%s", PageAt(page).pageName) << page;
    }
    void aPageShownLaterShowsTheModelOfThen()
    {
        QFETCH(int, page);
        Rig rig;
        StoreInBox(rig.Box(), DistinctBlock());
        ConnectUsb(rig);
        // After the read-in only the page on show is built.
        QVERIFY(Pages(rig).IsBuilt(0));
        for (int p = 1; p < kPageCount; ++p)
            QVERIFY2(!Pages(rig).IsBuilt(p), PageAt(p).pageName);
        // A slider of the page written while it is unbuilt (as an undo or a dialog writes).
        const Binding* written = nullptr;
        for (const Binding& b : BindingsOfPage(page)) {
            // Takes the first plain slider of the page. A source gain slider is passed over
            // because its row depends on the active source.
            if (b.kind == ControlKind::Slider && b.rule != BindingRule::SourceGain && written == nullptr)
                written = &b;
        }
        QVERIFY(written != nullptr);
        // The stored value plus one, wrapping to min at max. With min 0 and max 10, a stored 10
        // gives 0, so the write always changes the row.
        const int value = written->min
            + (GetParam(written->first, Model(rig).Current()) - written->min + 1)
                % (written->max - written->min + 1);
        // Written through the editor while the page has no controls yet, as an undo or a dialog
        // would write.
        rig.Services().editor.WriteRows({{written->first, static_cast<uint16_t>(value)}});
        QCoreApplication::processEvents(); // the change notice
        const ParamBlock block = Model(rig).Current();

        // Selecting the tab is what builds the page.
        rig.Tabs().Strip()->SetCurSel(page);
        QCoreApplication::processEvents();
        QVERIFY(Pages(rig).IsBuilt(page));
        int shown = 0;
        for (const Binding* b : Binder(rig).BuiltBindings()) {
            if (b->page != page)
                continue;
            // The written row's pitch text is expected as after a change and every other row as in
            // a full refresh, because a pitch level reads differently in the two (see the pitch
            // test).
            const bool changed = b->first == written->first || b->second == written->first;
            const QString mismatch = Mismatch(
                rig, *b, block, changed ? PitchTextContext::AfterChange : PitchTextContext::FullRefresh);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            ++shown;
        }
        // Each binding of the page was built and checked once.
        QCOMPARE(shown, int(BindingsOfPage(page).size()));
        QCOMPARE(Binder(rig).ControlAs<NySlider>(written->id)->GetValue(), value);
        // The band rows of the displayed channel.
        const EqPageController* eq = rig.Window()->Eq().Page(page);
        QVERIFY(eq != nullptr);
        const int band0 = PageAt(page).channels[0].band0;
        // Band rows are laid out kEqBandRows apart from the displayed channel's band0, and the row
        // at offset 2 of each band is compared with its gain slider.
        for (int band = 0; band < eq->Bands().BandCount(); ++band)
            QCOMPARE(eq->Bands().Band(band).gainSlider->GetValue(),
                int(GetParam(band0 + band * kEqBandRows + 2, block)));
        // A burst of keys on one of its sliders is one step of the history, as on the others.
        NySlider* slider = Binder(rig).ControlAs<NySlider>(written->id);
        slider->setFocus();
        rig.Services().history.Clear();
        // Steps up twice, or down twice when the value is at max, so both keys change the row.
        QTest::keyClick(slider, value == written->max ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(slider, value == written->max ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(Model(rig).GetParam(written->first) != value);
        // The two key steps become one history entry, not two.
        QCOMPARE(rig.Services().history.Count(), 1);
    }

    // After the first picture the program builds the other pages while it waits, one per turn of
    // the event loop, each showing the model as it is then.
    void thePagesNotShownAreBuiltOnePerTurn()
    {
        Rig rig;
        StoreInBox(rig.Box(), DistinctBlock());
        ConnectUsb(rig);
        Pages(rig).BuildRestWhenIdle();
        int built = 0;
        for (int p = 0; p < kPageCount; ++p)
            built += Pages(rig).IsBuilt(p) ? 1 : 0;
        // The idle build has started and has already built one more page in this turn of the event
        // loop.
        QCOMPARE(built, 2); // the page shown, and one more in this turn
        QTRY_VERIFY_WITH_TIMEOUT(Pages(rig).IsBuilt(kPageCount - 1), 5000);
        const ParamBlock block = Model(rig).Current();
        for (const Binding* b : Binder(rig).BuiltBindings()) {
            const QString mismatch = Mismatch(rig, *b, block, PitchTextContext::FullRefresh);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        }
        // Once the idle build finishes, every bound binding has been built.
        QCOMPARE(Binder(rig).BuiltBindings().size(), Binder(rig).BoundBindings().size());
    }

    // The skin chosen while a page is unbuilt is the one it wears when it shows.
    void aPageBuiltAfterASkinChangeWearsThatSkin_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("Black") << 1;
        QTest::newRow("Pink") << 3;
    }
    void aPageBuiltAfterASkinChangeWearsThatSkin()
    {
        QFETCH(int, skin);
        // The main output page, which is still unbuilt when the window first shows.
        constexpr int kMain = 3;
        Rig rig;
        QVERIFY(rig.Show());
        QVERIFY(!Pages(rig).IsBuilt(kMain));
        // Skin commands are numbered from CmdSkinFirst, so CmdSkinFirst + skin picks skin index
        // skin.
        QVERIFY(rig.Window()->Commands().Execute(vlxshell::CmdSkinFirst + skin));
        QCOMPARE(rig.Window()->SkinIndex(), skin);
        rig.Tabs().Strip()->SetCurSel(kMain);
        QCoreApplication::processEvents();
        QVERIFY(Pages(rig).IsBuilt(kMain));
        const SkinTextColours& colours = SkinFor(skin).text;
        for (const int page : {0, kMain}) { // built before the change and after it
            QWidget* content = Pages(rig).PageView(page)->widget();
            const auto groups = content->findChildren<PageGroup*>();
            QVERIFY(!groups.isEmpty());
            // The first group title must wear the chosen skin's body text colour; the combo check
            // applies only to pages that have a combo.
            QCOMPARE(groups.first()->Title()->palette().color(QPalette::WindowText).rgba(), colours.body);
            const auto combos = content->findChildren<SkinComboBox*>();
            if (!combos.isEmpty())
                QCOMPARE(combos.first()->palette().color(QPalette::ButtonText).rgba(), colours.buttonText);
        }
    }

    void aRefreshShowsTheDisplayedChannelOfEveryRow_data()
    {
        QTest::addColumn<int>("selection");
        QTest::newRow("first channels") << 0;
        QTest::newRow("second channels") << 1;
        QTest::newRow("both") << 2;
    }
    void aRefreshShowsTheDisplayedChannelOfEveryRow()
    {
        QFETCH(int, selection);
        Rig rig;
        std::map<int, int> selections;
        for (const PageInfo& info : AllPages()) {
            // Only pages that keep their channel in a row get the selection. The effect page's
            // channel is a model value and stays on its first choice.
            if (info.selection == SelectionKind::Parameter)
                selections[info.index] = selection;
        }
        const ParamBlock block = DistinctBlock(selections);
        StoreInBox(rig.Box(), block);
        ConnectUsb(rig);
        // One row read back equal shows the read-in has reached the model.
        QCOMPARE(Model(rig).GetParam(epi_MainR_Cmp_AT), GetParam(epi_MainR_Cmp_AT, block));
        int texts = 0;
        for (const Binding* b : Binder(rig).BoundBindings()) {
            const QString mismatch = Mismatch(rig, *b, block);
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
            if (Binder(rig).ValueText(b->id) != nullptr)
                ++texts;
        }
        const auto withText = std::count_if(
            AllBindings().begin(), AllBindings().end(), [](const Binding& b) { return b.textId != 0; });
        // Every binding with a text id has a label once built.
        QCOMPARE(texts, int(withText));
        // The radios: each page's selection, the source, the work mode.
        for (const PageInfo& info : AllPages()) {
            if (info.selection != SelectionKind::Parameter)
                continue;
            // Exactly one of the three channel radios is checked, the one that matches the stored
            // selection.
            for (int v = 0; v < 3; ++v)
                QCOMPARE(Binder(rig)
                             .ControlAs<NyRadioButton>(info.channelRadios[static_cast<size_t>(v)])
                             ->isChecked(),
                    v == selection);
        }
        // Source 2, as DistinctBlock stores it.
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(19012)->isChecked());
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(14500)->isChecked()); // Manual
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(14601)->isChecked()); // Sing
        // Showing the block wrote no parameters back to the box.
        QCOMPARE(rig.Box().CountRequests(CMD_SET_PARAMS), 0);
    }

    void aRefreshNeverWrites_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb") << false;
        QTest::newRow("wifi") << true;
    }
    void aRefreshNeverWrites()
    {
        // A box in its Disco scene whose source is 3: a refresh that reached the handlers would
        // switch scenes (overwriting an image) or select the source again.
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        // Applied to both simulated boxes, the USB one and the Wi-Fi one, so whichever link
        // connects reads the same state. Disco (scene 1) is active, with work mode rows at 0 in
        // the Sing image and 1 in the Disco image.
        auto discoActive = [](boxsim::SimBoxState& s) {
            ParamBlock sing = DistinctBlock();
            for (int row : kWorkModeRows)
                StoreParam(row, 0, sing);
            ParamBlock disco = sing;
            for (int row : kWorkModeRows)
                StoreParam(row, 1, disco);
            StoreParam(epi_Main_MU, 77, disco);
            StoreParam(epi_SysMusicInPort_Gain, 3, sing);
            StoreParam(epi_SysMusicInPort_Gain, 3, disco);
            // 118 is a pitch level that reads "OFF" in a refresh and "-0.2" after an edit, which
            // tests that the refresh takes the refresh wording without writing.
            StoreParam(epi_Music_Pitch_Level, 118, disco);
            s.sing = sing;
            s.disco = disco;
            s.working = disco;
            s.activeScene = 1;
        };
        rig.Box().Edit(discoActive);
        rig.wifiBox->Edit(discoActive);
        boxsim::SimBox& box = wireless ? *rig.wifiBox : rig.Box();
        QVERIFY(rig.Show());
        // Gathers modal messages the window raises; none may appear during the read-in or the
        // refresh.
        ModalWatcher watcher;
        NyCheckButton* button = wireless ? rig.Modes().WirelessButton() : rig.Modes().UsbButton();
        Press(button);
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, button), 15000);
        // Kept as taken just after connecting; the images must still equal it after the second
        // refresh.
        const boxsim::SimBoxState state = box.State();
        ParamModel& model = Model(rig);
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(14600)->isChecked()); // Disco
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(19013)->isChecked()); // 4(Digital)
        QCOMPARE(Binder(rig).ControlAs<NySlider>(2430)->GetValue(), 77);
        // Once more by hand, and the change notices of the read-in.
        rig.Window()->Handler().RefreshAll();
        // Two passes deliver the change notices queued by the read-in and by RefreshAll.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(box.CountRequests(CMD_SET_PARAMS), 0);
        // Nothing is waiting to be sent either, so no write is merely delayed.
        QCOMPARE(model.PendingCount(), size_t(0));
        QVERIFY(model.SingImage() == state.sing);
        QVERIFY(model.DiscoImage() == state.disco);
        QVERIFY(box.State().sing == state.sing);
        QVERIFY(box.State().disco == state.disco);
        QVERIFY(watcher.messages.empty());
    }

    // Same two rows, USB and Wi-Fi.
    void everyPageEditsTheBoxOverEitherLink_data() { aRefreshNeverWrites_data(); }
    void everyPageEditsTheBoxOverEitherLink()
    {
        // Per page: its first slider, its first list and its "EQ PASS", then the box holds what the
        // model holds on every row they wrote.
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        NyCheckButton* button = wireless ? rig.Modes().WirelessButton() : rig.Modes().UsbButton();
        Press(button);
        QTRY_VERIFY_WITH_TIMEOUT(Connected(rig, button), 15000);
        QCoreApplication::processEvents();
        boxsim::SimBox& box = wireless ? *rig.wifiBox : rig.Box();
        ParamModel& model = Model(rig);
        WriteLog log(model);
        for (int page = 0; page < kPageCount; ++page) {
            rig.Tabs().Strip()->SetCurSel(page);
            bool slider = false;
            bool combo = false;
            for (const Binding& b : BindingsOfPage(page)) {
                QWidget* control = Binder(rig).Control(b.id);
                // Unbuilt controls are skipped, and so are disabled ones such as a Q slider under
                // a fixed filter type.
                if (control == nullptr || !control->isEnabled())
                    continue;
                if (b.kind == ControlKind::Slider && !slider) {
                    // Moves to max unless the slider already shows max, so the position always
                    // differs from what is displayed.
                    const int position = ControlPosition(b, model.Current(), SelectionOf(rig, page)) == b.min
                        ? b.max
                        : b.min;
                    Operate(control, b, position);
                    slider = true;
                } else if (b.kind == ControlKind::Combo && !combo) {
                    // A combo alternates between its first two entries.
                    const int index = static_cast<SkinComboBox*>(control)->currentIndex() == 0 ? 1 : 0;
                    Operate(control, b, index);
                    combo = true;
                } else if (b.rule == BindingRule::EqPass) {
                    Operate(control, b, 1);
                }
            }
            QVERIFY2(slider, qPrintable(QString::number(page)));
        }
        const std::vector<int> written = log.Take();
        // Each page makes at least its slider write and one other.
        QVERIFY(written.size() >= size_t(2 * kPageCount));
        for (int row : written)
            QTRY_COMPARE_WITH_TIMEOUT(GetParam(row, box.State().working), model.GetParam(row), 5000);
        QVERIFY(watcher.messages.empty());
    }

    void bothChannelsAreWrittenFirstThenSecondAndTheFirstIsShown()
    {
        Rig rig;
        ConnectUsb(rig);
        ParamModel& model = Model(rig);
        // The page's third channel radio (both); the model's link row then holds 2.
        Binder(rig).ControlAs<NyRadioButton>(11702)->click(); // L&R
        QCOMPARE(model.GetParam(epi_Music_LinkAdjust), uint16_t(2));
        WriteLog log(model);
        Binder(rig).ControlAs<NySlider>(2120)->UserSetValue(60);
        // With both channels selected, one move writes the first channel and then the second.
        QCOMPARE(log.Take(), (std::vector<int> {epi_MusicL_HPF_FREQ, epi_MusicR_HPF_FREQ}));
        QCOMPARE(int(model.GetParam(epi_MusicR_HPF_FREQ)), 60);
        QTRY_COMPARE(int(GetParam(epi_MusicL_HPF_FREQ, rig.Box().State().working)), 60);
        QTRY_COMPARE(int(GetParam(epi_MusicR_HPF_FREQ, rig.Box().State().working)), 60);
        // Sets the right channel apart without sending anything; the change notice must still
        // leave the first channel's value on the slider.
        StoreAcceptedRight(model, epi_MusicR_HPF_FREQ, 70); // the channels part again
        QCoreApplication::processEvents();
        QCOMPARE(Binder(rig).ControlAs<NySlider>(2120)->GetValue(), 60); // the first channel's
    }

    void selectingTheSecondChannelShowsItsRowsAndTellsTheEq()
    {
        Rig rig;
        StoreInBox(rig.Box(), DistinctBlock());
        ConnectUsb(rig);
        RecordingHooks hooks;
        Pages(rig).SetEqHooks(&hooks);
        // The music page's second channel radio.
        Binder(rig).ControlAs<NyRadioButton>(11701)->click();
        const ParamBlock& block = Model(rig).Current();
        for (const Binding& b : BindingsOfPage(0)) {
            if (b.second == kNoParam || b.kind != ControlKind::Slider)
                continue;
            // Every two-channel slider now shows the second row.
            QCOMPARE(Binder(rig).ControlAs<NySlider>(b.id)->GetValue(), ValueOf(b, block, 1));
        }
        QCOMPARE(hooks.Count("ChannelSelected", 0), 1);
        const EqPageView view = hooks.Last("ChannelSelected")->view;
        QCOMPARE(view.displayedChannel, 1);
        QCOMPARE(view.overlayCurve, -1); // the overlay stays off on the input pages
        QCOMPARE(view.eqBypassed, (GetParam(epi_MusicR_EQSel, block) & kBypass) != 0);
        // The change notice of the same write tells nothing twice.
        QCoreApplication::processEvents();
        QCOMPARE(hooks.Count("ChannelSelected", 0), 1);

        // The main output's second channel: the overlay shows curve 31.
        rig.Tabs().Strip()->SetCurSel(3);
        Binder(rig).ControlAs<NyRadioButton>(14701)->click();
        // On an output page the overlay carries a curve; the expected value for the second channel
        // here is 31.
        QCOMPARE(hooks.Last("ChannelSelected")->view.overlayCurve, 31);
        // The effect page's Reverb is a value of the model.
        Binder(rig).ControlAs<NyRadioButton>(13701)->click();
        QCOMPARE(Model(rig).EffectSelection(), 1);
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(13701)->isChecked());
        QVERIFY(!Binder(rig).ControlAs<NyRadioButton>(13700)->isChecked());
        // The check reads the Reverb row once Reverb is selected.
        QCOMPARE(Binder(rig).ControlAs<NyCheckButton>(1350)->isChecked(),
            (GetParam(epi_Rev_EQSel, block) & kBypass) != 0);
        // The latest channel notice comes from the effect page, page 2.
        QCOMPARE(hooks.Last("ChannelSelected")->page, 2);
        Pages(rig).SetEqHooks(nullptr);
    }

    void aFilterAtX100SnapsTo124_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // Columns: frequency slider, its multiplier combo, the first channel's frequency row (its
        // multiplier row follows it), and the text shown at index 124 under x100.
        QTest::newRow("music HPF") << 2120 << 8110 << int(epi_MusicL_HPF_FREQ) << "20600.0Hz";
        QTest::newRow("music LPF") << 2126 << 8111 << int(epi_MusicL_LPF_FREQ) << "OFF";
        QTest::newRow("SUB HPF") << 2620 << 8610 << int(epi_SubHPF_FREQ) << "20600.0Hz";
        QTest::newRow("SUB LPF") << 2637 << 8611 << int(epi_SubLPF_FREQ) << "OFF";
    }
    void aFilterAtX100SnapsTo124()
    {
        QFETCH(int, slider);
        QFETCH(int, multiplier);
        QFETCH(int, row);
        QFETCH(QString, text);
        Rig rig;
        ConnectUsb(rig);
        RecordingHooks hooks;
        // Moves the multiplier off index 2 first, so choosing 2 below is a change and produces
        // exactly one hook call.
        if (Binder(rig).ControlAs<SkinComboBox>(multiplier)->currentIndex() == 2) {
            Binder(rig).ControlAs<SkinComboBox>(multiplier)->UserSetIndex(0);
            QCoreApplication::processEvents();
        }
        // Attached only now, so the reset above is not counted.
        Pages(rig).SetEqHooks(&hooks);
        Binder(rig).ControlAs<SkinComboBox>(multiplier)->UserSetIndex(2);
        QCOMPARE(int(Model(rig).GetParam(row + 1)), 2);
        QCOMPARE(hooks.calls.size(), size_t(1)); // the filter's curve, once
        // 140 is past the cap for x100, and the page writes and shows 124.
        Binder(rig).ControlAs<NySlider>(slider)->UserSetValue(140);
        QCOMPARE(int(Model(rig).GetParam(row)), 124);
        QCOMPARE(Binder(rig).ControlAs<NySlider>(slider)->GetValue(), 124);
        QCOMPARE(Binder(rig).ValueText(slider)->text(), Shown(text.toStdString()));
        // The snapped move adds one more filter call.
        QCOMPARE(hooks.calls.size(), size_t(2));
        QTRY_COMPARE(int(GetParam(row, rig.Box().State().working)), 124);
        Pages(rig).SetEqHooks(nullptr);
    }

    void withLAndRAFilterMoveRunsBothChannelsAtTheShownFrequency_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("leftMultiple");
        QTest::addColumn<int>("rightMultiple");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("index"); // what both channels take
        // Columns: the frequency slider, the two channels' multiplier indexes, the position moved
        // to, and the index both channels end up with. Only the x100 row snaps, 130 to 124.
        QTest::newRow("music HPF x1, R x100") << 2120 << 0 << 2 << 60 << 60;
        QTest::newRow("music HPF x100, R x1: snaps") << 2120 << 2 << 0 << 130 << 124;
        QTest::newRow("music LPF x10, R x100") << 2126 << 1 << 2 << 100 << 100;
        QTest::newRow("main HPF x100, R x10") << 2425 << 2 << 1 << 90 << 90;
        QTest::newRow("SUR LPF x1, R x10") << 2726 << 0 << 1 << 120 << 120;
    }
    void withLAndRAFilterMoveRunsBothChannelsAtTheShownFrequency()
    {
        QFETCH(int, slider);
        QFETCH(int, leftMultiple);
        QFETCH(int, rightMultiple);
        QFETCH(int, position);
        QFETCH(int, index);
        const Binding* b = FindBinding(slider);
        QVERIFY(b != nullptr && b->rule == BindingRule::FilterFrequency && b->second != kNoParam);
        const int left = b->first;
        const int right = b->second;
        ParamBlock block = FactoryDefaultBlock();
        // The page starts on its first channel, with both frequencies at 10 and the multipliers
        // from the row.
        StoreParam(PageAt(b->page).selectionRow, 0, block);
        StoreParam(FilterMultipleRow(left), static_cast<uint16_t>(leftMultiple), block);
        StoreParam(FilterMultipleRow(right), static_cast<uint16_t>(rightMultiple), block);
        StoreParam(left, 10, block);
        StoreParam(right, 10, block);
        linktest::ManualClock clock;
        linktest::ManualTimerHost timers {clock};
        Rig rig;
        StoreInBox(rig.Box(), block);
        ConnectUsb(rig);
        // The throttle always waits for its timer, which runs only when told: a frame the edit
        // sends ahead of it shows apart.
        rig.Facade().Sender().Configure(&timers, 50, TIMER_PARAM_THROTTLE, true);
        rig.Facade().Sender().SetClock(&clock);
        // Selecting both channels is written through the throttle too; advancing the timers lets
        // it reach the box.
        Binder(rig).ControlAs<NyRadioButton>(PageAt(b->page).channelRadios[2])->click();
        QCOMPARE(SelectionOf(rig, b->page), 2);
        timers.Advance(100);
        QCOMPARE(int(GetParam(PageAt(b->page).selectionRow, rig.Box().State().working)), 2);
        // The box's log now starts at the slider move.
        rig.Box().ClearLog();

        Binder(rig).ControlAs<NySlider>(slider)->UserSetValue(position);
        timers.Advance(100);

        // The page shows one frequency, and the box runs it on both channels.
        QCOMPARE(Binder(rig).ControlAs<NySlider>(slider)->GetValue(), index);
        QCOMPARE(Binder(rig).ValueText(slider)->text(),
            Shown(FilterSliderText(index, leftMultiple, b->filter == FilterPart::HighPass)));
        const ParamBlock box = rig.Box().State().working;
        QCOMPARE(int(GetParam(FilterMultipleRow(left), box)), leftMultiple);
        // The second channel takes the first channel's multiplier, because the first channel is
        // the one displayed.
        QCOMPARE(int(GetParam(FilterMultipleRow(right), box)), leftMultiple);
        QCOMPARE(int(GetParam(left, box)), index);
        QCOMPARE(int(GetParam(right, box)), index);
        // The second channel's new multiplier arrived in a frame before any index.
        const std::vector<std::vector<int>> frames = ParamFramesReceived(rig.Box());
        const int multiplierFrame = FirstFrameWith(frames, FilterMultipleRow(right));
        // The multiplier goes out in the first frame after the move, ahead of either frequency.
        QCOMPARE(multiplierFrame, 0);
        QVERIFY(FirstFrameWith(frames, right) > multiplierFrame);
        QVERIFY(FirstFrameWith(frames, left) > multiplierFrame);
        QCOMPARE(FirstFrameWith(frames, FilterMultipleRow(left)), -1); // unchanged: not sent
        // Puts the sender back on the window's timers and drops the manual clock.
        rig.Facade().Sender().Configure(rig.Window());
        rig.Facade().Sender().SetClock(nullptr);
    }

    void aMixKeepsItsPolarity()
    {
        Rig rig;
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            // Stored with the sign bit set and level 100, in both the working block and the Sing
            // image.
            StoreParam(epi_Main_MU, kMixSign | 100, s.working);
            StoreParam(epi_Main_MU, kMixSign | 100, s.sing);
        });
        ConnectUsb(rig);
        // A set sign bit shows the polarity check unchecked.
        QVERIFY(!Binder(rig).ControlAs<NyCheckButton>(1400)->isChecked());
        QCOMPARE(Binder(rig).ControlAs<NySlider>(2430)->GetValue(), 100);
        Binder(rig).ControlAs<NySlider>(2430)->UserSetValue(50);
        // Moving the level keeps the sign bit.
        QCOMPARE(int(Model(rig).GetParam(epi_Main_MU)), kMixSign | 50);
        QCOMPARE(Binder(rig).ValueText(2430)->text(), QString("50%"));
        Press(Binder(rig).Control(1400)); // in phase
        // Checking the polarity box clears the bit and leaves level 50.
        QCOMPARE(int(Model(rig).GetParam(epi_Main_MU)), 50);
        QVERIFY(Binder(rig).ControlAs<NyCheckButton>(1400)->isChecked());
        QTRY_COMPARE(int(GetParam(epi_Main_MU, rig.Box().State().working)), 50);
    }

    void theDigitalSourceEditsItsOwnGain()
    {
        Rig rig;
        ConnectUsb(rig);
        ParamModel& model = Model(rig);
        const uint16_t firstGain = model.GetParam(epi_Sys_Music_AIN1Gain);
        // Radio 19013 picks source 3, and the model's source row reads 3.
        Binder(rig).ControlAs<NyRadioButton>(19013)->click();
        QCOMPARE(int(model.GetParam(epi_SysMusicInPort_Gain)), 3);
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(19013)->isChecked());
        QVERIFY(!Binder(rig).ControlAs<NyRadioButton>(19010)->isChecked());
        Binder(rig).ControlAs<NySlider>(2132)->UserSetValue(15);
        // The gain slider writes the source 3 row; the first source's gain row stays unchanged.
        QCOMPARE(int(model.GetParam(epi_Sys_Music_SPDIFGain)), 15);
        QCOMPARE(model.GetParam(epi_Sys_Music_AIN1Gain), firstGain);
        QCOMPARE(Binder(rig).ValueText(2132)->text(), QString("6dB"));
        QTRY_COMPARE(int(GetParam(epi_Sys_Music_SPDIFGain, rig.Box().State().working)), 15);
    }

    void aSourceAboveThreeShowsTheFirstAndRefusesItsGain()
    {
        Rig rig;
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            for (ParamBlock* block : {&s.working, &s.sing}) {
                // Source 5 lies above the four sources that have gain rows, so the first radio
                // shows and the slider displays the first source's gain, disabled.
                StoreParam(epi_SysMusicInPort_Gain, 5, *block);
                StoreParam(epi_Sys_Music_AIN1Gain, 4, *block);
            }
        });
        ConnectUsb(rig);
        ParamModel& model = Model(rig);
        auto* gain = Binder(rig).ControlAs<NySlider>(2132);
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(19010)->isChecked());
        QVERIFY(!gain->isEnabled());
        QCOMPARE(gain->GetValue(), 4);
        QCOMPARE(Binder(rig).ValueText(2132)->text(), QString("-5dB"));
        gain->UserSetValue(12); // assistive technology can still move a disabled slider
        // The disabled slider refuses the edit: neither the row nor the slider moves.
        QCOMPARE(int(model.GetParam(epi_Sys_Music_AIN1Gain)), 4);
        QCOMPARE(gain->GetValue(), 4);
        Binder(rig).ControlAs<NyRadioButton>(19011)->click();
        QVERIFY(gain->isEnabled());
        // Once source 1 (radio 19011) is chosen the slider is enabled and writes the second gain
        // row.
        gain->UserSetValue(12);
        QCOMPARE(int(model.GetParam(epi_Sys_Music_AIN2Gain)), 12);
    }

    void theReverbHighPassReadsOffAtZero()
    {
        Rig rig;
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_ReverbHPF_FREQ, 0, s.working);
            StoreParam(epi_ReverbHPF_FREQ, 0, s.sing);
        });
        ConnectUsb(rig);
        QLabel* text = Binder(rig).ValueText(2362);
        // A stored 0 on this slider reads as translated "OFF".
        QCOMPARE(text->text(), Translated("OFF"));
        Binder(rig).ControlAs<NySlider>(2362)->UserSetValue(5);
        QVERIFY(text->text() != Translated("OFF"));
        Binder(rig).ControlAs<NySlider>(2362)->UserSetValue(0);
        QCOMPARE(text->text(), Translated("OFF"));
        // Moving back to 0 writes 0 and shows "OFF" again.
        QCOMPARE(int(Model(rig).GetParam(epi_ReverbHPF_FREQ)), 0);
    }

    void theUserTypesEnableTheQSlider_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("enabled");
        // The data tag is the combo's translated entry text, and only types 3 and 4 enable the Q
        // slider.
        QTest::newRow("Bessel 24dB") << 0 << false;
        QTest::newRow("Butterworth 24dB") << 1 << false;
        QTest::newRow("Link Riley 24dB") << 2 << false;
        QTest::newRow("User 12dB") << 3 << true;
        QTest::newRow("User 24dB") << 4 << true;
    }
    void theUserTypesEnableTheQSlider()
    {
        QFETCH(int, type);
        QFETCH(bool, enabled);
        Rig rig;
        ConnectUsb(rig);
        RecordingHooks hooks;
        Pages(rig).SetEqHooks(&hooks);
        auto* combo = Binder(rig).ControlAs<SkinComboBox>(8400);
        int other = 0; // neither the stored type nor the one to choose: two changes
        while (other == type || other == combo->currentIndex())
            ++other;
        combo->UserSetIndex(other);
        combo->UserSetIndex(type);
        QCOMPARE(int(Model(rig).GetParam(epi_MainL_HPF_Type)), type);
        // 2427 is the Q slider that goes with combo 8400.
        QCOMPARE(Binder(rig).Control(2427)->isEnabled(), enabled);
        QCOMPARE(combo->currentText(), Translated(QTest::currentDataTag()));
        // Each of the two combo choices is heard once as a high-pass change on page 3.
        QCOMPARE(hooks.Count("HighPass", 3), 2);
        Pages(rig).SetEqHooks(nullptr);
    }

    void thePitchLevelReadsOffOnlyInTheRefresh()
    {
        Rig rig;
        ConnectUsb(rig);
        auto* pitch = Binder(rig).ControlAs<NySlider>(2131);
        pitch->UserSetValue(118);
        // Right after an edit, 118 reads as "-0.2".
        QCOMPARE(Binder(rig).ValueText(2131)->text(), QString("-0.2"));
        QCoreApplication::processEvents(); // the change notice keeps it
        QCOMPARE(Binder(rig).ValueText(2131)->text(), QString("-0.2"));
        rig.Window()->Handler().RefreshAll();
        // A full refresh words the same value as "OFF".
        QCOMPARE(Binder(rig).ValueText(2131)->text(), Translated("OFF"));
    }

    void singAndDiscoSwitchScenesAndRefresh()
    {
        Rig rig;
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_Main_MU, 40, s.working);
            StoreParam(epi_Main_MU, 40, s.sing);
            StoreParam(epi_Main_MU, 160, s.disco);
        });
        ConnectUsb(rig);
        ParamModel& model = Model(rig);
        RecordingHooks hooks;
        Pages(rig).SetEqHooks(&hooks);
        auto* mix = Binder(rig).ControlAs<NySlider>(2430);
        QCOMPARE(mix->GetValue(), 40);
        // An edit made in Sing before leaving it.
        mix->UserSetValue(55);
        // Clears the box's log so later checks see only what follows.
        rig.Box().ClearLog();

        Binder(rig).ControlAs<NyRadioButton>(14600)->click(); // Disco
        // The slider shows the Disco image's 160.
        QCOMPARE(mix->GetValue(), 160);
        QCOMPARE(int(GetParam(epi_Main_MU, model.SingImage())), 55); // the scene left keeps its edit
        for (int row : kWorkModeRows)
            QCOMPARE(int(model.GetParam(row)), 1);
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(14600)->isChecked());
        QVERIFY(!Binder(rig).ControlAs<NyRadioButton>(14601)->isChecked());
        // Switching scenes redraws the curves and refreshes the EQ view.
        QVERIFY(hooks.Count("RecomputeAllCurves") >= 1);
        QVERIFY(hooks.Count("Refreshed") >= 1);
        QTRY_COMPARE(int(GetParam(epi_MainWorkMode, rig.Box().State().working)), 1);

        Binder(rig).ControlAs<NyRadioButton>(14601)->click(); // Sing again
        // Back in Sing, the edited 55 is shown.
        QCOMPARE(mix->GetValue(), 55);
        QCOMPARE(int(model.GetParam(epi_MainWorkMode)), 0);
        Pages(rig).SetEqHooks(nullptr);
    }

    void autoAndManualWriteTheFourRowsAndBothImages()
    {
        Rig rig;
        ConnectUsb(rig);
        ParamModel& model = Model(rig);
        Binder(rig).ControlAs<NyRadioButton>(14501)->click(); // Auto
        for (int row : kWorkModeRows) {
            // Auto sets bit 0x80 on every work mode row. Both images keep their own low bits: Sing
            // 0 becomes 128 and Disco 1 becomes 129.
            QCOMPARE(int(model.GetParam(row)), 0x80);
            QCOMPARE(int(GetParam(row, model.SingImage())), 128);
            QCOMPARE(int(GetParam(row, model.DiscoImage())), 129);
        }
        QVERIFY(Binder(rig).ControlAs<NyRadioButton>(14501)->isChecked());
        // Sing and Disco are disabled while the mode is Auto.
        QVERIFY(!Binder(rig).Control(14600)->isEnabled());
        QVERIFY(!Binder(rig).Control(14601)->isEnabled());
        QTRY_COMPARE(int(GetParam(epi_Sur_WorkMode, rig.Box().State().working)), 0x80);

        Binder(rig).ControlAs<NyRadioButton>(14500)->click(); // Manual
        for (int row : kWorkModeRows) {
            // Manual clears the bit again, leaving Sing at 0 and Disco at 1.
            QCOMPARE(int(model.GetParam(row)), 0);
            QCOMPARE(int(GetParam(row, model.SingImage())), 0);
            QCOMPARE(int(GetParam(row, model.DiscoImage())), 1);
        }
        QVERIFY(Binder(rig).Control(14600)->isEnabled());
    }

    void theEqPartHearsPagesFiltersAndTheFullRefresh()
    {
        Rig rig;
        ConnectUsb(rig);
        RecordingHooks hooks;
        Pages(rig).SetEqHooks(&hooks);
        // Each tab switch must report the page shown. The overlay is 10 times the page number on
        // pages 3 and above, so page 4 gives 40, and it is -1 below page 3. The extras show only
        // on those output pages.
        for (int page : {2, 0, 3, 4, 6}) { // page 0 is shown already
            rig.Tabs().Strip()->SetCurSel(page);
            const auto shown = hooks.Last("PageShown");
            QVERIFY(shown.has_value());
            QCOMPARE(shown->page, page);
            QCOMPARE(shown->view.overlayCurve, page >= 3 ? 10 * page : -1);
            QCOMPARE(Pages(rig).Switch()->currentIndex(), page);
            QCOMPARE(Pages(rig).Extras()->isVisible(), page >= 3);
        }
        hooks.calls.clear();
        Binder(rig).ControlAs<NySlider>(2726)->UserSetValue(100); // SUR LPF
        Binder(rig).ControlAs<NySlider>(2726)->UserSetValue(101);
        // Two moves of the low-pass slider make two calls, one each.
        QCOMPARE(hooks.Count("LowPass", 6), 2);
        Binder(rig).ControlAs<NySlider>(2725)->UserSetValue(11); // SUR HPF
        QCOMPARE(hooks.Count("HighPass", 6), 1);
        Binder(rig).ControlAs<NySlider>(2360)->UserSetValue(20); // ECHO LPF
        QCOMPARE(hooks.Count("LowPass", 2), 1);
        QCoreApplication::processEvents();
        // The change notices that follow the four edits add no further calls.
        QCOMPARE(hooks.calls.size(), size_t(4)); // the change notices add nothing

        // "EQ PASS" of SUR, then its "EQ Reset".
        Press(Binder(rig).Control(1750));
        // Pressing EQ PASS reports the view with the EQ bypassed.
        QCOMPARE(hooks.Last("EqPassChanged")->view.eqBypassed, true);
        QVERIFY(Binder(rig).ControlAs<NyCheckButton>(1750)->isChecked());
        Pages(rig).Switch()->EqResetButton(6)->click();
        QCOMPARE(hooks.Count("EqReset", 6), 1);

        // A change from elsewhere (a dialog, an undo) reaches the EQ part through the change notice.
        Model(rig).SetParam(epi_SubLPF_FREQ, 33);
        QCOMPARE(hooks.Count("LowPass", 5), 0);
        QCoreApplication::processEvents();
        QCOMPARE(hooks.Count("LowPass", 5), 1);
        QCOMPARE(Binder(rig).ControlAs<NySlider>(2637)->GetValue(), 33);

        hooks.calls.clear();
        rig.Window()->Handler().RefreshAll();
        QStringList order;
        for (const auto& call : hooks.calls)
            order << call.what;
        // A full refresh rebuilds the band groups, recomputes the curves and then refreshes the
        // view, in that order.
        QCOMPARE(order, (QStringList {"RefreshBandGroups", "RecomputeAllCurves", "Refreshed"}));
        // The refresh reports the page shown, the last one selected above.
        QCOMPARE(hooks.calls.back().page, 6);
        Pages(rig).SetEqHooks(nullptr);
    }

    void thePageScrollBarFollowsThePageShown()
    {
        Rig rig;
        QVERIFY(rig.Show());
        ChannelPages& pages = Pages(rig);
        for (int page : {0, 3, 1}) {
            rig.Tabs().Strip()->SetCurSel(page);
            QCoreApplication::processEvents();
            QCOMPARE(pages.CurrentPage(), page);
            PageScrollView* view = pages.PageView(page);
            // The shared scroll bar mirrors the shown page's view and takes on its range.
            QCOMPARE(pages.MainScroll()->Mirrored(), view);
            QCOMPARE(pages.MainScroll()->Bar()->maximum(), view->ScrollRange());
            // Each page comes up scrolled to its start.
            QVERIFY2(pages.MainScroll()->Bar()->value() == 0 && view->horizontalScrollBar()->value() == 0,
                qPrintable(
                    QStringLiteral("page %1 at %2").arg(page).arg(pages.MainScroll()->Bar()->value())));
            if (view->ScrollRange() > 0) {
                // Moving the shared bar scrolls the mirrored view by the same amount.
                pages.MainScroll()->Bar()->setValue(view->ScrollRange() / 2);
                QCOMPARE(view->horizontalScrollBar()->value(), view->ScrollRange() / 2);
            }
        }
        // The mic page's "Param": view 21007.
        pages.MicTabs()->setCurrentIndex(1);
        QCOMPARE(pages.CurrentPage(), ChannelPages::kMicParamPage);
        QCOMPARE(pages.MainScroll()->Mirrored(), pages.PageView(ChannelPages::kMicParamPage));
        QCOMPARE(pages.PageView(ChannelPages::kMicParamPage)->property("id").toInt(), 21007);
        rig.Tabs().Strip()->SetCurSel(4);
        // Leaving the mic page and coming back keeps its Param subpage.
        rig.Tabs().Strip()->SetCurSel(1);
        QCOMPARE(pages.CurrentPage(), ChannelPages::kMicParamPage);
        pages.MicTabs()->setCurrentIndex(0);
        // Back on the first mic subpage, the current page is 1 again.
        QCOMPARE(pages.CurrentPage(), 1);
    }

    void theWindowHasThePagesPlaces()
    {
        Rig rig;
        QVERIFY(rig.Show());
        CMainDlg* window = rig.Window();
        // The pages are built when first shown: every page's places, all of them built.
        Pages(rig).BuildAllPages();
        for (const char* name : {"eq_curve", "vlx_tab_switch", "containerWnd", "main_scrollview",
                 "micparam_tab", "spdif_connect_state"})
            QVERIFY2(window->findChild<QWidget*>(name) != nullptr, name);
        for (const PageInfo& info : AllPages()) {
            QWidget* area = window->findChild<QWidget*>(info.eqArea);
            QVERIFY2(area != nullptr, info.eqArea);
            // Each EQ area is at least as wide as its band columns.
            QVERIFY(area->minimumWidth() >= info.bandCount * pagelayout::kEqBandColumnWidth);
        }
        for (int index = 0; index <= ChannelPages::kMicParamPage; ++index)
            QCOMPARE(Pages(rig).PageView(index)->property("id").toInt(), 21000 + index);
        QVERIFY(Pages(rig).EqCurveArea()->height() >= pagelayout::kEqCurveMinimumHeight);
        QCOMPARE(window->findChild<QWidget*>("vlx_tab_switch")->property("id").toInt(), 998);
        QCOMPARE(Pages(rig).Extras()->FrfSettingButton()->property("id").toInt(), 9004);
        QSignalSpy frf(&Pages(rig), &ChannelPages::frfSettingClicked);
        // The window opens the EQ curve display settings modally: close them once they show.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        Pages(rig).Extras()->FrfSettingButton()->click();
        // The click is signalled once, and the dialog it opens is closed by the timer above.
        QCOMPARE(frf.count(), 1);
        // UPDATE_SPDIF: the indicator is off.
        Pages(rig).SpdifIndicator()->setChecked(true);
        rig.Facade().WindowSink()->Send(UM_UI_UPDATE, UPDATE_SPDIF, 0);
        QVERIFY(!Pages(rig).SpdifIndicator()->isChecked());
        // And whenever the connection indicators are refreshed (UM_LINK_STATE).
        Pages(rig).SpdifIndicator()->setChecked(true);
        rig.Facade().WindowSink()->Send(UM_LINK_STATE, 0, 0);
        QVERIFY(!Pages(rig).SpdifIndicator()->isChecked());
        // Every page fits the window's height: nothing of a page lies below its view.
        for (int index = 0; index <= ChannelPages::kMicParamPage; ++index) {
            rig.Tabs().Strip()->SetCurSel(index == ChannelPages::kMicParamPage ? 1 : index);
            Pages(rig).MicTabs()->setCurrentIndex(index == ChannelPages::kMicParamPage ? 1 : 0);
            QCoreApplication::processEvents();
            PageScrollView* view = Pages(rig).PageView(index);
            // One pixel of slack is allowed between a page's needed height and its viewport.
            QVERIFY2(view->widget()->minimumSizeHint().height() <= view->viewport()->height() + 1,
                qPrintable(QStringLiteral("view %1 needs %2 of %3")
                               .arg(index)
                               .arg(view->widget()->minimumSizeHint().height())
                               .arg(view->viewport()->height())));
        }
    }

    void everyControlIsNamedAndOperableThroughAccessibility()
    {
        Rig rig;
        ConnectUsb(rig);
        // Names: unique on each page (the page switch's controls count with their page).
        std::map<int, QStringList> names;
        // Names are grouped by page, and each page's EQ reset button joins its group.
        for (const Binding* b : Binder(rig).BoundBindings()) {
            const QString name = Binder(rig).Control(b->id)->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(Describe(*b, 0)));
            names[b->page] << name;
        }
        for (int page = 0; page < kPageCount; ++page)
            names[page] << Pages(rig).Switch()->EqResetButton(page)->accessibleName();
        for (auto& [page, list] : names) {
            QStringList unique = list;
            unique.removeDuplicates();
            QVERIFY2(unique.size() == list.size(),
                qPrintable(QStringLiteral("page %1: %2").arg(page).arg(list.join(", "))));
        }
        QCOMPARE(Binder(rig).Control(11700)->accessibleName(),
            Translated("Music") + " " + Translated("L Channel"));
        QCOMPARE(Binder(rig).Control(2222)->accessibleName(),
            Translated("Compressor") + " " + Translated("Attack Time"));

        // A slider's description is the text it shows.
        QAccessibleInterface* hpf = QAccessible::queryAccessibleInterface(Binder(rig).Control(2120));
        // The description tracks the value text before and after the value interface moves the
        // slider.
        QCOMPARE(hpf->text(QAccessible::Description), Binder(rig).ValueText(2120)->text());
        hpf->valueInterface()->setCurrentValue(37);
        // Setting the value through accessibility writes the row just as a user move does.
        QCOMPARE(int(Model(rig).GetParam(epi_MusicL_HPF_FREQ)), 37);
        QCOMPARE(hpf->text(QAccessible::Description), Binder(rig).ValueText(2120)->text());
        QVERIFY(hpf->text(QAccessible::Description).endsWith("Hz"));

        // A channel radio, a check and a combo, operated the way assistive technology does.
        Press(Binder(rig).Control(11701));
        // The second channel radio writes 1 to the music link row.
        QCOMPARE(int(Model(rig).GetParam(epi_Music_LinkAdjust)), 1);
        QVERIFY(QAccessible::queryAccessibleInterface(Binder(rig).Control(11701))->state().checked);
        Press(Binder(rig).Control(1404));
        QCOMPARE(int(Model(rig).GetParam(epi_MainMute_L)), 1);
        QVERIFY(QAccessible::queryAccessibleInterface(Binder(rig).Control(1404))->state().checked);
        QAccessibleInterface* type = QAccessible::queryAccessibleInterface(Binder(rig).Control(8113));
        QCOMPARE(type->role(), QAccessible::ComboBox);
        QVERIFY(type->valueInterface() != nullptr);
        // Setting the combo's value picks the entry at that index, and the decrease action then
        // steps one back, from 4 to 3.
        type->valueInterface()->setCurrentValue(4);
        QCOMPARE(int(Model(rig).GetParam(epi_MusicR_LPF_Type)), 4);
        type->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(int(Model(rig).GetParam(epi_MusicR_LPF_Type)), 3);
        QCOMPARE(type->text(QAccessible::Value), Translated("User 12dB"));
    }

    // A click on the rail beside the thumb moves the value one step towards the click and sends
    // that one record, on every kind of slider of the window.
    void aRailClickMovesOneStepAndSendsOneRecord_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("row");
        // Columns: the page to show, the slider's id and the row it writes.
        QTest::newRow("volume bar") << 0 << 2000 << int(epi_Musicvolume);
        QTest::newRow("main page: mic mix") << 3 << 2431 << int(epi_Main_MI);
        QTest::newRow("music page: pitch gain") << 0 << 2130 << int(epi_Music_Pitch_Vol);
    }
    void aRailClickMovesOneStepAndSendsOneRecord()
    {
        QFETCH(int, page);
        QFETCH(int, id);
        QFETCH(int, row);
        Rig rig;
        ConnectUsb(rig);
        rig.Tabs().Strip()->SetCurSel(page);
        QCoreApplication::processEvents();
        auto* slider = Binder(rig).ControlAs<NySlider>(id);
        QVERIFY(slider != nullptr && slider->isVisible());
        QVERIFY(!slider->IsVertical());
        const int before = slider->GetValue();
        // Steps up unless the slider is already at max.
        const bool up = before < slider->GetMax();
        rig.Box().ClearLog();
        // Clicks two pixels inside the end of the rail the step goes towards.
        const QPoint railEnd(up ? slider->width() - 2 : 2, slider->height() / 2);
        QTest::mouseClick(slider, Qt::LeftButton, {}, railEnd);
        const int after = before + (up ? 1 : -1);
        QCOMPARE(slider->GetValue(), after);
        QTRY_COMPARE(int(GetParam(row, rig.Box().State().working)), after);
        size_t records = 0;
        for (const std::vector<int>& frame : ParamFramesReceived(rig.Box()))
            records += frame.size();
        // One record in total across every frame the box received.
        QCOMPARE(records, size_t(1));
    }

    void aOneSecondDragSendsAboutTwentyFramesWithTheLatestValue()
    {
        linktest::ManualClock clock;
        linktest::ManualTimerHost timers {clock};
        Rig rig;
        ConnectUsb(rig);
        rig.Facade().Sender().Configure(&timers);
        rig.Facade().Sender().SetClock(&clock);
        rig.Box().ClearLog();
        auto* slider = Binder(rig).ControlAs<NySlider>(2431); // main mic mix
        int value = 0;
        // Two hundred moves, 5 ms apart, across one second, with values cycling between 1 and 190.
        for (int t = 0; t < 1000; t += 5) {
            value = 1 + (t / 5) % 190;
            slider->UserSetValue(value);
            timers.Advance(5);
        }
        // Lets the last throttled frame go out.
        timers.Advance(100);
        const int frames = rig.Box().CountRequests(CMD_SET_PARAMS);
        // Bounds around the twenty frames the test name states; the box ends on the last value
        // moved to.
        QVERIFY2(frames >= 19 && frames <= 22, qPrintable(QString::number(frames)));
        QCOMPARE(int(GetParam(epi_Main_MI, rig.Box().State().working)), value);
        // Puts the sender back on the window's timers and drops the manual clock.
        rig.Facade().Sender().Configure(rig.Window());
        rig.Facade().Sender().SetClock(nullptr);
    }

private:
    // A value the model takes as from the box (no write to the box), to part the two channels.
    static void StoreAcceptedRight(ParamModel& model, int row, uint16_t value)
    {
        // Takes the value as the box's own, without sending a write.
        model.StoreAcceptedValue(row, value);
    }
};

// Builds the application object and runs each private slot in turn, each with its _data rows where
// one exists.
QTEST_MAIN(TestChannelPages)
#include "test_channel_pages.moc"
