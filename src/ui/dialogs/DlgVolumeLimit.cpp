/*
 * Builds the handler of the volume limit window: six slider rows (start and limit for music,
 * microphone and effect), each paired with a value label. A slider move is turned into row writes
 * by VolumeLimitMove, written through the editor as one change set, and then both rows of that
 * pair are redrawn from the model, so any row the move changed is shown. LowerVolumesToLimits is
 * the step the opener runs after the window has closed.
 */
#include "ui/dialogs/DlgVolumeLimit.h"

#include "model/ParamEditor.h"
#include "model/VolumeLimits.h"
#include "ui/shell/CommonDlg.h"
#include "ui/widgets/NySlider.h"
#include "ui_DlgVolumeLimit.h"

#include <QLabel>

#include <array>
#include <memory>

namespace {

// Maps a row index to its parameter id through VolumeLimitRows(); there is no range check, so row
// must lie in 0..kVolumeLimitRows-1.
int ParamOf(int row)
{
    return VolumeLimitRows()[static_cast<size_t>(row)].param;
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

void VolumeLimitHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    // Index i here is the same row index that ParamOf uses, so both arrays have to follow the
    // order of the rows in VolumeLimitRows().
    m_sliders = {Ui().sld_music_start, Ui().sld_music_limit, Ui().sld_mic_start, Ui().sld_mic_limit,
        Ui().sld_effect_start, Ui().sld_effect_limit};
    m_texts = {Ui().txt_music_start, Ui().txt_music_limit, Ui().txt_mic_start, Ui().txt_mic_limit,
        Ui().txt_effect_start, Ui().txt_effect_limit};
    for (int row = 0; row < kVolumeLimitRows; ++row) {
        ShowRow(row);
        // Using `dialog` as the context ends the connection with the dialog, and `row` is captured
        // by value so each slider reports its own row.
        QObject::connect(Slider(row), &NySlider::EventSliderPos, dialog,
            [this, row](int position) { OnSliderPos(row, position); });
    }
}

void VolumeLimitHandler::OnSliderPos(int row, int position)
{
    // The move is worked out against the model's current values, and its result is written as one
    // change set.
    m_editor.WriteRows(VolumeLimitMove(row, position, m_model.Current()));
    // The start row and the row after it form the pair, and both are redrawn because the move can
    // change either of them.
    const int start = VolumeLimitStartRow(row);
    ShowRow(start);
    ShowRow(start + 1);
}

void VolumeLimitHandler::ShowRow(int row)
{
    // The value comes from the model rather than from the slider position, so the row shows what
    // was actually written.
    const int value = m_model.GetParam(ParamOf(row));
    Slider(row)->SetValue(value);
    ValueText(row)->setText(QString::number(value));
}

} // namespace

int RunVolumeLimitDialog(QWidget* owner, const VolumeLimitDialogDeps& deps)
{
    CCommonDlg<VolumeLimitHandler, Ui::VolumeLimit> dialog(std::make_unique<VolumeLimitHandler>(deps), owner);
    return dialog.exec();
}

ChangeSet LowerVolumesToLimits(const ParamModel& model, ParamEditor& editor)
{
    return editor.WriteRows(VolumesLoweredToLimits(model.Current()));
}
