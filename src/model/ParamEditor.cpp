/*
 * Turns edits of controls, EQ bands, sources, channel selections, work mode and scenes into writes
 * on the ParamModel, recording each write as a ChangeSet of row changes and structural steps. Each
 * public operation fills a ChangeSet through the *Into helpers and Write, then Finish tells the
 * registered listeners if anything changed. ApplyControl routes a bound widget by its BindingRule:
 * flag bits are kept by masks, written rows follow the page's channel selection, and a filter
 * frequency carries its multiplier. Revert walks a ChangeSet backwards in runs of row changes
 * split at scene, selection and EQ-reset steps; Reapply replays it forwards.
 */
#include "model/ParamEditor.h"

#include "model/ValueScales.h"

#include <algorithm>
#include <array>

namespace {

// Flag bits: bit 15 of a mix is its polarity, bit 7 of an effect level is "off", bit 7 of an EQ
// select row is bypass with the edited band in bits 0 … 6, and bit 7 of a work-mode row is Auto
// with the scene in bits 0 … 6.
constexpr uint16_t kMixSignBit = 0x8000;
constexpr uint16_t kEffectOffBit = 0x80;
constexpr uint16_t kEqBypassBit = 0x80;
constexpr uint16_t kEqBandBits = 0x7F;
constexpr uint16_t kWorkModeAutoBit = 0x80;
constexpr uint16_t kSceneBits = 0x7F;
constexpr int kBandTypeMax = 3;
// A band in mode 1 (peaking) takes its Q in the Q row; other modes take it in the Q2 row.
constexpr int kPeakMode = 1;
// Sources 0 … 3, one gain row each.
constexpr int kSourceCount = 4;

// What the scene images hold for Auto and Manual (bit 7) in each scene (low bits).
constexpr uint16_t kSingAuto = 0x80, kSingManual = 0x00;
// E.g. 0x81 is Auto in Disco, 0x00 Manual in Sing.
constexpr uint16_t kDiscoAuto = 0x81, kDiscoManual = 0x01;

int Clamp(int value, int lo, int hi)
{
    return std::clamp(value, lo, hi);
}

bool IsCatalogueRow(int row)
{
    return row >= 0 && row < epi_Param_Count;
}

// The value as the row's width keeps it.
uint16_t Fit(int row, int value)
{
    // E.g. 300 in a 1-byte row is stored as 44 (300 & 0xFF); −1 in a 2-byte row becomes 0xFFFF.
    const auto v = static_cast<uint16_t>(value);
    return g_ParamDesc[static_cast<size_t>(row)].bytes == 1 ? static_cast<uint16_t>(v & 0xFF) : v;
}

bool ValidPage(int page)
{
    return page >= 0 && page < kPageCount;
}

// The rows the value of `channelRows` (first, second) goes to for a selection.
std::vector<int> RowsForSelection(int first, int second, int selection)
{
    // A single-parameter row ignores the selection; otherwise 1 writes the second row, 2 both, any
    // other value the first.
    if (second == kNoParam)
        return {first};
    switch (selection) {
    case 1:
        return {second};
    case 2:
        return {first, second};
    default:
        return {first};
    }
}

} // namespace

ParamEditor::ParamEditor(ParamModel& model)
    : m_model(model)
{ }

