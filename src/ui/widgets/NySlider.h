#pragma once

#include <QPen>
#include <QTimer>
#include <QWidget>

#include <memory>

class SkinImage;
class SimpleTooltip;

// The value slider of the channel pages and the volume-limit dialog. It draws a rail, a
// selection and a thumb from skins, and turns clicks, drags, keys and the wheel into
// EventSliderPos. A vertical slider grows upwards. With slowlyChangeValue a click on the
// rail moves the value one step towards the click instead of jumping there. Setting the
// value from code clamps it and repaints; it fires nothing.
//
// Every setting is a property, so a Designer layout can give it (as a dynamic property of the
// promoted widget). "value" has no change signal on purpose: code that wants user changes
// listens to EventSliderPos, which a refresh from code never fires.
//
// User gestures are bracketed by EventGestureBegin ... EventGestureEnd, so that everything in
// between (one drag, one burst of keys) can be undone as one step:
// - mouse: a left press (on the thumb or on the rail) begins, its release ends; the rail
//   click's EventSliderPos comes after the begin. A press while a key burst is open ends the
//   burst first.
// - keys, wheel and assistive technology: the first step begins a burst; each further step
//   keeps it open; it ends gestureIdleMs after the last step, or at once when the slider loses
//   the focus or a mouse gesture starts. Steps during a mouse gesture belong to it.
// - hiding or disabling the slider ends an open gesture (and a drag). That includes the hide of
//   a still visible window that is being destroyed, so connect with a context object that dies
//   with whatever the slot touches. A slider deleted on its own during a gesture sends no end.
// SetValue, SetRange and every other call from code fire neither.
class NySlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int min READ GetMin WRITE SetMin)
    Q_PROPERTY(int max READ GetMax WRITE SetMax)
    Q_PROPERTY(int value READ GetValue WRITE SetValue)
    Q_PROPERTY(bool vertical READ IsVertical WRITE SetVertical)
    Q_PROPERTY(bool showValueTip READ GetShowValueTip WRITE SetShowValueTip)
    Q_PROPERTY(bool thumbInRail READ GetThumbInRail WRITE SetThumbInRail)
    Q_PROPERTY(bool slowlyChangeValue READ GetSlowlyChangeValue WRITE SetSlowlyChangeValue)
    Q_PROPERTY(bool drawFocusRect READ GetDrawFocusRect WRITE SetDrawFocusRect)
    Q_PROPERTY(QString railSkin READ GetRailSkin WRITE SetRailSkin)
    Q_PROPERTY(QString selectSkin READ GetSelectSkin WRITE SetSelectSkin)
    Q_PROPERTY(QString thumbSkin READ GetThumbSkin WRITE SetThumbSkin)
    Q_PROPERTY(int gestureIdleMs READ GetGestureIdleMs WRITE SetGestureIdleMs DESIGNABLE false)
public:
    // A key or wheel burst ends this long after its last step.
    static constexpr int kGestureIdleMs = 800;

    enum Part { PartNone = -1, PartRail = 0, PartSelection = 1, PartThumb = 2, PartRailBackground = 3 };

    explicit NySlider(QWidget* parent = nullptr);
    ~NySlider() override;

    void SetRange(int min, int max);
    // The minimum; the maximum follows when it would be lower.
    void SetMin(int min) { SetRange(min, qMax(m_max, min)); }
    // The maximum; never below the minimum.
    void SetMax(int max) { SetRange(m_min, max); }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    void SetValue(int value);
    int GetValue() const { return m_value; }

    void SetVertical(bool vertical);
    bool IsVertical() const { return m_vertical; }
    void SetShowValueTip(bool show) { m_showValueTip = show; }
    bool GetShowValueTip() const { return m_showValueTip; }
    void SetThumbInRail(bool inRail);
    bool GetThumbInRail() const { return m_thumbInRail; }
    void SetSlowlyChangeValue(bool slowly) { m_slowlyChangeValue = slowly; }
    bool GetSlowlyChangeValue() const { return m_slowlyChangeValue; }
    void SetDrawFocusRect(bool draw);
    bool GetDrawFocusRect() const { return m_drawFocusRect; }
    // Skins by name; an unknown or empty name means no image for that part.
    void SetSkins(const QString& rail, const QString& selection, const QString& thumb);
    void SetRailSkin(const QString& name);
    void SetSelectSkin(const QString& name);
    void SetThumbSkin(const QString& name);
    QString GetRailSkin() const;
    QString GetSelectSkin() const;
    QString GetThumbSkin() const;

    void SetGestureIdleMs(int ms) { m_burstIdle.setInterval(ms); }
    int GetGestureIdleMs() const { return m_burstIdle.interval(); }
    bool IsInGesture() const { return m_gesture != Gesture::None; }

    // Rectangle of a part in client coordinates.
    QRect GetPartRect(int part) const;
    // The part under a client point: thumb, then selection, then rail; PartNone outside.
    int HitTest(const QPoint& pt) const;
    int GetHoverPart() const { return m_hoverPart; }
    bool IsDragging() const { return m_dragging; }

    // Moves the value as the user would (keys, wheel, assistive technology): one step of a
    // burst gesture; clamps and fires EventSliderPos.
    void UserSetValue(int value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Every user change: rail click, each drag step that changes the value, every handled
    // key and wheel notch (the last two also when the value stayed at a limit).
    void EventSliderPos(int value);
    // A user gesture starts / ends (see the class comment). Always paired, never nested.
    void EventGestureBegin();
    void EventGestureEnd();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Gesture { None, Pointer, Burst };
    void BeginGesture(Gesture kind);
    void EndGesture();
    // Ends a drag and its gesture when the slider can no longer receive the release.
    void CancelDrag();
    bool SetValueQuietly(int value);
    int Clamp(int value) const;
    int ThumbLength() const;
    int ThumbThickness() const;
    int RailThickness() const;
    int AxisLength() const;
    int StateBits() const;
    void HoverAt(const QPoint& pt);
    void ShowValueTip();
    void HideValueTip();

    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    bool m_vertical = false;
    bool m_showValueTip = false;
    bool m_thumbInRail = false;
    bool m_slowlyChangeValue = false;
    bool m_drawFocusRect = true;
    const SkinImage* m_railSkin = nullptr;
    const SkinImage* m_selectSkin = nullptr;
    const SkinImage* m_thumbSkin = nullptr;
    bool m_dragging = false;
    QPoint m_dragPoint;
    int m_dragValue = 0;
    int m_hoverPart = PartNone;
    std::shared_ptr<SimpleTooltip> m_valueTip;
    QPen m_focusPen;
    Gesture m_gesture = Gesture::None;
    QTimer m_burstIdle;
};
