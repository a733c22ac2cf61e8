#pragma once
// The volume limit window (layout DlgVolumeLimit.ui, form class and translation context
// "VolumeLimit", window "VolumeLimitWindow"): for each of the box's three master volumes (music,
// microphone, effect) the start volume it takes when it powers up and its upper limit, one slider
// each. Every move goes at once through the window's edit path (ParamEditor), as one change set,
// and from there to the box; there is no OK button and closing undoes nothing.
//
// The rows and the rule that a start never exceeds its limit are the model's (VolumeLimits.h).
//
// When the window has closed, the opener lowers any master volume above its new limit
// (LowerVolumesToLimits).

#include "model/ChangeSet.h"

class ParamEditor;
class ParamModel;
class QWidget;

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
