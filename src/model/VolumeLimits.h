#pragma once
// The start volumes and limits of the box's three master volumes (music, MIC, effect), as the
// volume limit window edits them, and the rule that keeps them together. No Qt.
//
// The box takes the start volume when it powers up and never plays a master volume above its
// limit. The window shows six rows in pairs, start then limit (slider 2010 + n, value text
// 4010 + n), and a start never exceeds its limit:
//   - a start moved above its limit stops at the limit;
//   - a limit moved below its start takes the start down with it; the start is written first, so
//     the box never holds a start above its limit.
// When the window has closed, a master volume above its new limit is lowered to it.
//
// Example (a limit moved to 30 while its start is 40):
//     editor.WriteRows(VolumeLimitMove(3, 30, model.Current())); // MIC start 30, then MIC limit 30

#include "model/ParamBlock.h"
#include "model/ParamModel.h"

#include <array>
#include <vector>

// One row of the window: slider 2010 + n, value text 4010 + n, the system parameter it edits.
struct VolumeLimitRow
{
    int sliderId;
    int textId;
    int param; // catalogue index
    const char* caption; // the volume limit window's caption ("VolumeLimit" context), untranslated
};
inline constexpr int kVolumeLimitRows = 6;
// In id order: music start, music limit, MIC start, MIC limit, effect start, effect limit.
const std::array<VolumeLimitRow, kVolumeLimitRows>& VolumeLimitRows();

// Row n's pair: its start row (even) and its limit row (the next one).
constexpr int VolumeLimitStartRow(int row)
{
    return row - row % 2;
}
constexpr bool IsVolumeLimitStart(int row)
{
    return row % 2 == 0;
}

// The records a move of row `row` (0 … 5) to `position` writes, in order, for the values of
// `block`: only the parameters whose value changes (none for a row outside the table). A position
// below 0 counts as 0.
std::vector<RowValue> VolumeLimitMove(int row, int position, const ParamBlock& block);

// Each master volume above its limit in `block` lowered to the limit, in bar order (music, MIC,
// effect); empty when every volume is within its limit.
std::vector<RowValue> VolumesLoweredToLimits(const ParamBlock& block);
