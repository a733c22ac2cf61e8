#pragma once

#include "model/EqGeometry.h"
#include "model/EqThumbLayout.h"

#include <QColor>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <array>

class EqCurveModel;
class NyEqCurve;
class NyEqCurveEx;
class NyEqGrid;
class QLabel;
class SMoveThumb;

// The EQ graph: the frequency response of one channel's EQ (its model) over a dB/frequency grid,
// the overlay of other channels' curves, one draggable thumb per band (ids 900 … 925), the high-pass
// (926) and low-pass (927) thumbs on the −15 dB line, the two Q markers of the selected band (928,
// 929), and two texts the owner fills: 4004 "EQ BYPASS" and 4005, the band information.
//
// It is a view. It owns the plot geometry (EqGeometry) and places the thumbs from the model; it
// never changes a parameter. The user's actions on the thumbs come out as signals carrying the
// thumb's id; the owner changes the parameters and the model, then calls RefreshThumbsAndCurve (or
// ShowQMarkers). While the geometry is invalid (the graph is smaller than its margins, or its
// settings make no plot) no thumb is shown or placed, nothing but the background is painted, and
// thumb events are dropped (a drag that began while it was valid still ends with ThumbGestureEnd).
//
// The graph takes the keyboard focus (Tab reaches it). Its keys act on the band the owner picked
// (the one last clicked): Left/Right one frequency step, Up/Down 0.5 dB, Page Up/Down one Q step,
// Home 0 dB. They come out as KeyStepped; a run of keys with less than kKeyBurstIdleMs between
// them (a held key, quick presses) is one burst, bracketed by KeyGestureBegin / KeyGestureEnd so
// the owner can take it as one step. The graph's accessible description is the owner's to fill
// (the keyboard's band as the pages show it).
//
// UI thread only, like the models it shows.
class NyEQ : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int ldist READ GetLdist WRITE SetLdist)
    Q_PROPERTY(int tdist READ GetTdist WRITE SetTdist)
    Q_PROPERTY(int rdist READ GetRdist WRITE SetRdist)
    Q_PROPERTY(int bdist READ GetBdist WRITE SetBdist)
    Q_PROPERTY(int dbMax READ GetDbMax WRITE SetDbMax)
    Q_PROPERTY(int dbMin READ GetDbMin WRITE SetDbMin)
    Q_PROPERTY(int nKedu READ GetNKedu WRITE SetNKedu)
    Q_PROPERTY(int dbKeduVal READ GetDbKeduVal WRITE SetDbKeduVal)
    Q_PROPERTY(int zeroXFreq READ GetZeroXFreq WRITE SetZeroXFreq)
    Q_PROPERTY(QColor colorBkgnd READ GetColorBkgnd WRITE SetColorBkgnd)
