/*
 * Draws a gradient disc with an optional skin and text, turns left-button drags into
 * EventThumbMoving proposals, and keeps its place as fractions of the parent rectangle. The disc
 * and the laid-out text are only marked stale by setters and resizes; paintEvent rebuilds them at
 * the paint target's pixel ratio. An event filter on the parent reapplies the fractions on each
 * parent resize. Pulsing registers with the shared timeline and grows and shrinks the geometry by
 * one pixel on each side over kPulseFrames ticks.
 */
#include "ui/widgets/SMoveThumb.h"

#include "ui/widgets/SkinImage.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

SMoveThumb::SMoveThumb(QWidget* parent)
    : QWidget(parent)
{
    WidgetAccessibility::Install();
    setAttribute(Qt::WA_NoSystemBackground);
    m_staticText.setTextFormat(Qt::PlainText);
    m_textPen = QPen(palette().color(QPalette::WindowText));
    resize(m_layoutSize);
    // Only the parent given here is watched for resizes.
    if (parent)
        parent->installEventFilter(this);
    RebuildDisc();
}

SMoveThumb::~SMoveThumb()
{
    if (AnimationTimeline* timeline = AnimationTimeline::Existing())
        timeline->Unregister(this);
}

QSize SMoveThumb::sizeHint() const
{
    return m_layoutSize;
}

void SMoveThumb::SetLayoutSize(const QSize& size)
{
    m_layoutSize = size;
    resize(size);
}

void SMoveThumb::SetCenterColor(const QColor& color)
{
    m_centerColor = color;
    RebuildDisc();
    update();
}

QColor SMoveThumb::GetSurroundColor() const
{
    // Each channel wraps past 255, so a centre of (200, 200, 200) gives (1, 1, 1). Alpha is
    // copied, so the default centre, whose alpha is 0, draws a transparent disc.
    return QColor((m_centerColor.red() + 57) % 256, (m_centerColor.green() + 57) % 256,
        (m_centerColor.blue() + 57) % 256, m_centerColor.alpha());
}

void SMoveThumb::SetText(const QString& text)
{
    m_text = text;
    PrepareText();
    update();
}

void SMoveThumb::SetAlignment(Qt::Alignment align)
{
    m_align = align;
    update();
}

void SMoveThumb::SetSkin(const QString& name)
{
    m_skin = name.isEmpty() ? nullptr : SkinImage::Get(name);
    update();
}

QString SMoveThumb::GetSkin() const
{
    return m_skin ? m_skin->Name() : QString();
}

void SMoveThumb::PrepareText()
{
    m_textPrepared = false; // laid out at the next paint
}

void SMoveThumb::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        m_textPen = QPen(palette().color(QPalette::WindowText));
    else if (event->type() == QEvent::FontChange)
        PrepareText();
    else if (event->type() == QEvent::EnabledChange && !isEnabled())
        EndDrag();
    QWidget::changeEvent(event);
}

void SMoveThumb::hideEvent(QHideEvent* event)
{
    EndDrag();
    QWidget::hideEvent(event);
}

void SMoveThumb::CenterAt(int x, int y)
{
    // Integer halves: at a width of 18, the left edge lands 9 to the left of x.
    const int left = x - width() / 2;
    const int top = y - height() / 2;
    move(left, top);
    // The fractions are stored only once a non-empty parent rectangle is known. For example,
    // parent (0, 0, 400, 200) and CenterAt(100, 50) on an 18x18 thumb give left 91 and xFloat
    // 0.2275.
    if (m_parentRect.width() > 0)
        m_xFloat = float(left - m_parentRect.left()) / float(m_parentRect.width());
    if (m_parentRect.height() > 0)
        m_yFloat = float(top - m_parentRect.top()) / float(m_parentRect.height());
    QAccessibleEvent event(this, QAccessible::LocationChanged);
    QAccessible::updateAccessibility(&event);
}

void SMoveThumb::UpdateFloatPosition(const QRect& parentRect)
{
    m_parentRect = parentRect;
    // Adding 0.5 rounds non-negative products, so 400 * 0.2275 gives left 91 again. The size comes
    // from m_layoutSize, so a relayout drops any growth from a pulse.
    const int left = parentRect.left() + int(float(parentRect.width()) * m_xFloat + 0.5f);
    const int top = parentRect.top() + int(float(parentRect.height()) * m_yFloat + 0.5f);
    setGeometry(left, top, m_layoutSize.width(), m_layoutSize.height());
}

