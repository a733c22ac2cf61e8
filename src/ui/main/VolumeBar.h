#pragma once
// The volume bar under the caption ("main_volume"): the groups "musicWnd", "micWnd" and "effWnd",
// each a caption, a slider (2000..2002) and its value text (4000..4002), and the mode group
// ("modeWnd") after them. The groups, their names and the sliders' rows are the model's
// (VolumeBarRows in PageBindings.h). The sliders and texts are bound controls of the window (ChannelPages
// binds them: a move goes through the edit path, held to the box's limit for that volume, and the model's
// changes come back to them); the bar is their layout.
//
// The groups sit at fixed places in a wide window and at percentages of the bar in a narrow one:
//   window below 1100 px      2 %, 23 %, 44 %, 64 %
//   1100..1200 px             the volume groups stay where they are, the mode group at 64 %
//   above 1200 px             50, 280 and 510 px, the mode group 100 px after the effect group

#include "model/PageBindings.h"

#include <QWidget>

#include <array>

class NySlider;
class QLabel;

class VolumeBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VolumeBar)
public:
    static constexpr int kHeight = 64;
    static constexpr int kGroupCount = kVolumeBarRows + 1; // the volumes and the mode group
    static constexpr int kNarrowBelow = 1100;
    static constexpr int kWideAbove = 1200;

    // `modeGroup` becomes the bar's fourth group.
    VolumeBar(QWidget* modeGroup, QWidget* parent);

    NySlider* Slider(int row) const { return m_sliders[static_cast<size_t>(row)]; }
    QLabel* ValueText(int row) const { return m_values[static_cast<size_t>(row)]; }
    QLabel* Caption(int row) const { return m_captions[static_cast<size_t>(row)]; }
    // 0..2 the volume groups, 3 the mode group.
    QWidget* Group(int index) const { return m_groups[static_cast<size_t>(index)]; }

    // Places the groups for a window of this width.
    void LayoutFor(int windowWidth);
    void Retranslate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* AddVolumeGroup(size_t row);

    std::array<QWidget*, kGroupCount> m_groups {};
    std::array<QLabel*, kVolumeBarRows> m_captions {};
    std::array<NySlider*, kVolumeBarRows> m_sliders {};
    std::array<QLabel*, kVolumeBarRows> m_values {};
    std::array<int, kVolumeBarRows> m_volumeX; // where the volume groups are now
};
