#include "ui/dialogs/DlgVolumeLimit.h"

#include "model/ParamCatalogue.h"
#include "model/ParamEditor.h"
#include "ui/widgets/NySlider.h"

#include <QLabel>

#include <algorithm>

const std::array<VolumeLimitRow, kVolumeLimitRows>& VolumeLimitRows()
{
    static const std::array<VolumeLimitRow, kVolumeLimitRows> rows {{
        {2010, 4010, epi_SysMusicStartVolume},
        {2011, 4011, epi_SysMusicLimterVolume},
        {2012, 4012, epi_SysMicStartVolume},
        {2013, 4013, epi_SysMicLimterVolume},
        {2014, 4014, epi_SysEffStartVolume},
        {2015, 4015, epi_SysEffLimterVolume},
    }};
    return rows;
}

namespace {

int ParamOf(int row)
{
    return VolumeLimitRows()[static_cast<size_t>(row)].param;
}

RowValue Value(int param, int value)
{
    return RowValue {param, static_cast<uint16_t>(value)};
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
    const int start = row - row % 2; // the pair's rows: start, then limit
    const int limit = start + 1;
    if (row == start) {
        const int limitValue = m_model.GetParam(ParamOf(limit));
        m_editor.WriteRows({Value(ParamOf(start), std::min(position, limitValue))});
    } else {
        const int startValue = m_model.GetParam(ParamOf(start));
        m_editor.WriteRows(
            {Value(ParamOf(start), std::min(startValue, position)), Value(ParamOf(limit), position)});
    }
    ShowRow(start);
    ShowRow(limit);
}

void CDlgVolumeLimitEventHandler::ShowRow(int row)
{
    const int value = m_model.GetParam(ParamOf(row));
    Slider(row)->SetValue(value);
    ValueText(row)->setText(QString::number(value));
}

ChangeSet LowerVolumesToLimits(const ParamModel& model, ParamEditor& editor)
{
    auto lowered = [&model](int volume, int limit) {
        return RowValue {volume, std::min(model.GetParam(volume), model.GetParam(limit))};
    };
    // A volume already within its limit is written with its own value: the editor skips it.
    return editor.WriteRows({lowered(epi_Musicvolume, epi_SysMusicLimterVolume),
        lowered(epi_Micvolume, epi_SysMicLimterVolume), lowered(epi_Effectvolume, epi_SysEffLimterVolume)});
}
