#include "ui/dialogs/DlgVolumeLimit.h"

#include "model/ParamEditor.h"
#include "ui/widgets/NySlider.h"

#include <QLabel>

namespace {

int ParamOf(int row)
{
    return VolumeLimitRows()[static_cast<size_t>(row)].param;
}

} // namespace

CDlgVolumeLimitEventHandler::CDlgVolumeLimitEventHandler(const ParamModel& model, ParamEditor& editor)
    : m_model(model)
    , m_editor(editor)
{ }

void CDlgVolumeLimitEventHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    m_sliders = {Ui().sld_music_start, Ui().sld_music_limit, Ui().sld_mic_start, Ui().sld_mic_limit,
        Ui().sld_effect_start, Ui().sld_effect_limit};
    m_texts = {Ui().txt_music_start, Ui().txt_music_limit, Ui().txt_mic_start, Ui().txt_mic_limit,
        Ui().txt_effect_start, Ui().txt_effect_limit};
    for (int row = 0; row < kVolumeLimitRows; ++row) {
        ShowRow(row);
        QObject::connect(Slider(row), &NySlider::EventSliderPos, dialog,
            [this, row](int position) { OnSliderPos(row, position); });
    }
}

void CDlgVolumeLimitEventHandler::OnSliderPos(int row, int position)
{
    m_editor.WriteRows(VolumeLimitMove(row, position, m_model.Current()));
    const int start = VolumeLimitStartRow(row);
    ShowRow(start);
    ShowRow(start + 1);
}

void CDlgVolumeLimitEventHandler::ShowRow(int row)
{
    const int value = m_model.GetParam(ParamOf(row));
    Slider(row)->SetValue(value);
    ValueText(row)->setText(QString::number(value));
}

ChangeSet LowerVolumesToLimits(const ParamModel& model, ParamEditor& editor)
{
    return editor.WriteRows(VolumesLoweredToLimits(model.Current()));
}