void ParamEditor::AddListener(IEditListener* listener)
{
    // Null and duplicate listeners are ignored, so each listener is told once per change set.
    if (listener != nullptr
        && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void ParamEditor::RemoveListener(IEditListener* listener)
{
    // Removing a listener that is not registered does nothing.
    std::erase(m_listeners, listener);
}

int ParamEditor::Selection(int page) const
{
    return PageSelection(page, m_model.Current(), m_model.EffectSelection());
}

ChangeSet ParamEditor::Finish(ChangeSet changes)
{
    // An empty change set tells no one.
    if (!changes.Empty()) {
        // A listener may remove itself (or others) while it is told.
        const std::vector<IEditListener*> listeners = m_listeners;
        for (IEditListener* listener : listeners) {
            // The copy is walked, but each listener is checked against the live list, so one
            // removed by an earlier listener is not told.
            if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
                listener->OnEdit(changes);
        }
    }
    return changes;
}

// --- writing ----------------------------------------------------------------------------------------

void ParamEditor::Write(ChangeSet& out, int row, int value, WriteMode mode)
{
    // before is read ahead of the write, and after is read back from the model instead of taken
    // from stored, so the change records what the model holds.
    const uint16_t before = m_model.GetParam(row);
    const uint16_t stored = Fit(row, value);
    // Unforced writes of an unchanged value leave no change; the two forced modes always write and
    // record.
    if (mode != WriteMode::Force && mode != WriteMode::ForceDeferred && before == stored)
        return;
    switch (mode) {
    case WriteMode::Normal:
        m_model.SetParam(row, stored);
        break;
    case WriteMode::Deferred:
        m_model.SetParamDeferred(row, stored);
        break;
    case WriteMode::Force:
        m_model.SetParam(row, stored, true);
        break;
    case WriteMode::ForceDeferred:
        m_model.SetParamDeferred(row, stored, true);
        break;
    }
    // A ForceDeferred write is recorded with forced set and deferred clear, so Reapply replays it
    // through SetParam.
    out.Add(RowChange {.row = row,
        .before = before,
        .after = m_model.GetParam(row),
        .forced = mode == WriteMode::Force || mode == WriteMode::ForceDeferred,
        .deferred = mode == WriteMode::Deferred});
}

void ParamEditor::StoreImage(ChangeSet& out, BlockId image, std::span<const RowValue> values)
{
    // Differences are gathered before storing, so each before comes from the image as it was; an
    // image with no difference is not touched.
    std::vector<RowChange> changes;
    const ParamBlock& block = m_model.Block(image);
    for (const RowValue& v : values) {
        const uint16_t before = GetParam(v.index, block);
        if (before != v.value)
            changes.push_back(RowChange {.block = image, .row = v.index, .before = before, .after = v.value});
    }
    if (changes.empty())
        return;
    m_model.StoreImageRows(image, values);
    for (const RowChange& c : changes)
        out.Add(c);
}

std::vector<int> ParamEditor::WrittenRows(const Binding& binding) const
{
    // Delays, mutes and the other single parameters have no second row: the selection passes them by.
    return RowsForSelection(binding.first, binding.second, Selection(binding.page));
}

// Each written row keeps the bits of keepMask and takes `value` in the others.
void ParamEditor::ApplyBits(ChangeSet& out, const Binding& binding, uint16_t keepMask, uint16_t value)
{
    for (int row : WrittenRows(binding)) {
        const uint16_t old = m_model.GetParam(row);
        // E.g. MixLevel (keepMask 0x8000), old 0x8010, position 120: (0x8000) | (120 & 0x7FFF) =
        // 0x8078, polarity kept.
        Write(out, row, (old & keepMask) | (value & ~keepMask));
    }
}

// The page shows one frequency: the index at the displayed channel's multiplier. Every written
// channel takes both, so that with both channels selected the box does not run the same index at
// x1 on one channel and x100 on the other. A multiplier that changes goes to the box first, in a
// frame of its own: the sender writes a flush in ascending row order, and the multiplier row comes
// after its frequency row, so one frame would give the channel the new index at its old multiplier.
void ParamEditor::ApplyFilterFrequency(ChangeSet& out, const Binding& binding, int position)
{
    // The multiplier of the displayed channel: the second for selection 1, otherwise the first.
    const int multiple = m_model.GetParam(
        FilterMultipleRow(DisplayedRow(binding, m_model.Current(), Selection(binding.page))));
    const std::vector<int> rows = WrittenRows(binding);
    // Deferred writes queue the multiplier without waking the sender; Write records a change only
    // where a channel's multiplier differed.
    for (int row : rows)
        Write(out, FilterMultipleRow(row), multiple, WriteMode::Deferred);
    // Also a multiplier written just before in the same gesture (the HPF thumb's range switch).
    const std::vector<RowChange> written = out.Rows();
    // True when this gesture, including the writes just made, changed the multiplier row of any
    // written channel.
    const bool newMultiplier = std::any_of(written.begin(), written.end(), [&rows](const RowChange& c) {
        return std::find_if(rows.begin(), rows.end(), [&c](int row) {
            return FilterMultipleRow(row) == c.row;
        }) != rows.end();
    });
    if (newMultiplier)
        m_model.FlushPending();
    // The same snapped index goes to every written row.
    const int snapped = FilterSliderPosition(position, multiple);
    for (int row : rows)
        Write(out, row, snapped);
}

void ParamEditor::ApplyControl(ChangeSet& out, const Binding& binding, int position)
{
    const ParamBlock& block = m_model.Current();
    const int selection = Selection(binding.page);
    // A control ControlEnabled refuses writes nothing, and the change set stays empty.
    if (!ControlEnabled(binding, block, selection))
        return;
    const bool on = position != 0;
    if (binding.kind == ControlKind::Radio) {
        // Unchecking a radio writes nothing; only the radio that becomes checked acts, so a group
        // change writes once.
        if (!on)
            return; // a radio reacts only when it becomes checked
    } else {
        // Radios are not clamped: min == max is the value they stand for, which the rules below
        // read from binding.min.
        position = Clamp(position, binding.min, binding.max);
    }
    const auto value = static_cast<uint16_t>(position);
    switch (binding.rule) {
    case BindingRule::MasterVolume:
        // The volume cannot pass the value of its limit row: position 150 with 120 in limitRow
        // writes 120.
        Write(out, binding.first, std::min(position, static_cast<int>(m_model.GetParam(binding.limitRow))));
        return;
    case BindingRule::FilterFrequency:
        ApplyFilterFrequency(out, binding, position);
        return;
    case BindingRule::MixLevel:
        ApplyBits(out, binding, kMixSignBit, value);
        return;
    case BindingRule::MixSign:
        // All bits but 15 are kept; checked clears bit 15, unchecked sets it.
        ApplyBits(out, binding, static_cast<uint16_t>(~kMixSignBit), on ? 0 : kMixSignBit);
        return;
    case BindingRule::EffectLevel:
        ApplyBits(out, binding, kEffectOffBit, value);
        return;
    case BindingRule::EffectLevelOn:
        ApplyBits(out, binding, static_cast<uint16_t>(~kEffectOffBit), on ? 0 : kEffectOffBit);
        return;
    case BindingRule::EqPass:
        // keepMask 0x7F keeps the edited band; checked sets bit 7 (bypass), unchecked clears it.
        ApplyBits(out, binding, kEqBandBits, on ? kEqBypassBit : 0);
        return;
    case BindingRule::Mute:
        // Mute and tap switch write only their first row, whatever the page's selection.
        Write(out, binding.first, on ? 1 : 0);
        return;
    case BindingRule::TapSwitch:
        Write(out, binding.first, on ? kTapSwitchOnValue : 0);
        return;
    case BindingRule::SourceGain:
        // The gain rows follow first in source order: stored source 2 writes first + 2.
        // ControlEnabled has already refused a stored source above 3.
        Write(out, binding.first + StoredSource(block), position);
        return;
    case BindingRule::SourceSelect:
        SelectSourceInto(out, binding.min);
        return;
    case BindingRule::ChannelSelect:
        SelectChannelInto(out, binding.page, binding.min);
        return;
    case BindingRule::WorkMode:
        SetAutoModeInto(out, binding.min == 1);
        return;
    case BindingRule::Scene:
        SelectSceneInto(out, binding.min == 1);
        return;
    case BindingRule::Plain:
    case BindingRule::FilterQ:
    case BindingRule::FilterMultiplier:
    case BindingRule::FilterType:
    case BindingRule::EchoFilter:
    case BindingRule::ChannelDelay:
        // The remaining rules write the clamped position unchanged to each selected row.
        for (int row : WrittenRows(binding))
            Write(out, row, position);
        return;
    }
}

// --- operations -------------------------------------------------------------------------------------

ChangeSet ParamEditor::SetControl(int widgetId, int position)
{
    return SetControls({{widgetId, position}});
}

ChangeSet ParamEditor::SetControls(std::initializer_list<ControlWrite> writes)
{
    ChangeSet out;
    for (const ControlWrite& w : writes) {
        // Ids with no binding are skipped; every write shares one change set and one notification.
        if (const Binding* binding = FindBinding(w.widgetId))
            ApplyControl(out, *binding, w.position);
    }
    return Finish(std::move(out));
}

void ParamEditor::SelectSourceInto(ChangeSet& out, int source)
{
    // Sources outside 0 … 3 write nothing.
    if (source >= 0 && source < kSourceCount)
        Write(out, epi_SysMusicInPort_Gain, source);
}

ChangeSet ParamEditor::SelectSource(int source)
{
    ChangeSet out;
    SelectSourceInto(out, source);
    return Finish(std::move(out));
}

void ParamEditor::SelectChannelInto(ChangeSet& out, int page, int selection)
{
    if (!ValidPage(page))
        return;
    const PageInfo& info = PageAt(page);
    switch (info.selection) {
    case SelectionKind::Parameter:
        // A parameter selection accepts 0, 1 and 2 (both).
        if (selection >= 0 && selection <= 2)
            Write(out, info.selectionRow, selection);
        return;
    case SelectionKind::ModelValue: {
        const int before = m_model.EffectSelection();
        // The effect page has no "both": only 0 or 1, and only when it differs from the model's
        // value.
        if ((selection != 0 && selection != 1) || selection == before)
            return;
        m_model.SetEffectSelection(selection);
        // The selection lives in the model, not the block, so it is recorded as its own step for
        // Revert and Reapply.
        out.Add(EffectSelectionStep {before, selection});
        return;
    }
    case SelectionKind::None:
        return;
    }
}

ChangeSet ParamEditor::SelectChannel(int page, int selection)
{
    ChangeSet out;
    SelectChannelInto(out, page, selection);
    return Finish(std::move(out));
}

void ParamEditor::SetAutoModeInto(ChangeSet& out, bool autoMode)
{
    // The scene is taken from the main work-mode row: Manual in Disco (0x01) switched to Auto
    // writes 0x81 to all four rows.
    const int value = (autoMode ? kWorkModeAutoBit : 0) | (m_model.GetParam(epi_MainWorkMode) & kSceneBits);
    for (int row : kWorkModeRows)
        Write(out, row, value);
    // Each scene image gets the new mode with its own scene, e.g. Auto: Sing rows 0x80, Disco rows
    // 0x81.
    std::array<RowValue, kWorkModeRows.size()> sing {};
    std::array<RowValue, kWorkModeRows.size()> disco {};
    for (size_t i = 0; i < kWorkModeRows.size(); ++i) {
        sing[i] = {kWorkModeRows[i], autoMode ? kSingAuto : kSingManual};
        disco[i] = {kWorkModeRows[i], autoMode ? kDiscoAuto : kDiscoManual};
    }
    StoreImage(out, BlockId::SingImage, sing);
    StoreImage(out, BlockId::DiscoImage, disco);
}

ChangeSet ParamEditor::SetAutoMode(bool autoMode)
{
    ChangeSet out;
    SetAutoModeInto(out, autoMode);
    return Finish(std::move(out));
}

void ParamEditor::SelectSceneInto(ChangeSet& out, bool disco)
{
    // E.g. workMode 0x01 (Manual, Disco): disco true returns at once, disco false switches to
    // Sing.
    const uint16_t workMode = m_model.GetParam(epi_MainWorkMode);
    // The scene radios are usable in Manual only; and the active scene is not switched into again
    // (that would overwrite the other scene's image with this one).
    if ((workMode & kWorkModeAutoBit) != 0 || ((workMode & kSceneBits) != 0) == disco)
        return;
    // Both images as they were before the switch, held by the step so RevertSceneSwitch can store
    // them back.
    const auto images
        = std::make_shared<const SceneImages>(SceneImages {m_model.SingImage(), m_model.DiscoImage()});
    m_model.SwitchScene(disco);
    out.Add(SceneSwitchStep {disco, images});
    // The Auto bit is clear here (checked above), so value is 0 for Sing or 1 for Disco.
    const int value = (workMode & kWorkModeAutoBit) | (disco ? 1 : 0);
    // Forced so the four rows are written and recorded after the switch step even where
    // SwitchScene left them equal.
    for (int row : kWorkModeRows)
        Write(out, row, value, WriteMode::Force);
}

ChangeSet ParamEditor::SelectScene(bool disco)
{
    ChangeSet out;
    SelectSceneInto(out, disco);
    return Finish(std::move(out));
}

ChangeSet ParamEditor::WriteBand(int page, int band, std::initializer_list<BandWrite> writes)
{
    ChangeSet out;
    if (!ValidPage(page))
        return out;
    const PageInfo& info = PageAt(page);
    if (band < 0 || band >= info.bandCount)
        return out;
    const ChannelEq& a = info.channels[0];
    const ChannelEq& b = info.channels[1];
    const int selection = Selection(page);
    std::vector<const ChannelEq*> channels;
    // Each select row returned is mapped back to its ChannelEq; a page whose second selectRow is
    // kNoParam gets only the first channel.
    for (int select : RowsForSelection(a.selectRow, b.selectRow, selection))
        channels.push_back(select == a.selectRow ? &a : &b);

    // The rows and values in write order; a type written earlier in the gesture decides the Q row.
    std::vector<RowValue> plan;
    std::vector<int> modes;
    // Each channel's current band mode; a Type write earlier in the list replaces it, so a later Q
    // write chooses Q or Q2 by the new type.
    for (const ChannelEq* ch : channels)
        modes.push_back(m_model.GetParam(ch->band0 + band * kEqBandRows));
    for (const BandWrite& w : writes) {
        for (size_t c = 0; c < channels.size(); ++c) {
            // Band rows from base: mode +0, freq +1, gain +2, Q +3, Q2 +4; band 2 of a run whose
            // band0 is 100 has base 110.
            const int base = channels[c]->band0 + band * kEqBandRows;
            switch (w.field) {
            case BandField::Type:
                modes[c] = Clamp(w.value, 0, kBandTypeMax);
                plan.push_back({base, static_cast<uint16_t>(modes[c])});
                break;
            case BandField::Frequency:
                plan.push_back({base + 1, static_cast<uint16_t>(Clamp(w.value, 0, kFrequencyMaxIndex))});
                break;
            case BandField::Gain:
                plan.push_back(
                    {base + 2, static_cast<uint16_t>(Clamp(w.value, kGainMinValue, kGainMaxValue))});
                break;
            case BandField::Q:
                // Peaking writes the Q row (up to kQMaxIndex), other modes the Q2 row (up to
                // kShelfQMaxIndex).
                if (modes[c] == kPeakMode)
                    plan.push_back({base + 3, static_cast<uint16_t>(Clamp(w.value, 0, kQMaxIndex))});
                else
                    plan.push_back({base + 4, static_cast<uint16_t>(Clamp(w.value, 0, kShelfQMaxIndex))});
                break;
            }
        }
    }
    // Only the values written last count: a gesture may write one row twice.
    ParamBlock planned = m_model.Current();
    // The plan is tried on a copy; if it changes nothing, not even the select rows are written.
    for (const RowValue& v : plan)
        StoreParam(v.index, v.value, planned);
    if (planned == m_model.Current())
        return out;

    for (const ChannelEq* ch : channels) {
        const uint16_t select = m_model.GetParam(ch->selectRow);
        // The bypass bit is kept and the band number goes into bits 0 … 6, queued deferred ahead
        // of the band rows.
        Write(out, ch->selectRow, (select & kEqBypassBit) | (band & kEqBandBits), WriteMode::Deferred);
    }
    // Rows are written in plan order; a second write of a row records a change only if its value
    // differs from the first.
    for (const RowValue& v : plan)
        Write(out, v.index, v.value);
    return Finish(std::move(out));
}

ChangeSet ParamEditor::ResetEq(int page)
{
    ChangeSet out;
    if (!ValidPage(page))
        return out;
    const PageInfo& info = PageAt(page);
    // side 0 is the first channel, 1 the second and 2 both; the notes below cover the same rows
    // the reset touches.
    const int side = Selection(page);
    const EqResetGroup& group = EqResetGroupAt(info.eqGroup);
    std::vector<RowValue> before;
    const auto note = [&](int band0) {
        // group.bands records of kEqBandRows rows each, starting at band0.
        for (int row = band0; row < band0 + group.bands * kEqBandRows; ++row)
            before.push_back({row, m_model.GetParam(row)});
    };
    if (side != 1)
        note(group.firstBand0);
    if (side != 0 && group.secondBand0 >= 0)
        note(group.secondBand0);

    // Only rows noted before the reset are compared after it.
    m_model.ResetEqGroup(info.eqGroup, side);

    std::vector<RowChange> changed;
    for (const RowValue& v : before) {
        const uint16_t after = m_model.GetParam(v.index);
        // Marked byStep: Revert restores these as rows, while Reapply replays the reset step in
        // their place.
        if (after != v.value)
            changed.push_back(RowChange {.row = v.index, .before = v.value, .after = after, .byStep = true});
    }
    if (changed.empty())
        return out;
    // The step goes in before its rows; Revert relies on that order.
    out.Add(EqResetStep {info.eqGroup, side});
    for (const RowChange& c : changed)
        out.Add(c);
    return Finish(std::move(out));
}

ChangeSet ParamEditor::WriteRows(std::initializer_list<RowValue> rows)
{
    return WriteRows(std::span<const RowValue>(rows.begin(), rows.size()));
}

ChangeSet ParamEditor::WriteRows(std::span<const RowValue> rows)
{
    ChangeSet out;
    for (const RowValue& v : rows) {
        // Rows outside the catalogue are skipped without notice.
        if (IsCatalogueRow(v.index))
            Write(out, v.index, v.value);
    }
    return Finish(std::move(out));
}

ChangeSet ParamEditor::WriteRowsToBox(std::span<const RowValue> rows)
{
    ChangeSet out;
    // ForceDeferred writes and records every row, even an unchanged one, and queues it without
    // waking the sender.
    for (const RowValue& v : rows) {
        if (IsCatalogueRow(v.index))
            Write(out, v.index, v.value, WriteMode::ForceDeferred);
    }
    // One flush sends all the queued rows together.
    m_model.FlushPending();
    return Finish(std::move(out));
}

// --- undo and redo ----------------------------------------------------------------------------------

void ParamEditor::RevertSceneSwitch(const SceneSwitchStep& step)
{
    // Back to the scene before the switch.
    m_model.SwitchScene(!step.toDisco);
    if (step.imagesBefore != nullptr) {
        for (const auto& [image, was] : {std::pair {BlockId::SingImage, &step.imagesBefore->sing},
                 std::pair {BlockId::DiscoImage, &step.imagesBefore->disco}}) {
            std::vector<RowValue> values;
            const ParamBlock& now = m_model.Block(image);
            // Only rows that differ from the snapshot are stored back into the image.
            for (int row = 0; row < epi_Param_Count; ++row) {
                const uint16_t old = GetParam(row, *was);
                if (GetParam(row, now) != old)
                    values.push_back({row, old});
            }
            m_model.StoreImageRows(image, values);
        }
    }
    // The box switches its scene when it is sent the work mode.
    for (int row : kWorkModeRows)
        m_model.SetParam(row, m_model.GetParam(row), true);
}

// A run of row writes between two steps of structure is put back in the order it was written, each
// row to the value before its first write in the run, so the box hears the channels in the order
// the edit sent them (first L, then R). Rows the edit queued without waking the sender (the EQ
// select rows) are queued again unless nothing woken follows them.
void ParamEditor::RestoreRows(std::span<const ChangeStep> run)
{
    // The first change of each (block, row) in the run, in write order; its before holds the value
    // from before the run.
    std::vector<const RowChange*> firsts;
    for (const ChangeStep& step : run) {
        const auto& row = std::get<RowChange>(step);
        if (std::none_of(firsts.begin(), firsts.end(),
                [&](const RowChange* f) { return f->block == row.block && f->row == row.row; }))
            firsts.push_back(&row);
    }
    // The last of those first writes on the current block that woke the sender.
    const auto lastWoken = std::find_if(firsts.rbegin(), firsts.rend(),
        [](const RowChange* r) { return r->block == BlockId::Current && !r->deferred; });
    // One past that row's index, or 0 when none woke it: firsts [select (deferred), gain L, gain
    // R] give 3, so the select row is queued again.
    const size_t wokenEnd = static_cast<size_t>(firsts.rend() - lastWoken);
    for (size_t i = 0; i < firsts.size(); ++i) {
        const RowChange& row = *firsts[i];
        if (row.block != BlockId::Current) {
            const RowValue value {row.row, row.before};
            m_model.StoreImageRows(row.block, {&value, 1});
        } else if (row.deferred && i < wokenEnd) {
            m_model.SetParamDeferred(row.row, row.before);
        } else {
            m_model.SetParam(row.row, row.before);
        }
    }
}

void ParamEditor::Revert(const ChangeSet& changes)
{
    const std::span<const ChangeStep> steps = changes.Steps();
    size_t end = steps.size();
    // E.g. steps [row, scene, row, row]: rows 2 … 3 are restored first, then the scene is switched
    // back, then row 0.
    while (end > 0) {
        size_t begin = end;
        // begin moves back over the row changes until it meets a structural step or the start.
        while (begin > 0 && std::holds_alternative<RowChange>(steps[begin - 1]))
            --begin;
        RestoreRows(steps.subspan(begin, end - begin));
        if (begin == 0)
            return;
        // The structural step just before the run.
        const ChangeStep& step = steps[begin - 1];
        if (const auto* scene = std::get_if<SceneSwitchStep>(&step))
            RevertSceneSwitch(*scene);
        else if (const auto* selection = std::get_if<EffectSelectionStep>(&step))
            m_model.SetEffectSelection(selection->before);
        // An EQ reset is undone by its rows, which follow it.
        end = begin - 1;
    }
}

void ParamEditor::Reapply(const ChangeSet& changes)
{
    // Steps are replayed in the order they were recorded.
    for (const ChangeStep& step : changes.Steps()) {
        if (const auto* row = std::get_if<RowChange>(&step)) {
            if (row->byStep)
                continue; // the step before it writes it again
            if (row->block != BlockId::Current) {
                const RowValue value {row->row, row->after};
                m_model.StoreImageRows(row->block, {&value, 1});
            } else if (row->deferred) {
                m_model.SetParamDeferred(row->row, row->after);
            } else {
                // A forced write is replayed as forced.
                m_model.SetParam(row->row, row->after, row->forced);
            }
        } else if (const auto* scene = std::get_if<SceneSwitchStep>(&step)) {
            m_model.SwitchScene(scene->toDisco);
        } else if (const auto* reset = std::get_if<EqResetStep>(&step)) {
            // The reset writes the rows recorded after it, which the byStep check above skips.
            m_model.ResetEqGroup(reset->group, reset->side);
        } else if (const auto* selection = std::get_if<EffectSelectionStep>(&step)) {
            m_model.SetEffectSelection(selection->after);
        }
    }
}
