/*
 * Keeps one Bound per row of the binding table, whether its control exists yet or not. The
 * constructor records which controls show each parameter row and sorts a full-refresh order. The
 * Bind functions attach widgets and connect only their user signals. An edit goes through Blocked,
 * then ParamEditor::SetControl, then AfterEdit, which shows the control and every dependent of the
 * rows the change set wrote. Every refresh reads the model with m_refreshing raised, so widget
 * updates made from code never write back. Lookups may build a missing page through m_buildPage
 * first.
 */
#include "ui/main/pages/PageBinder.h"

#include "model/ChangeSet.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"
#include "ui/main/pages/ControlNames.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SkinButton.h"
#include "ui/widgets/SkinComboBox.h"

#include <QLabel>

#include <algorithm>
#include <array>
#include <utility>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

// Sized one past the highest index, so a combo's item index equals the stored value it writes;
// items are source texts passed through Tr.
constexpr std::array<const char*, kFilterTypeMaxIndex + 1> kFilterTypes
    = {"Bessel 24dB", "Butterworth 24dB", "Link Riley 24dB", "User 12dB", "User 24dB"};
constexpr std::array<const char*, kMultipleMaxIndex + 1> kMultipliers = {"x1", "x10", "x100"};
constexpr int kSourceCount = 4;
// AddDependentsOf subtracts this from a Q row to reach its type row.
constexpr int kFilterQToTypeRows = 3; // Type, FREQ, Multiple, Q
constexpr int kEffectPage = 2;

// The step of the full refresh a control belongs to (the volume bar first, the work mode last).
int RefreshStep(const Binding& b)
{
    // A rule listed here decides the step before any row is looked at. For example, a MixLevel
    // binding is step 6 whatever its first row is. No binding gets a step below 2.
    switch (b.rule) {
    case BindingRule::MasterVolume:
        return 2;
    case BindingRule::SourceSelect:
    case BindingRule::SourceGain:
        return 3;
    case BindingRule::MixLevel:
    case BindingRule::MixSign:
    case BindingRule::ChannelDelay:
    case BindingRule::Mute:
        return 6;
    case BindingRule::WorkMode:
    case BindingRule::Scene:
        return 8;
    default:
        break;
    }
    // Checked only for bindings whose rule fell through the first switch.
    switch (b.first) {
    case epi_Music_Pitch_Vol:
    case epi_Music_Pitch_Level:
    case epi_Mic_Pitch_Vol:
    case epi_Mic_Pitch_Level:
    case epi_MicFeedBackMode:
    case epi_MicA_Vol:
    case epi_MicB_Vol:
        return 4;
    case epi_EchoHPF_FREQ:
    case epi_EchoLPF_FREQ:
        return 7; // with the page's selection, filters and "EQ PASS"
    default:
        break;
    }
    // Any other binding of page kEffectPage is step 5; its channel selection and EQ pass stay at 7
    // with the other pages' bindings.
    if (b.page == kEffectPage && b.rule != BindingRule::ChannelSelect && b.rule != BindingRule::EqPass)
        return 5;
    return 7;
}

QString ValueTextOf(const std::string& text)
{
    if (text == "OFF")
        return Tr(kMainWindowContext, "OFF");
    // The model's text is Latin-1, taken with its explicit length.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsButtonKind(ControlKind kind)
{
    // Register accepts any of these three widget kinds for a binding of any of the three.
    return kind == ControlKind::Check || kind == ControlKind::Switch || kind == ControlKind::Radio;
}

} // namespace

