/*
 * A skinned slider whose rail, selection and thumb rectangles come from GetPartRect, using the
 * thumb skin's length and the value. User input changes the value through SetValueQuietly and
 * emits EventSliderPos: a drag, a rail click, a key or the wheel. SetValue and SetRange emit
 * nothing. Edits are framed by EventGestureBegin and EventGestureEnd. A pointer gesture runs from
 * press to release. Keys and wheel form a burst that ends after kGestureIdleMs without input, on
 * focus loss, or when another gesture kind begins. Hiding or disabling the slider cancels any drag
 * and ends the gesture.
 */
#include "ui/widgets/NySlider.h"

#include "ui/widgets/SimpleTooltip.h"
#include "ui/widgets/SkinImage.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

NySlider::NySlider(QWidget* parent)
    : QWidget(parent)
    , m_focusPen(QColor(0x7f, 0xd3, 0xff), 1, Qt::DotLine)
{
    WidgetAccessibility::Install();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Hover is tracked by mouse tracking and HoverAt, which repaints only the thumb, instead of
    // full hover repaints.
    setAttribute(Qt::WA_Hover, false);
    m_burstIdle.setSingleShot(true);
    m_burstIdle.setInterval(kGestureIdleMs);
    // The timer fires only after a burst's last input; a pointer gesture begun meanwhile is left
    // alone.
    connect(&m_burstIdle, &QTimer::timeout, this, [this] {
        if (m_gesture == Gesture::Burst)
            EndGesture();
    });
    SetSkins(QStringLiteral("skin_slider_bg_png"), QStringLiteral("skin_null_png"),
        QStringLiteral("skin_slider_thumb_png"));
}

NySlider::~NySlider()
{
    // The value tip is hidden so it does not stay on screen after the slider is gone.
    if (m_valueTip)
        m_valueTip->HideText();
}

void NySlider::SetRange(int min, int max)
{
    m_min = min;
    m_max = qMax(min, max);
    // Re-clamped quietly: a range change never emits EventSliderPos.
    SetValueQuietly(m_value);
    update();
}

void NySlider::SetValue(int value)
{
    SetValueQuietly(value);
}

void NySlider::UserSetValue(int value)
{
    // During a pointer drag a key or wheel step joins that gesture; otherwise each step starts or
    // continues a burst and restarts its idle timer.
    if (m_gesture != Gesture::Pointer) {
        BeginGesture(Gesture::Burst);
        m_burstIdle.start();
    }
    SetValueQuietly(value);
    emit EventSliderPos(m_value);
}

void NySlider::BeginGesture(Gesture kind)
{
    // Repeats of the same kind are ignored; a different kind ends the current gesture first, so
    // Begin and End always alternate.
    if (m_gesture == kind)
        return;
    EndGesture();
    m_gesture = kind;
    emit EventGestureBegin();
}

void NySlider::EndGesture()
{
    m_burstIdle.stop();
    // The timer is stopped even when no gesture is open, so no stale timeout can end a later one.
    if (m_gesture == Gesture::None)
        return;
    m_gesture = Gesture::None;
    emit EventGestureEnd();
}

void NySlider::CancelDrag()
{
    if (m_dragging) {
        m_dragging = false;
        HideValueTip();
        update();
    }
    EndGesture();
}

int NySlider::Clamp(int value) const
{
    return qBound(m_min, value, m_max);
}

bool NySlider::SetValueQuietly(int value)
{
    value = Clamp(value);
    // An unchanged value after clamping causes no repaint and no accessibility event.
    if (value == m_value)
        return false;
    m_value = value;
    update();
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
    return true;
}

namespace {

// A slider skin drawn for one orientation ("skin_slider_…") has a twin for the other
// ("skin_vslider_…"); other skins serve both.
QString SkinFor(const QString& name, bool vertical)
{
    static const QString horizontal = QStringLiteral("skin_slider_");
    static const QString upright = QStringLiteral("skin_vslider_");
    // Example: "skin_slider_bg_png" on a vertical slider becomes "skin_vslider_bg_png", and the
    // reverse for a horizontal one.
    if (vertical && name.startsWith(horizontal))
        return upright + name.mid(horizontal.size());
    if (!vertical && name.startsWith(upright))
        return horizontal + name.mid(upright.size());
    return name;
}

} // namespace