bool SMoveThumb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        UpdateFloatPosition(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void SMoveThumb::RebuildDisc()
{
    m_disc = QPixmap(); // drawn at the next paint
}

void SMoveThumb::RebuildDisc(qreal dpr)
{
    const QSize s = size();
    if (s.isEmpty()) {
        m_disc = QPixmap();
        return;
    }
    // The pixmap is sized in device pixels, for example 36x36 for 18x18 at ratio 2, while drawing
    // uses logical coordinates.
    QPixmap disc((QSizeF(s) * dpr).toSize());
    disc.setDevicePixelRatio(dpr);
    disc.fill(Qt::transparent);
    QPainter p(&disc);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(s));
    // The gradient follows the ellipse: centre colour in the middle, surround on the edge.
    QRadialGradient gradient(QPointF(0.5, 0.5), 0.5);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0.0, m_centerColor);
    gradient.setColorAt(1.0, GetSurroundColor());
    QPainterPath path;
    // The half-pixel inset keeps the one-pixel outline inside the pixmap.
    path.addEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    p.fillPath(path, gradient);
    p.setPen(QPen(m_centerColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    m_disc = disc;
}

void SMoveThumb::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every size change marks the disc stale, including each resize made by a pulse step.
    RebuildDisc();
}

void SMoveThumb::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The disc is drawn for the pixel ratio of what it is painted on.
    const qreal dpr = PaintTargetPixelRatio(p);
    // The disc is rebuilt when it is stale or was drawn for another pixel ratio.
    if (m_disc.isNull() || !qFuzzyCompare(m_disc.devicePixelRatio(), dpr))
        RebuildDisc(dpr);
    p.drawPixmap(0, 0, m_disc);
    if (m_skin)
        m_skin->Draw(p, rect(), 0);
    if (!m_text.isEmpty()) {
        if (!m_textPrepared) {
            m_staticText.setText(m_text);
            m_staticText.prepare(QTransform(), font());
            m_textPrepared = true;
        }
        const QSizeF ts = m_staticText.size();
        qreal x = (width() - ts.width()) / 2.0;
        qreal y = (height() - ts.height()) / 2.0;
        // Each axis follows its own flag and is centred otherwise. For example, text 10 wide on an
        // 18-wide thumb starts at x 4.
        if (m_align & Qt::AlignLeft)
            x = 0;
        else if (m_align & Qt::AlignRight)
            x = width() - ts.width();
        if (m_align & Qt::AlignTop)
            y = 0;
        else if (m_align & Qt::AlignBottom)
            y = height() - ts.height();
        p.setPen(m_textPen);
        p.drawStaticText(QPointF(x, y), m_staticText);
    }
}

void SMoveThumb::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A repeated press neither restarts the drag nor sends a second begin signal.
    if (m_dragging)
        return;
    m_dragging = true;
    // The offset of the press from the top-left corner, in parent coordinates, keeps the thumb
    // from jumping to put its corner under the mouse.
    m_dragOffset = mapToParent(event->position().toPoint()) - pos();
    setCursor(Qt::SizeAllCursor);
    // Raising it puts the thumb above its siblings, so it is drawn over them while dragged.
    raise();
    emit EventGestureBegin();
}

void SMoveThumb::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const QPoint mouse = mapToParent(event->position().toPoint());
    // A locked axis proposes the current coordinate; for example, with canYMove false, top stays
    // y().
    const int left = m_canXMove ? mouse.x() - m_dragOffset.x() : x();
    const int top = m_canYMove ? mouse.y() - m_dragOffset.y() : y();
    emit EventThumbMoving(m_index, left, top, x(), y());
}

void SMoveThumb::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void SMoveThumb::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    unsetCursor();
    emit EventGestureEnd();
}

void SMoveThumb::StartPulse()
{
    if (m_pulsing)
        return;
    AnimationTimeline::Instance().Register(this);
    m_pulseCount = kPulseFrames;
    m_pulsing = true;
    emit PulsingChanged(true);
}

void SMoveThumb::StopPulse()
{
    AnimationTimeline::Instance().Unregister(this);
    // Leave the thumb at its normal size if it stopped in the larger half of the beat.
    if (m_pulsing && m_pulseCount < kPulseFrames / 2)
        setGeometry(geometry().adjusted(1, 1, -1, -1));
    update();
    if (parentWidget())
        parentWidget()->update();
    const bool was = m_pulsing;
    m_pulsing = false;
    if (was)
        emit PulsingChanged(false);
}

void SMoveThumb::OnNextFrame()
{
    // While dragging, ticks are skipped, so the count pauses and the size stays as it is.
    if (m_dragging)
        return;
    if (m_pulseCount == 0) {
        setGeometry(geometry().adjusted(1, 1, -1, -1));
        m_pulseCount = kPulseFrames;
    } else if (m_pulseCount == kPulseFrames / 2) {
        setGeometry(geometry().adjusted(-1, -1, 1, 1));
    }
    if (parentWidget())
        parentWidget()->update(geometry().adjusted(-2, -2, 2, 2));
    update();
    --m_pulseCount;
}