PageBinder::PageBinder(ParamModel& model, ParamEditor& editor, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_editor(editor)
    , m_dependents(static_cast<size_t>(epi_Param_Count))
{
    // m_visited starts all zero and m_visit at zero; the first refresh raises m_visit to 1, so no
    // entry counts as taken before it is.
    const std::span<const Binding> table = AllBindings();
    m_bound.resize(table.size());
    m_visited.resize(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        m_bound[i].binding = &table[i];
        m_fullRefreshOrder.push_back(i);
    }
    // The rows each control shows are known before its page is built: a refresh that reaches a
    // control not built yet leaves it to be shown from the model when it is built.
    for (size_t i = 0; i < table.size(); ++i)
        AddDependentsOf(i);
    // stable_sort keeps table order inside a step: two step-7 bindings keep the order they have in
    // the table.
    std::stable_sort(m_fullRefreshOrder.begin(), m_fullRefreshOrder.end(),
        [&table](size_t a, size_t b) { return RefreshStep(table[a]) < RefreshStep(table[b]); });
}

PageBinder::~PageBinder() = default;

// --- registration ------------------------------------------------------------------------------------

PageBinder::Bound* PageBinder::Register(int id, ControlKind kind, QWidget* control)
{
    const Binding* binding = FindBinding(id);
    // An unknown id, a null widget or a non-button kind mismatch returns null, and the calling
    // Bind function then connects nothing.
    if (binding == nullptr || control == nullptr
        || (binding->kind != kind && !(IsButtonKind(kind) && IsButtonKind(binding->kind))))
        return nullptr;
    // The index is the pointer's offset into AllBindings, so FindBinding must return a pointer
    // into that same span.
    Bound& bound = m_bound[static_cast<size_t>(binding - AllBindings().data())];
    bound.control = control;
    control->setProperty("id", id);
    return &bound;
}

void PageBinder::AddDependentsOf(size_t index)
{
    const Binding& b = *m_bound[index].binding;
    for (int row : {b.first, b.second}) {
        if (row != kNoParam)
            AddDependent(row, index);
    }
    // A control with a second channel, or the channel select itself, changes with the page's
    // selection. A Parameter selection makes it a dependent of the selection row. A ModelValue
    // selection lists it in m_effectDependents, which are refreshed on an EffectSelectionStep or a
    // RefreshRows call with effectSelection.
    const bool followsSelection = b.second != kNoParam || b.rule == BindingRule::ChannelSelect;
    if (followsSelection && b.page != kNoPage) {
        const PageInfo& page = PageAt(b.page);
        if (page.selection == SelectionKind::Parameter)
            AddDependent(page.selectionRow, index);
        else if (page.selection == SelectionKind::ModelValue)
            m_effectDependents.push_back(index);
    }
    switch (b.rule) {
    case BindingRule::FilterFrequency: // the text shows the multiplier
        for (int row : {b.first, b.second}) {
            if (row != kNoParam)
                AddDependent(FilterMultipleRow(row), index);
        }
        break;
    case BindingRule::FilterQ: // usable for the types above 2
        for (int row : {b.first, b.second}) {
            if (row != kNoParam)
                AddDependent(row - kFilterQToTypeRows, index);
        }
        break;
    case BindingRule::SourceGain:
        AddDependent(epi_SysMusicInPort_Gain, index);
        // With first row r, the gain control watches r, r+1, r+2 and r+3, plus the music input
        // gain row.
        for (int source = 1; source < kSourceCount; ++source)
            AddDependent(b.first + source, index);
        break;
    default:
        break;
    }
}

void PageBinder::AddDependent(int row, size_t boundIndex)
{
    // Rows outside the catalogue are dropped quietly; for example, a Q row below 3 would give a
    // negative type row.
    if (row < 0 || row >= epi_Param_Count)
        return;
    std::vector<size_t>& list = m_dependents[static_cast<size_t>(row)];
    // A control is listed once per row even when two of its rows map to the same multiplier or
    // type row.
    if (std::find(list.begin(), list.end(), boundIndex) == list.end())
        list.push_back(boundIndex);
}

void PageBinder::BindSlider(int id, NySlider* slider, QLabel* valueText)
{
    Bound* bound = Register(id, ControlKind::Slider, slider);
    if (bound == nullptr)
        return;
    bound->text = valueText;
    if (valueText != nullptr)
        valueText->setProperty("id", bound->binding->textId);
    // The slider's range comes from the table, so the position it emits is the stored value.
    slider->SetRange(bound->binding->min, bound->binding->max);
    connect(slider, &NySlider::EventSliderPos, this,
        [this, bound](int position) { OnSliderMoved(*bound, position); });
}

void PageBinder::BindButton(int id, SkinButton* button, const char* text)
{
    Bound* bound = Register(id, ControlKind::Check, button);
    if (bound == nullptr)
        return;
    bound->visibleText = text;
    // The model decides the state: a click asks, the refresh shows the answer.
    button->SetAutoCheck(false);
    // Qt's auto-exclusivity is off too; radios sharing a parent uncheck each other only when the
    // refresh shows the model's answer.
    button->setAutoExclusive(false);
    connect(button, &SkinButton::clicked, this, [this, bound] { OnButtonClicked(*bound); });
}

void PageBinder::BindCombo(int id, SkinComboBox* combo)
{
    Bound* bound = Register(id, ControlKind::Combo, combo);
    if (bound == nullptr)
        return;
    // A FilterType combo gets the five filter types; any other combo gets the three multipliers.
    const auto items = bound->binding->rule == BindingRule::FilterType
        ? std::span<const char* const>(kFilterTypes)
        : std::span<const char* const>(kMultipliers);
    for (const char* item : items)
        combo->addItem(Tr(kMainWindowContext, item));
    // activated fires only on a user's choice, so SetIndexQuietly during a refresh cannot reach
    // OnComboChosen.
    connect(
        combo, &SkinComboBox::activated, this, [this, bound](int index) { OnComboChosen(*bound, index); });
}

// --- showing -----------------------------------------------------------------------------------------

int PageBinder::SelectionOf(int page) const
{
    return PageSelection(page, m_model.Current(), m_model.EffectSelection());
}

void PageBinder::Show(Bound& bound, int selection, PitchTextContext pitch)
{
    const Binding& b = *bound.binding;
    const ParamBlock& block = m_model.Current();
    const int position = ControlPosition(b, block, selection);
    switch (b.kind) {
    case ControlKind::Slider:
        static_cast<NySlider*>(bound.control)->SetValue(position);
        break;
    case ControlKind::Combo:
        static_cast<SkinComboBox*>(bound.control)->SetIndexQuietly(position);
        break;
    case ControlKind::Check:
    case ControlKind::Switch:
    case ControlKind::Radio:
        // Any nonzero position shows as checked.
        static_cast<SkinButton*>(bound.control)->setChecked(position != 0);
        break;
    }
    const bool enabled = ControlEnabled(b, block, selection);
    // The forced-disabled flag equals `enabled` only when the state must change; for example,
    // enabled true while force-disabled calls setEnabled(true). Otherwise the call is skipped.
    if (bound.control->testAttribute(Qt::WA_ForceDisabled) == enabled)
        bound.control->setEnabled(enabled);
    ShowText(bound, selection, pitch);
}

void PageBinder::ShowText(Bound& bound, int selection, PitchTextContext pitch)
{
    if (bound.text == nullptr)
        return;
    std::string text = BindingText(*bound.binding, m_model.Current(), selection, pitch);
    // The cache skips setText when the text is unchanged; hasShownText lets even an empty first
    // text be shown once.
    if (bound.hasShownText && text == bound.shownText)
        return;
    bound.shownText = std::move(text);
    bound.hasShownText = true;
    const QString shown = ValueTextOf(bound.shownText);
    bound.text->setText(shown);
    // A screen reader reads the value as the page shows it ("120.0Hz"), not the slider position.
    bound.control->setAccessibleDescription(shown);
}

void PageBinder::RefreshIndices(const std::vector<size_t>& indices, PitchTextContext pitch)
{
    // The previous guard value is restored at the end, so a refresh nested inside another leaves
    // the guard up for the outer one.
    const bool wasRefreshing = std::exchange(m_refreshing, true);
    // One slot per page plus a last slot for kNoPage; each page's selection is read at most once
    // per call.
    std::array<int, kPageCount + 1> selections {};
    std::array<bool, kPageCount + 1> known {};
    for (size_t index : indices) {
        Bound& bound = m_bound[index];
        // Stored even for a control not built yet, so ShowPage later words its pitch text the way
        // this refresh would have.
        bound.pitch = pitch;
        if (bound.control == nullptr)
            continue;
        const int page = bound.binding->page;
        const auto slot = static_cast<size_t>(page == kNoPage ? kPageCount : page);
        if (!known[slot]) {
            selections[slot] = SelectionOf(page);
            known[slot] = true;
        }
        Show(bound, selections[slot], pitch);
    }
    m_refreshing = wasRefreshing;
}

void PageBinder::RefreshAll()
{
    RefreshIndices(m_fullRefreshOrder, PitchTextContext::FullRefresh);
}

void PageBinder::RefreshRows(std::span<const int> rows, bool effectSelection)
{
    // A new visit number makes all earlier marks stale without clearing m_visited.
    ++m_visit;
    std::vector<size_t> indices;
    auto take = [&](size_t index) {
        if (m_visited[index] != m_visit) {
            m_visited[index] = m_visit;
            indices.push_back(index);
        }
    };
    for (int row : rows) {
        if (row < 0 || row >= epi_Param_Count)
            continue;
        for (size_t index : m_dependents[static_cast<size_t>(row)])
            take(index);
    }
    if (effectSelection) {
        for (size_t index : m_effectDependents)
            take(index);
    }
    RefreshIndices(indices, PitchTextContext::AfterChange);
}

void PageBinder::RefreshPage(int page)
{
    std::vector<size_t> indices;
    for (size_t i = 0; i < m_bound.size(); ++i) {
        // Unbuilt controls are included too; RefreshIndices records their pitch context and skips
        // showing them.
        if (m_bound[i].binding->page == page)
            indices.push_back(i);
    }
    RefreshIndices(indices, PitchTextContext::AfterChange);
}

void PageBinder::ShowPage(int page)
{
    const bool wasRefreshing = std::exchange(m_refreshing, true);
    const int selection = SelectionOf(page);
    for (Bound& bound : m_bound) {
        if (bound.control != nullptr && bound.binding->page == page)
            Show(bound, selection, bound.pitch);
    }
    m_refreshing = wasRefreshing;
}

std::vector<int> PageBinder::WatchedRows() const
{
    // Rows come out ascending, one per row that has at least one dependent.
    std::vector<int> rows;
    for (size_t row = 0; row < m_dependents.size(); ++row) {
        if (!m_dependents[row].empty())
            rows.push_back(static_cast<int>(row));
    }
    return rows;
}

// --- edits -------------------------------------------------------------------------------------------

bool PageBinder::Blocked() const
{
    // The owner's predicate is optional; without it only the refresh guard blocks.
    return m_refreshing || (m_blocked && m_blocked());
}

void PageBinder::OnSliderMoved(Bound& bound, int position)
{
    if (Blocked())
        return;
    AfterEdit(bound, m_editor.SetControl(bound.binding->id, position));
}

void PageBinder::OnButtonClicked(Bound& bound)
{
    if (Blocked())
        return;
    const Binding& b = *bound.binding;
    // A check or switch asks for the opposite of what the model holds, not the widget state. For
    // example, model position 3 counts as shown, so the request is 0.
    int position = 1; // a radio asks to become the checked one
    if (b.kind != ControlKind::Radio) {
        const bool shown = ControlPosition(b, m_model.Current(), SelectionOf(b.page)) != 0;
        position = shown ? 0 : 1;
    }
    AfterEdit(bound, m_editor.SetControl(b.id, position));
}

void PageBinder::OnComboChosen(Bound& bound, int index)
{
    if (Blocked())
        return;
    AfterEdit(bound, m_editor.SetControl(bound.binding->id, index));
}

void PageBinder::AfterEdit(Bound& bound, const ChangeSet& changes)
{
    // The control itself (a clamped or refused edit puts it back), then whatever shows a row the
    // edit wrote.
    const auto self = static_cast<size_t>(&bound - m_bound.data());
    ++m_visit;
    m_visited[self] = m_visit;
    std::vector<size_t> indices {self};
    bool effectSelection = false;
    for (const ChangeStep& step : changes.Steps()) {
        if (const auto* row = std::get_if<RowChange>(&step);
            row != nullptr && row->block == BlockId::Current) {
            for (size_t index : m_dependents[static_cast<size_t>(row->row)]) {
                if (m_visited[index] != m_visit) {
                    m_visited[index] = m_visit;
                    indices.push_back(index);
                }
            }
        } else if (std::holds_alternative<EffectSelectionStep>(step)) {
            effectSelection = true;
        }
    }
    if (effectSelection) {
        for (size_t index : m_effectDependents) {
            if (m_visited[index] != m_visit) {
                m_visited[index] = m_visit;
                indices.push_back(index);
            }
        }
    }
    RefreshIndices(indices, PitchTextContext::AfterChange);
    // The owner hears of the edit only after every affected control shows the model, even for an
    // empty change set.
    if (m_afterEdit)
        m_afterEdit(*bound.binding, changes);
}

// --- texts -------------------------------------------------------------------------------------------

void PageBinder::Retranslate(const std::function<QString(int page)>& pageName)
{
    // Raised so that text and item updates cannot reach a handler as an edit.
    const bool wasRefreshing = std::exchange(m_refreshing, true);
    for (Bound& bound : m_bound)
        RetranslateBound(bound, pageName);
    m_refreshing = wasRefreshing;
}

void PageBinder::RetranslatePage(int page, const std::function<QString(int page)>& pageName)
{
    const bool wasRefreshing = std::exchange(m_refreshing, true);
    for (Bound& bound : m_bound) {
        if (bound.binding->page == page)
            RetranslateBound(bound, pageName);
    }
    m_refreshing = wasRefreshing;
}

void PageBinder::RetranslateBound(Bound& bound, const std::function<QString(int page)>& pageName)
{
    if (bound.control == nullptr)
        return;
    const Binding& b = *bound.binding;
    bound.control->setAccessibleName(ControlAccessibleName(b, pageName(b.page)));
    if (IsButtonKind(b.kind)) {
        auto* button = static_cast<SkinButton*>(bound.control);
        // A button with per-state texts keeps them; only a single-text button gets its visible
        // text or the caption.
        if (!button->GetMultiText())
            button->setText(DisplayText(bound.visibleText != nullptr ? bound.visibleText : b.caption));
    } else if (b.kind == ControlKind::Combo) {
        auto* combo = static_cast<SkinComboBox*>(bound.control);
        const auto items = b.rule == BindingRule::FilterType ? std::span<const char* const>(kFilterTypes)
                                                             : std::span<const char* const>(kMultipliers);
        // Bounded by the combo's count, so a combo holding fewer items is only partly renamed.
        for (size_t i = 0; i < items.size() && static_cast<int>(i) < combo->count(); ++i)
            combo->setItemText(static_cast<int>(i), Tr(kMainWindowContext, items[i]));
    }
    // The cached model text is shown again in the new language without reading the model, so a
    // translated "OFF" follows the switch.
    if (bound.text != nullptr && bound.hasShownText) {
        const QString shown = ValueTextOf(bound.shownText);
        bound.text->setText(shown);
        bound.control->setAccessibleDescription(shown);
    }
}

// --- lookups -----------------------------------------------------------------------------------------

const PageBinder::Bound* PageBinder::BoundOf(int id) const
{
    const Binding* binding = FindBinding(id);
    if (binding == nullptr)
        return nullptr;
    const Bound& bound = m_bound[static_cast<size_t>(binding - AllBindings().data())];
    // The builder is expected to register the page's controls, so `bound` may have its control
    // after the call; m_bound is never resized, so the reference stays valid.
    if (bound.control == nullptr && binding->page != kNoPage && m_buildPage)
        m_buildPage(binding->page); // a control asked for: its page is built now
    return &bound;
}

QWidget* PageBinder::Control(int id) const
{
    const Bound* bound = BoundOf(id);
    return bound != nullptr ? bound->control : nullptr;
}

QLabel* PageBinder::ValueText(int id) const
{
    const Bound* bound = BoundOf(id);
    return bound != nullptr ? bound->text : nullptr;
}

std::vector<const Binding*> PageBinder::BoundBindings() const
{
    if (m_buildPage) {
        // Pages 0 to kPageCount−1 are built first, so the list covers every page.
        for (int page = 0; page < kPageCount; ++page)
            m_buildPage(page);
    }
    return BuiltBindings();
}

std::vector<const Binding*> PageBinder::BuiltBindings() const
{
    std::vector<const Binding*> bindings;
    for (const Bound& bound : m_bound) {
        if (bound.control != nullptr)
            bindings.push_back(bound.binding);
    }
    return bindings;
}
