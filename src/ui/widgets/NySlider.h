#pragma once

#include <QPen>
#include <QWidget>

#include <memory>

class SSkin;
class SSimpleTooltip;

// The value slider of the channel pages and the volume-limit dialog. It draws a rail, a
// selection and a thumb from skins, and turns clicks, drags, keys and the wheel into
// EventSliderPos. A vertical slider grows upwards. With slowlyChangeValue a click on the
// rail moves the value one step towards the click instead of jumping there. Setting the
// value from code clamps it and repaints; it fires nothing.
class NySlider : public QWidget
{
    Q_OBJECT
public:
    enum Part { PartNone = -1, PartRail = 0, PartSelection = 1, PartThumb = 2, PartRailBackground = 3 };

    explicit NySlider(QWidget* parent = nullptr);
    ~NySlider() override;

    void SetRange(int min, int max);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    void SetValue(int value);
    int GetValue() const { return m_value; }

    void SetVertical(bool vertical);
    bool IsVertical() const { return m_vertical; }
    void SetShowValueTip(bool show) { m_showValueTip = show; }
    bool GetShowValueTip() const { return m_showValueTip; }
    void SetThumbInRail(bool inRail);
    void SetSlowlyChangeValue(bool slowly) { m_slowlyChangeValue = slowly; }
    bool GetSlowlyChangeValue() const { return m_slowlyChangeValue; }
    void SetDrawFocusRect(bool draw);
    // Skins by name; an unknown or empty name means no image for that part.
    void SetSkins(const QString& rail, const QString& selection, const QString& thumb);

    // Layout attributes: "min", "max", "value", "vertical", "thumbInRail", "showPercent",
    // "bkgndSkin", "posSkin", "thumbSkin", "drawFocusRect", "slowlyChangeValue". Returns false
    // for a name the slider does not know.
    bool SetAttribute(const QString& name, const QString& value);

    // Rectangle of a part in client coordinates.
    QRect GetPartRect(int part) const;
    // The part under a client point: thumb, then selection, then rail; PartNone outside.
    int HitTest(const QPoint& pt) const;
    int GetHoverPart() const { return m_hoverPart; }
    bool IsDragging() const { return m_dragging; }

    // Moves the value as the user would (keys, assistive technology): clamps and fires.
    void UserSetValue(int value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Every user change: rail click, each drag step that changes the value, every handled
    // key and wheel notch (the last two also when the value stayed at a limit).
    void EventSliderPos(int value);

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

private:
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
    const SSkin* m_railSkin = nullptr;
    const SSkin* m_selectSkin = nullptr;
    const SSkin* m_thumbSkin = nullptr;
    bool m_dragging = false;
    QPoint m_dragPoint;
    int m_dragValue = 0;
    int m_hoverPart = PartNone;
    std::shared_ptr<SSimpleTooltip> m_valueTip;
    QPen m_focusPen;
};