void NySlider::SetVertical(bool vertical)
{
    // The skins are swapped only on a real change, so repeating the current orientation keeps any
    // skins set since.
    if (vertical != m_vertical) {
        // A horizontal rail stood on end draws no rail: the skins turn with the slider.
        m_vertical = vertical;
        SetSkins(SkinFor(GetRailSkin(), vertical), SkinFor(GetSelectSkin(), vertical),
            SkinFor(GetThumbSkin(), vertical));
    }
    updateGeometry();
    update();
}

void NySlider::SetThumbInRail(bool inRail)
{
    m_thumbInRail = inRail;
    update();
}

void NySlider::SetDrawFocusRect(bool draw)
{
    m_drawFocusRect = draw;
    update();
}

void NySlider::SetSkins(const QString& rail, const QString& selection, const QString& thumb)
{
    m_railSkin = SkinImage::Get(rail);
    m_selectSkin = SkinImage::Get(selection);
    m_thumbSkin = SkinImage::Get(thumb);
    updateGeometry();
    update();
}

void NySlider::SetRailSkin(const QString& name)
{
    m_railSkin = SkinImage::Get(name);
    updateGeometry();
    update();
}

void NySlider::SetSelectSkin(const QString& name)
{
    m_selectSkin = SkinImage::Get(name);
    update();
}

void NySlider::SetThumbSkin(const QString& name)
{
    m_thumbSkin = SkinImage::Get(name);
    updateGeometry();
    update();
}

QString NySlider::GetRailSkin() const
{
    return m_railSkin ? m_railSkin->Name() : QString();
}

QString NySlider::GetSelectSkin() const
{
    return m_selectSkin ? m_selectSkin->Name() : QString();
}

QString NySlider::GetThumbSkin() const
{
    return m_thumbSkin ? m_thumbSkin->Name() : QString();
}

int NySlider::ThumbLength() const
{
    if (!m_thumbSkin)
        return 0;
    return m_vertical ? m_thumbSkin->Size().height() : m_thumbSkin->Size().width();
}

int NySlider::ThumbThickness() const
{
    if (!m_thumbSkin)
        return 0;
    return m_vertical ? m_thumbSkin->Size().width() : m_thumbSkin->Size().height();
}

int NySlider::RailThickness() const
{
    if (!m_railSkin)
        return 0;
    return m_vertical ? m_railSkin->Size().width() : m_railSkin->Size().height();
}

int NySlider::AxisLength() const
{
    return m_vertical ? height() : width();
}

QRect NySlider::GetPartRect(int part) const
{
    const int length = AxisLength();
    const int thickness = m_vertical ? width() : height();
    const int thumb = ThumbLength();
    const int half = thumb / 2;
    const int range = m_max - m_min;
    // The thumb's offset along the axis. Example: length 160, thumb 20, range 0 … 100, value 50
    // give pos = 140 × 50 / 100 = 70. An empty range pins it at 0.
    const int pos = range > 0 ? int(qint64(length - thumb) * (m_value - m_min) / range) : 0;

    int from = 0; // along the axis; for vertical parts 1 and 2 measured up from the bottom
    int to = 0;
    int across = RailThickness();
    bool fromBottom = false;
    switch (part) {
    case PartRail:
        // The rail runs between the thumb centres at the two ends: with length 160 and thumb 20,
        // from 10 to 150.
        from = half;
        to = length - half;
        break;
    case PartSelection:
        // With the thumb inside the rail, the selection starts at the rail's very end rather than
        // half a thumb in.
        from = m_thumbInRail ? 0 : half;
        to = pos + half;
        fromBottom = true;
        break;
    case PartThumb:
        from = pos;
        to = pos + thumb;
        // The thumb is as thick as the thicker of thumb and rail skin, so it covers the rail.
        across = qMax(ThumbThickness(), RailThickness());
        fromBottom = true;
        break;
    case PartRailBackground:
        from = m_thumbInRail ? 0 : half;
        to = m_thumbInRail ? length : length - half;
        break;
    default:
        return QRect();
    }
    // Each part is centred across the widget.
    const int acrossStart = (thickness - across) / 2;
    if (!m_vertical)
        return QRect(from, acrossStart, to - from, across);
    // Parts counted from the bottom put the minimum at the bottom of a vertical slider: their top
    // is length − to.
    if (fromBottom)
        return QRect(acrossStart, length - to, across, to - from);
    return QRect(acrossStart, from, across, to - from);
}

