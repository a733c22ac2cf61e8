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
#include "model/VolumeLimits.h"
#include "ui/shell/CommonDlg.h"
#include "ui_DlgVolumeLimit.h"

#include <array>

class NySlider;
class ParamEditor;
class ParamModel;
class QLabel;

class CDlgVolumeLimitEventHandler : public CLayoutEventHandler<Ui::VolumeLimit>
{
public:
    // The model is read for the values shown; every change goes through the editor. Both outlive
    // the dialog.
    CDlgVolumeLimitEventHandler(const ParamModel& model, ParamEditor& editor);

    void OnInitDialog(CommonDlgBase* dialog) override;

    NySlider* Slider(int row) const { return m_sliders[static_cast<size_t>(row)]; }
    QLabel* ValueText(int row) const { return m_texts[static_cast<size_t>(row)]; }

private:
    void OnSliderPos(int row, int position);
    // The model's value on the row's slider and text.
    void ShowRow(int row);

    const ParamModel& m_model;
    ParamEditor& m_editor;
    std::array<NySlider*, kVolumeLimitRows> m_sliders {};
    std::array<QLabel*, kVolumeLimitRows> m_texts {};
};

// Music, MIC and effect volume each lowered to its limit where it lies above it, through the edit
// path (one change set; empty when every volume is within its limit).
ChangeSet LowerVolumesToLimits(const ParamModel& model, ParamEditor& editor);
