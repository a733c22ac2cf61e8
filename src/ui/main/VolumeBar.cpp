#include "ui/main/VolumeBar.h"

#include "model/ParamCatalogue.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "ui/main/ParamWatch.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NySlider.h"

#include <QHBoxLayout>
#include <QLabel>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

constexpr int kVolumeGroupWidth = 205;
constexpr int kModeGroupWidth = 360;
constexpr int kSliderWidth = 110;
constexpr int kValueWidth = 26;
constexpr std::array<int, 3> kWideVolumeX {50, 280, 510};
constexpr int kWideModeGap = 100; // after the effect group
constexpr std::array<int, 4> kNarrowPercent {2, 23, 44, 64};
constexpr int kMiddleModePercent = 64;

} // namespace

const std::array<VolumeBarRow, 3>& VolumeBarRows()
{
    static const std::array<VolumeBarRow, 3> rows {{
        {2000, 4000, 84, epi_Musicvolume, epi_SysMusicLimterVolume, "musicWnd", "Music:"},
        {2001, 4001, 84, epi_Micvolume, epi_SysMicLimterVolume, "micWnd", "MIC:"},
        {2002, 4002, 70, epi_Effectvolume, epi_SysEffLimterVolume, "effWnd", "Effect:"},
    }};
    return rows;
}

VolumeBar::VolumeBar(ParamModel& model, ParamEditor& editor, QWidget* modeGroup, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_editor(editor)
    , m_volumeX(kWideVolumeX)
{
    setObjectName("main_volume");
    setFixedHeight(kHeight);
    for (size_t row = 0; row < 3; ++row)
        m_groups[row] = AddVolumeGroup(row);
    modeGroup->setParent(this);
    modeGroup->resize(kModeGroupWidth, kHeight);
    m_groups[3] = modeGroup;

    std::vector<int> shown;
    for (const VolumeBarRow& row : VolumeBarRows())
        shown.push_back(row.param);
    auto* watch = new ParamWatch(m_model, std::move(shown), this);
    connect(watch, &ParamWatch::changed, this, &VolumeBar::Refresh);
}

QWidget* VolumeBar::AddVolumeGroup(size_t row)
{
    const VolumeBarRow& bar = VolumeBarRows()[row];
    auto* group = new QWidget(this);
    group->setObjectName(bar.groupName);
    group->resize(kVolumeGroupWidth, kHeight);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto* caption = new QLabel(group);
    caption->setTextFormat(Qt::PlainText);
    auto* slider = new NySlider(group);
    slider->setProperty("id", bar.sliderId);
    slider->setObjectName(QStringLiteral("slider_%1").arg(bar.sliderId));
    slider->SetSkins(QStringLiteral("skin_slider_bg_png"), QStringLiteral("skin_slider_pos_png"),
        QStringLiteral("skin_slider_thumb_png"));
    slider->SetRange(0, bar.maximum);
    slider->setFixedWidth(kSliderWidth);
    auto* value = new QLabel(group);
    value->setProperty("id", bar.textId);
    value->setObjectName(QStringLiteral("txt_%1").arg(bar.textId));
    value->setTextFormat(Qt::PlainText);
    value->setFixedWidth(kValueWidth);
    layout->addWidget(caption);
    layout->addWidget(slider);
    layout->addWidget(value);
    layout->addStretch(1);

    const int index = static_cast<int>(row);
    connect(slider, &NySlider::EventSliderPos, this,
        [this, index](int position) { OnSliderMoved(index, position); });
    m_captions[row] = caption;
    m_sliders[row] = slider;
    m_values[row] = value;
    return group;
}

void VolumeBar::Refresh()
{
    for (size_t row = 0; row < VolumeBarRows().size(); ++row) {
        const int value = m_model.GetParam(VolumeBarRows()[row].param);
        m_sliders[row]->SetValue(value);
        m_values[row]->setText(QString::number(value));
    }
}

void VolumeBar::OnSliderMoved(int row, int position)
{
    if (row < 0 || row >= static_cast<int>(VolumeBarRows().size()))
        return;
    const size_t at = static_cast<size_t>(row);
    const VolumeBarRow& bar = VolumeBarRows()[at];
    m_editor.SetControl(bar.sliderId, position); // held to the limit there
    const int stored = m_model.GetParam(bar.param);
    if (m_sliders[at]->GetValue() != stored)
        m_sliders[at]->SetValue(stored);
    m_values[at]->setText(QString::number(stored));
}

void VolumeBar::LayoutFor(int windowWidth)
{
    // Translated captions may need more room than a group's default width.
    for (QWidget* group : m_groups) {
        const int wanted = group->layout() != nullptr ? group->layout()->sizeHint().width() : 0;
        if (wanted > group->width())
            group->resize(wanted, group->height());
    }
    const int barWidth = width() > 0 ? width() : windowWidth;
    auto percent = [barWidth](int p) { return barWidth * p / 100; };
    std::array<int, kGroupCount> x {m_volumeX[0], m_volumeX[1], m_volumeX[2], percent(kMiddleModePercent)};
    if (windowWidth < kNarrowBelow) {
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = percent(kNarrowPercent[i]);
    } else if (windowWidth > kWideAbove) {
        for (size_t i = 0; i < kWideVolumeX.size(); ++i)
            x[i] = kWideVolumeX[i];
        x[3] = kWideVolumeX[2] + m_groups[2]->width() + kWideModeGap;
    }
    for (size_t i = 0; i < m_volumeX.size(); ++i)
        m_volumeX[i] = x[i];
    for (size_t i = 0; i < m_groups.size(); ++i)
        m_groups[i]->move(x[i], (height() - m_groups[i]->height()) / 2);
}

void VolumeBar::Retranslate()
{
    for (size_t row = 0; row < VolumeBarRows().size(); ++row) {
        m_captions[row]->setText(Tr(kMainWindowContext, VolumeBarRows()[row].caption));
        // The controls are named after the caption without its colon (ASCII or full-width).
        QString name = m_captions[row]->text();
        name.remove(QChar(':')).remove(QChar(0xff1a));
        m_sliders[row]->setAccessibleName(name.trimmed());
        m_values[row]->setAccessibleName(name.trimmed());
    }
    LayoutFor(window()->width());
}

void VolumeBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutFor(window()->width());
}
