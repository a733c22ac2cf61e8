#pragma once

#include "model/PageBindings.h"

#include <QObject>

#include <array>
#include <vector>

class EqQSpin;
class NyRadioButton;
class NySlider;
class QButtonGroup;
class QLabel;
class QWidget;
class SEdit2;

// The widgets of one EQ band on a page: the four type radios (a group of their own), the gain
// slider 0 … 360, the gain, frequency and Q fields and the Q spin with the Q field as its buddy.
struct EqBandWidgets
{
    std::array<NyRadioButton*, 4> types {};
    QButtonGroup* typeGroup = nullptr;
    NySlider* gainSlider = nullptr; // 2P00 + b
    EqQSpin* qSpin = nullptr; // 3P00 + b
    SEdit2* gainEdit = nullptr; // 4P00 + b
    SEdit2* frequencyEdit = nullptr; // 6P00 + b
    SEdit2* qEdit = nullptr; // 7P00 + b, "edit_spin"
};

// The band rows of a page's EQ area ("music_eq", "mic_eq", …), one column per band after a column
// of row captions (the units: "dB", "Hz", "Q"). The columns share the area's width; the four type
// buttons of a band sit two by two and show their full names where they fit, else short ones (the
// accessible names stay the full names); the gain slider takes the height left. It shows a
// channel's bands from the block and reports what the user does with them; it never writes. While
// it moves its widgets itself (a refresh, a focus move) it is busy, and nothing it would report
// then goes out: a refresh never writes.
class EqBandGroup final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EqBandGroup)
public:
    static constexpr int kTypeCount = 4;
    static constexpr int kGainSliderMax = 360;
    static constexpr int kGainSliderDefault = 240;
    static constexpr int kPeakQMax = 100;
    static constexpr int kOtherQMax = 28;
    static constexpr int kDefaultQ = 16;

    // Builds the band columns into `area` (its own layout).
    EqBandGroup(const PageInfo& page, QWidget& area);
    ~EqBandGroup() override;

    int Page() const { return m_page; }
    int BandCount() const { return static_cast<int>(m_bands.size()); }
    const EqBandWidgets& Band(int band) const { return m_bands[static_cast<size_t>(band)]; }
    QWidget& Area() const { return m_area; }
    // The captions of the rows, in the column left of the bands.
    const std::vector<QLabel*>& RowCaptions() const { return m_captions; }

    // Every band of the channel whose band 0 mode row is `band0`.
    void Refresh(const ParamBlock& block, int band0);
    // One band.
    void ShowBand(int band, const ParamBlock& block, int band0);
    // The Q spin's range for a band type: 0 … 100 for a peaking band, 0 … 28 for the others.
    static int QMaximum(int type) { return type == 1 ? kPeakQMax : kOtherQMax; }

    bool IsBusy() const { return m_busy > 0; }
    // Moves the keyboard focus without reporting what the move commits.
    void FocusQuietly(QWidget* widget);
    void Retranslate();

    // Marks the group busy for its lifetime.
    class Busy
    {
    public:
        explicit Busy(EqBandGroup& group)
            : m_group(group)
        {
            ++m_group.m_busy;
        }
        ~Busy() { --m_group.m_busy; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        EqBandGroup& m_group;
    };

signals:
    void typeChosen(int band, int type);
    void gainSliderMoved(int band, int value);
    void qStepped(int band, int index);
    // A field is committed: it lost the focus after an edit (delta 0), Enter (0) or a step (±1).
    void gainEditCommitted(int band, int delta);
    void frequencyEditCommitted(int band, int delta);
    void qEditCommitted(int band, int delta);
    void gainSliderFocusChanged(int band, bool focused);
    // A gesture on a band's widgets (a slider drag or key burst), for undo.
    void gestureBegin();
    void gestureEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildBand(int band, QWidget& column);
    QWidget* BuildCaptions();
    // Full type names where they fit the buttons, short ones where not.
    void FitTypeCaptions();
    void FitTypeCaption(NyRadioButton* radio);
    SEdit2* NewEdit(QWidget& parent, int id, const char* name);
    void ConnectBand(int band);

    int m_page;
    int m_digit;
    QWidget& m_area;
    std::vector<EqBandWidgets> m_bands;
    std::vector<QLabel*> m_captions;
    std::vector<const char*> m_captionSources;
    int m_busy = 0;
};
