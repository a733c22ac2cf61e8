#pragma once
// The volume limit window (layout DlgVolumeLimit.ui, form class and translation context
// "VolumeLimit", window "VolumeLimitWindow"): for each of the box's three master volumes (music,
// microphone, effect) the start volume it takes when it powers up and its upper limit, one slider
// each. Every move goes at once through the window's edit path (ParamEditor), as one change set,
// and from there to the box; there is no OK button and closing undoes nothing.
//
// The rows come in pairs, start then limit, and a start never exceeds its limit: a start moved
// above the limit stops at the limit; a limit moved below the start takes the start down with it.
//
// When the window has closed, the opener lowers any master volume above its new limit
// (LowerVolumesToLimits).

#include "model/ChangeSet.h"

#include <array>

class ParamEditor;
class ParamModel;
class QWidget;

// One row: slider 2010 + n, value text 4010 + n, the system parameter it edits.
struct VolumeLimitRow
{
    int sliderId;
    int textId;
    int param; // catalogue index
};
inline constexpr int kVolumeLimitRows = 6;
// In id order: music start, music limit, MIC start, MIC limit, effect start, effect limit.
const std::array<VolumeLimitRow, kVolumeLimitRows>& VolumeLimitRows();

// What the window works with; both outlive it.
struct VolumeLimitDialogDeps
{
    const ParamModel& model; // read for the values shown
    ParamEditor& editor; // every change goes through it
};

// Runs the window modally over `owner`; returns its result (2: closed).
int RunVolumeLimitDialog(QWidget* owner, const VolumeLimitDialogDeps& deps);

// Music, MIC and effect volume each lowered to its limit where it lies above it, through the edit
// path (one change set; empty when every volume is within its limit).
ChangeSet LowerVolumesToLimits(const ParamModel& model, ParamEditor& editor);