int NySlider::HitTest(const QPoint& pt) const
{
    // The thumb is tested first because it overlaps the selection and the rail.
    if (GetPartRect(PartThumb).contains(pt))
        return PartThumb;
    if (GetPartRect(PartSelection).contains(pt))
        return PartSelection;
    if (GetPartRect(PartRail).contains(pt))
        return PartRail;
    return PartNone;
}

QSize NySlider::sizeHint() const
{
    const int across = qMax(ThumbThickness(), RailThickness()) + 6;
    return m_vertical ? QSize(across, 160) : QSize(160, across);
}

QSize NySlider::minimumSizeHint() const
{
    const int across = qMax(ThumbThickness(), RailThickness());
    const int along = ThumbLength() * 2;
    return m_vertical ? QSize(across, along) : QSize(along, across);
}

int NySlider::StateBits() const
{
    // Priority: disabled (16) over dragging (2) over thumb hover (1) over focus (2); with none, 0.
    int bits = hasFocus() ? 2 : 0;
    if (!isEnabled())
        bits = 16;
    else if (m_dragging)
        bits = 2;
    else if (m_hoverPart == PartThumb)
        bits = 1;
    return bits;
}

void NySlider::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int bits = StateBits();
    if (m_railSkin)
        m_railSkin->Draw(p, GetPartRect(PartRailBackground), SliderSkinIndex(m_railSkin->States(), bits));
    // At the minimum there is no selection to draw.
    if (m_selectSkin && m_value != m_min)
        m_selectSkin->Draw(p, GetPartRect(PartSelection), SliderSkinIndex(m_selectSkin->States(), bits));
    if (m_thumbSkin)
        m_thumbSkin->Draw(p, GetPartRect(PartThumb), SliderSkinIndex(m_thumbSkin->States(), bits));
    if (hasFocus() && m_drawFocusRect) {
        p.setPen(m_focusPen);
        p.setBrush(Qt::NoBrush);
        // Shrunk by one so the right and bottom edges of the dotted rectangle fall inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void NySlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Any left press starts a pointer gesture, ending a pending key or wheel burst.
    BeginGesture(Gesture::Pointer);
    const QPoint pt = event->position().toPoint();
    // A press on the thumb starts a drag without changing the value.
    if (HitTest(pt) == PartThumb) {
        m_dragging = true;
        m_dragPoint = pt;
        m_dragValue = m_value;
        update();
        return;
    }
    const QRect rail = GetPartRect(PartRail);
    // span counts the values, max − min + 1. Example: rail from x 10, width 140, range 0 … 100,
    // click at x 80 gives 70 × 101 / 140 = 50. SetValueQuietly clamps out-of-range results.
    const qint64 span = qint64(m_max) - m_min + 1;
    int clicked = m_value;
    if (!m_vertical && rail.width() > 0)
        clicked = int(m_min + (pt.x() - rail.left()) * span / rail.width());
    else if (m_vertical && rail.height() > 0)
        clicked = int(m_min + span * (rail.top() + rail.height() - pt.y()) / rail.height());
    int target = clicked;
    if (m_slowlyChangeValue)
        target = clicked > m_value ? m_value + 1 : m_value - 1;
    SetValueQuietly(target);
    update();
    // After a rail click the press goes on as a drag from the new value.
    m_dragging = true;
    m_dragPoint = pt;
    m_dragValue = m_value;
    emit EventSliderPos(m_value);
}

void NySlider::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (!m_dragging) {
        HoverAt(pt);
        return;
    }
    const QRect rail = GetPartRect(PartRail);
    const int railLength = m_vertical ? rail.height() : rail.width();
    if (railLength <= 0)
        return;
    // A positive d moves toward the maximum: rightward, or upward on a vertical slider where
    // screen y falls.
    const int d = m_vertical ? m_dragPoint.y() - pt.y() : pt.x() - m_dragPoint.x();
    // Measured from the value at the press, so rounding never accumulates. Example: rail 140,
    // range 0 … 100, d 14 gives 14 × 101 / 140 = 10 steps.
    const int v = Clamp(int(qint64(d) * (qint64(m_max) - m_min + 1) / railLength + m_dragValue));
    if (v == m_value)
        return;
    SetValueQuietly(v);
    emit EventSliderPos(m_value);
    ShowValueTip();
}

void NySlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        update();
        HideValueTip();
        EndGesture();
    }
    // Hover is re-evaluated at release, so the thumb highlight and tip match where the pointer is
    // now.
    HoverAt(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void NySlider::HoverAt(const QPoint& pt)
{
    const int part = HitTest(pt);
    if (part == m_hoverPart)
        return;
    // Only changes to or from the thumb affect painting and the value tip; other part changes are
    // just recorded.
    const bool thumbInvolved = part == PartThumb || m_hoverPart == PartThumb;
    m_hoverPart = part;
    if (!thumbInvolved)
        return;
    if (part == PartThumb)
        ShowValueTip();
    else
        HideValueTip();
    update(GetPartRect(PartThumb));
}

void NySlider::leaveEvent(QEvent* event)
{
    // While dragging, the thumb keeps its hover state even when the pointer leaves.
    if (!m_dragging && m_hoverPart == PartThumb) {
        update(GetPartRect(PartThumb));
        m_hoverPart = PartNone;
    }
    HideValueTip();
    QWidget::leaveEvent(event);
}

void NySlider::keyPressEvent(QKeyEvent* event)
{
    // A page is a fifth of the range, rounded down: 0 … 100 gives 20; a range below 5 gives 0.
    const int page = (m_max - m_min) / 5;
    int target = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        target = m_value - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        target = m_value + 1;
        break;
    case Qt::Key_PageUp:
        target = m_value + page;
        break;
    case Qt::Key_PageDown:
        target = m_value - page;
        break;
    case Qt::Key_Home:
        target = m_max;
        break;
    case Qt::Key_End:
        target = m_min;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // UserSetValue emits EventSliderPos even when clamping leaves the value unchanged.
    event->accept();
    UserSetValue(target);
}

void NySlider::wheelEvent(QWheelEvent* event)
{
    // Taking focus lets a later focus loss end the wheel burst.
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    const QPoint delta = event->angleDelta();
    // Only the sign counts: each wheel event moves exactly one step, using the horizontal delta
    // when there is no vertical one.
    const int d = delta.y() != 0 ? delta.y() : delta.x();
    event->accept();
    UserSetValue(d >= 0 ? m_value + 1 : m_value - 1);
}

void NySlider::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void NySlider::focusOutEvent(QFocusEvent* event)
{
    // Losing focus ends a key or wheel burst at once instead of waiting for the idle timer.
    if (m_gesture == Gesture::Burst)
        EndGesture();
    update();
    QWidget::focusOutEvent(event);
}

void NySlider::hideEvent(QHideEvent* event)
{
    // A hidden slider can get no release event, so any drag and gesture are closed here.
    CancelDrag();
    QWidget::hideEvent(event);
}

void NySlider::changeEvent(QEvent* event)
{
    // A slider disabled mid-drag would get no release event, so the drag is cancelled.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        CancelDrag();
    QWidget::changeEvent(event);
}

void NySlider::ShowValueTip()
{
    if (!m_showValueTip)
        return;
    if (!m_valueTip)
        m_valueTip = SimpleTooltip::Acquire();
    const QString text = QString::asprintf("%d", m_value);
    // Width is estimated at 6 pixels per character rather than measured.
    const int w = 6 * int(text.size());
    const QRect thumb = GetPartRect(PartThumb);
    const int right = thumb.left() + thumb.width();
    const int bottom = thumb.top() + thumb.height();
    // Vertical: left of the thumb, about level with its centre. Horizontal: centred under the
    // thumb, 10 pixels below it. Example: thumb from x 70, width 20, text "50" (w 12) gives x = 70
    // + (−2) / 2 = 69.
    const QPoint local = m_vertical
        ? QPoint(thumb.left() - w - 15, thumb.top() + (bottom - thumb.top()) / 2 - 11)
        : QPoint(thumb.left() + (right - w - thumb.left() - 10) / 2, bottom + 10);
    m_valueTip->ShowText(mapToGlobal(local), text);
}

void NySlider::HideValueTip()
{
    if (m_valueTip)
        m_valueTip->HideText();
}