public:
    static constexpr int kFirstBandThumbId = 900;
    static constexpr int kLastBandThumbId = kFirstBandThumbId + kEqBandThumbs - 1; // 925
    static constexpr int kHighPassThumbId = 926;
    static constexpr int kLowPassThumbId = 927;
    static constexpr int kLeftQMarkerId = 928;
    static constexpr int kRightQMarkerId = 929;
    static constexpr int kBypassTextId = 4004;
    static constexpr int kBandInfoTextId = 4005;
    static constexpr int kKeyBurstIdleMs = 800;

    enum class KeyStep { FrequencyDown, FrequencyUp, GainUp, GainDown, QUp, QDown, GainZero };
    // The step a key stands for on the graph; false for a key the graph leaves alone.
    static bool KeyStepOf(int key, Qt::KeyboardModifiers modifiers, KeyStep* step);

    explicit NyEQ(QWidget* parent = nullptr);
    ~NyEQ() override;

    // Attaches a channel's model (null: none; flat line, no thumbs). A model that differs from the
    // attached one is recomputed (RecalcAll with zeroXFreq, which builds the frequency table on first
    // use). Then the thumbs are shown and placed and the curve repainted. The model must stay alive
    // while attached.
    void SetModel(EqCurveModel* model);
    EqCurveModel* Model() const { return m_model; }

    // Shows the thumbs the model has (a band thumb per band, a filter thumb per set filter) and
    // places them; with the Q-marker flag on, the markers follow the selected band, and with no band
    // selected they are hidden.
    void PlaceThumbs();
    // PlaceThumbs, then repaint the curves: after the owner changed the model.
    void RefreshThumbsAndCurve();
    // Switches the Q markers on and places them around the selected band (or hides them when no
    // band is selected).
    void ShowQMarkers();
    bool QMarkersOn() const { return m_qMarkersOn; }

    const EqGeometry& Geometry() const { return m_geometry; }
    EqGeometrySettings Settings() const { return m_geometry.Settings(); }
    void SetSettings(const EqGeometrySettings& settings);

    // The frequency (Hz) and gain (dB) at the centre of thumb `id` if its top-left corner were at
    // `topLeft` (graph coordinates): what a ThumbMoving proposes. The centre, not the corner, so the
    // thumb stays under the mouse once the owner places it there.
    struct Value
    {
        double frequency = 0.0;
        double gain = 0.0;
    };
    Value ValueAt(int id, QPoint topLeft) const;

    NyEqGrid* Grid() const { return m_grid; }
    NyEqCurve* Curve() const { return m_curve; }
    NyEqCurveEx* Overlay() const { return m_overlay; }
    // Thumb 900 … 929, or null.
    SMoveThumb* Thumb(int id) const;
    // The id of one of the graph's thumbs, or −1.
    int ThumbId(const SMoveThumb* thumb) const;

    // Text 4004, "EQ BYPASS", in the top right corner of the plot.
    QLabel* BypassText() const { return m_bypassText; }
    void SetBypassTextVisible(bool visible);
    // Text 4005: the band information, placed 5 pixels left of the thumb's left edge and 10 pixels
    // below its bottom edge (above the thumb when it would not fit below), kept inside the graph.
    QLabel* BandInfoText() const { return m_bandInfoText; }
    void ShowBandInfo(int thumbId, const QString& text);
    void HideBandInfo();

    // What a thumb is, for assistive technology: "Band 3: 1000Hz, +3.0dB, Q 1.41" for a band thumb.
    QString ThumbDescription(const SMoveThumb* thumb) const;

    int GetLdist() const { return m_geometry.Settings().ldist; }
    int GetTdist() const { return m_geometry.Settings().tdist; }
    int GetRdist() const { return m_geometry.Settings().rdist; }
    int GetBdist() const { return m_geometry.Settings().bdist; }
    int GetDbMax() const { return m_geometry.Settings().dbMax; }
    int GetDbMin() const { return m_geometry.Settings().dbMin; }
    int GetNKedu() const { return m_geometry.Settings().nKedu; }
    int GetDbKeduVal() const { return m_geometry.Settings().dbKeduVal; }
    int GetZeroXFreq() const { return m_geometry.Settings().zeroXFreq; }
    void SetLdist(int v) { SetSetting(&EqGeometrySettings::ldist, v); }
    void SetTdist(int v) { SetSetting(&EqGeometrySettings::tdist, v); }
    void SetRdist(int v) { SetSetting(&EqGeometrySettings::rdist, v); }
    void SetBdist(int v) { SetSetting(&EqGeometrySettings::bdist, v); }
    void SetDbMax(int v) { SetSetting(&EqGeometrySettings::dbMax, v); }
    void SetDbMin(int v) { SetSetting(&EqGeometrySettings::dbMin, v); }
    void SetNKedu(int v) { SetSetting(&EqGeometrySettings::nKedu, v); }
    void SetDbKeduVal(int v) { SetSetting(&EqGeometrySettings::dbKeduVal, v); }
    void SetZeroXFreq(int v) { SetSetting(&EqGeometrySettings::zeroXFreq, v); }
    QColor GetColorBkgnd() const { return m_background; }
    void SetColorBkgnd(const QColor& color);

signals:
    // A thumb is dragged: the top-left corner the user proposes and the current one, in graph
    // coordinates; `index` is the thumb's band index (the Q markers' band, −1 for the others).
    void ThumbMoving(int id, int index, QPoint proposedTopLeft, QPoint oldTopLeft);
    // Left press and release on the same thumb (a drag that ends on its thumb is a click too).
    void ThumbClicked(int id);
    // A drag starts and ends (always paired), so the owner can take it as one step.
    void ThumbGestureBegin(int id);
    void ThumbGestureEnd(int id);
    // The wheel turns over a band thumb: angle delta in eighths of a degree (120 a notch).
    void BandThumbWheel(int id, int delta);
    void BandThumbDoubleClicked(int id);
    // A key on the focused graph (see KeyStepOf), inside a burst.
    void KeyStepped(NyEQ::KeyStep step);
    void KeyGestureBegin();
    void KeyGestureEnd();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kThumbCount = kRightQMarkerId - kFirstBandThumbId + 1;

    void CreateThumbs();
    SMoveThumb* NewThumb(int id, QSize size, const QString& text);
    void ConnectThumb(SMoveThumb* thumb, int id);
    void RetranslateTexts();
    void SetSetting(int EqGeometrySettings::*field, int value);
    void GeometryChanged();
    void ApplyLayout(const EqThumbLayout& layout);
    void ApplyQMarkers(const EqQMarkerPlace& place);
    void ApplyQMarkerVisibility();
    // Centres a thumb on `centre`, kept inside the graph so that no thumb is cut off at an edge.
    void CentreInside(SMoveThumb* thumb, EqPoint centre);
    void PlaceBypassText();
    void EndKeyBurst();

    EqGeometry m_geometry;
    EqCurveModel* m_model = nullptr;
    bool m_qMarkersOn = false;
    int m_qMarkerBand = -1; // the band the markers show, −1 while hidden
    QColor m_background;
    NyEqGrid* m_grid = nullptr;
    NyEqCurveEx* m_overlay = nullptr;
    NyEqCurve* m_curve = nullptr;
    QLabel* m_bypassText = nullptr;
    QLabel* m_bandInfoText = nullptr;
    std::array<SMoveThumb*, kThumbCount> m_thumbs {}; // by id − 900
    std::array<bool, kThumbCount> m_gestureOpen {}; // a ThumbGestureBegin went out for this thumb
    SMoveThumb* m_pressed = nullptr; // left button went down on this thumb
    SMoveThumb* m_releasing = nullptr; // its release is being handled and lies on it
    bool m_keyBurst = false; // a KeyGestureBegin went out
    QTimer m_keyIdle; // ends the key burst
};
