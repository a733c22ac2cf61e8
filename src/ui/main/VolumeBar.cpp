/*
 * Builds the volume bar's three groups from the model's rows and takes the mode group as the
 * fourth. It places all four whenever the bar resizes or its captions change language. Each volume
 * group is a row holding a caption, a skinned slider and a value label, with ids and object names
 * taken from the row's control. LayoutFor picks each group's x from the window width and remembers
 * where the volume groups are, because the middle width range leaves them in place.
 */
#include "ui/main/VolumeBar.h"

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
// Also the places m_volumeX starts from, before any layout has run.
constexpr std::array<int, 3> kWideVolumeX {50, 280, 510};
constexpr int kWideModeGap = 100; // after the effect group
// Per cent of the bar's width for the four groups in a narrow window.
constexpr std::array<int, 4> kNarrowPercent {2, 23, 44, 64};
constexpr int kMiddleModePercent = 64;

} // namespace

VolumeBar::VolumeBar(QWidget* modeGroup, QWidget* parent)
    : QWidget(parent)
    , m_volumeX(kWideVolumeX)
{
    setObjectName("main_volume");
    setFixedHeight(kHeight);
    for (size_t row = 0; row < kVolumeBarRows; ++row)
        m_groups[row] = AddVolumeGroup(row);
    // Reparented so LayoutFor can move it like the volume groups, and given the bar's full height.
    modeGroup->setParent(this);
    modeGroup->resize(kModeGroupWidth, kHeight);
    m_groups[kVolumeBarRows] = modeGroup;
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
    slider->setProperty("id", bar.control.id);
    slider->setObjectName(QStringLiteral("slider_%1").arg(bar.control.id));
    slider->SetSkins(QStringLiteral("skin_slider_bg_png"), QStringLiteral("skin_slider_pos_png"),
        QStringLiteral("skin_slider_thumb_png"));
    slider->SetRange(bar.control.min, bar.control.max);
    slider->SetSlowlyChangeValue(true); // a click on the rail is one step, never a jump
    slider->setFixedWidth(kSliderWidth);
    auto* value = new QLabel(group);
    value->setProperty("id", bar.control.textId);
    value->setObjectName(QStringLiteral("txt_%1").arg(bar.control.textId));
    value->setTextFormat(Qt::PlainText);
    value->setFixedWidth(kValueWidth);
    layout->addWidget(caption);
    layout->addWidget(slider);
    layout->addWidget(value);
    layout->addStretch(1);

    // The caption's mnemonic moves the focus to the slider.
    caption->setBuddy(slider);
    m_captions[row] = caption;
    m_sliders[row] = slider;
    m_values[row] = value;
    return group;
}

void VolumeBar::LayoutFor(int windowWidth)
{
    // Translated captions may need more room than a group's default width.
    for (QWidget* group : m_groups) {
        // A group only grows to what its layout asks for and never shrinks here; the mode group
        // may have no layout, and then it asks for 0.
        const int wanted = group->layout() != nullptr ? group->layout()->sizeHint().width() : 0;
        if (wanted > group->width())
            group->resize(wanted, group->height());
    }
    // Before the bar has a width of its own, the percentages are taken of the window's width.
    const int barWidth = width() > 0 ? width() : windowWidth;
    auto percent = [barWidth](int p) { return barWidth * p / 100; };
    std::array<int, kGroupCount> x {m_volumeX[0], m_volumeX[1], m_volumeX[2], percent(kMiddleModePercent)};
    // Narrow example: on a bar 1000 px wide the groups go to 20, 230, 440 and 640 px. From 1100 to
    // 1200 px neither branch runs, so the volume groups keep their last places and only the mode
    // group sits at 64 %.
    if (windowWidth < kNarrowBelow) {
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = percent(kNarrowPercent[i]);
    } else if (windowWidth > kWideAbove) {
        for (size_t i = 0; i < kWideVolumeX.size(); ++i)
            x[i] = kWideVolumeX[i];
        // With the default width this is 510 + 205 + 100 = 815 px, and it follows the effect group
        // if a caption widened it.
        x[3] = kWideVolumeX[2] + m_groups[2]->width() + kWideModeGap;
    }
    for (size_t i = 0; i < m_volumeX.size(); ++i)
        m_volumeX[i] = x[i];
    for (size_t i = 0; i < m_groups.size(); ++i)
        m_groups[i]->move(x[i], (height() - m_groups[i]->height()) / 2);
}

void VolumeBar::Retranslate()
{
    // The sliders' accessible names are the binder's, as every bound control's.
    for (size_t row = 0; row < VolumeBarRows().size(); ++row)
        m_captions[row]->setText(Tr(kMainWindowContext, VolumeBarRows()[row].control.caption));
    // New caption widths can widen groups, so the groups are placed again.
    LayoutFor(window()->width());
}

void VolumeBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width thresholds are the window's, not the bar's.
    LayoutFor(window()->width());
}
