#include "ui/dialogs/DlgVolumeLimit.h"

#include "model/ParamCatalogue.h"
#include "model/ParamEditor.h"
#include "ui/shell/CommonDlg.h"
#include "ui/widgets/NySlider.h"
#include "ui_DlgVolumeLimit.h"

#include <QLabel>

#include <algorithm>
#include <memory>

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

class VolumeLimitHandler final : public CLayoutEventHandler<Ui::VolumeLimit>
{
public:
    explicit VolumeLimitHandler(const VolumeLimitDialogDeps& deps)
        : m_model(deps.model)
        , m_editor(deps.editor)
    { }
    Q_DISABLE_COPY_MOVE(VolumeLimitHandler)

    void OnInitDialog(CommonDlgBase* dialog) override;

private:
    NySlider* Slider(int row) const { return m_sliders[static_cast<size_t>(row)]; }
    QLabel* ValueText(int row) const { return m_texts[static_cast<size_t>(row)]; }
    void OnSliderPos(int row, int position);
    // The model's value on the row's slider and text.
    void ShowRow(int row);

    const ParamModel& m_model;
    ParamEditor& m_editor;
    std::array<NySlider*, kVolumeLimitRows> m_sliders {};
    std::array<QLabel*, kVolumeLimitRows> m_texts {};
};

} // namespace

void VolumeLimitHandler::OnInitDialog(CommonDlgBase* dialog)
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

void VolumeLimitHandler::OnSliderPos(int row, int position)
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

void VolumeLimitHandler::ShowRow(int row)
{
    const int value = m_model.GetParam(ParamOf(row));
    Slider(row)->SetValue(value);
    ValueText(row)->setText(QString::number(value));
}

int RunVolumeLimitDialog(QWidget* owner, const VolumeLimitDialogDeps& deps)
{
    CCommonDlg<VolumeLimitHandler, Ui::VolumeLimit> dialog(std::make_unique<VolumeLimitHandler>(deps), owner);
    return dialog.exec();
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
