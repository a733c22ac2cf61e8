/*
 * Names an edit from the binding table. A change set is named by the first of its steps that
 * StepNamer can name; a row step is looked up as a work-mode row, a volume-limit row, a bound row,
 * or an EQ band row, in that order. Scene switches, EQ resets and effect-channel selections are
 * named by their own rules.
 */
#include "model/EditName.h"

#include <algorithm>

namespace {

// Only this bit of the new work-mode value decides which of the two controls names the edit.
constexpr uint16_t kWorkModeAutoBit = 0x80;

// The binding whose first or second channel is `row`; for a radio, the one standing for `value`.
const Binding* BindingOfRow(int row, uint16_t value)
{
    // A non-radio binding on the row is returned at once. Among radio bindings, the last one whose
    // `min` equals the value wins; null when none matches.
    const Binding* found = nullptr;
    for (const Binding& b : AllBindings()) {
        if (b.first != row && b.second != row)
            continue;
        if (b.kind != ControlKind::Radio)
            return &b;
        if (b.min == value)
            found = &b;
    }
    return found;
}

EditName FromBinding(const Binding& b)
{
    return EditName {.page = b.page, .group = b.group, .caption = b.caption};
}

// The band row of a page's EQ, with its field's caption.
EditName NameOfBandRow(int row)
{
    // Both Q rows share the caption "Q". With five rows per band, offset 7 is band 1, field
    // "Gain".
    static constexpr const char* kFields[kEqBandRows] = {"Type", "Frequency", "Gain", "Q", "Q"};
    for (const PageInfo& page : AllPages()) {
        for (const ChannelEq& channel : page.channels) {
            // Channels without a select row have no EQ bands to match.
            if (channel.selectRow == kNoParam)
                continue;
            const int offset = row - channel.band0;
            if (offset >= 0 && offset < page.bandCount * kEqBandRows)
                return EditName {.page = page.index,
                    .group = "EQ",
                    .caption = kFields[offset % kEqBandRows],
                    .band = offset / kEqBandRows};
        }
    }
    return {};
}

EditName NameOfRow(const RowChange& change)
{
    if (std::find(kWorkModeRows.begin(), kWorkModeRows.end(), change.row) != kWorkModeRows.end())
        return NameOfControl((change.after & kWorkModeAutoBit) != 0 ? 14501 : 14500);
    for (const int limit : {epi_SysMusicLimterVolume, epi_SysMicLimterVolume, epi_SysEffLimterVolume}) {
        if (change.row == limit)
            return EditName {.caption = "Volume limit"};
    }
    if (const Binding* binding = BindingOfRow(change.row, change.after))
        return FromBinding(*binding);
    return NameOfBandRow(change.row);
}

int PageOfEqGroup(int group)
{
    for (const PageInfo& page : AllPages()) {
        if (page.eqGroup == group)
            return page.index;
    }
    return kNoPage;
}

struct StepNamer
{
    EditName operator()(const RowChange& change) const
    {
        // Rows of other blocks and deferred rows name nothing, so NameOfEdit goes on to the next
        // step; a deferred select row is then named by its band row.
        if (change.block != BlockId::Current || change.deferred)
            return {};
        return NameOfRow(change);
    }
    EditName operator()(const SceneSwitchStep& step) const
    {
        return NameOfControl(step.toDisco ? 14600 : 14601);
    }
    EditName operator()(const EqResetStep& step) const
    {
        return EditName {.page = PageOfEqGroup(step.group), .caption = "EQ Reset"};
    }
    EditName operator()(const EffectSelectionStep& step) const
    {
        // The effect channel is named by the channel-select binding that has no row and whose
        // `min` is the newly chosen channel.
        for (const Binding& b : AllBindings()) {
            if (b.rule == BindingRule::ChannelSelect && b.first == kNoParam && b.min == step.after)
                return FromBinding(b);
        }
        return {};
    }
};

} // namespace

EditName NameOfControl(int widgetId)
{
    const Binding* binding = FindBinding(widgetId);
    return binding != nullptr ? FromBinding(*binding) : EditName {};
}

EditName NameOfEdit(const ChangeSet& changes)
{
    // The first step with a known name decides, so step order matters.
    for (const ChangeStep& step : changes.Steps()) {
        const EditName name = std::visit(StepNamer {}, step);
        if (name.Known())
            return name;
    }
    return {};
}
