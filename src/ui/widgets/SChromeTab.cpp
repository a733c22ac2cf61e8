/*
 * Draws one tab, or the control's new-tab button, and turns mouse input on it into calls to the
 * owning SChromeTabCtrl. UpdateTextLayout caches the font, pen, elided text and close-button place
 * whenever the text, checked state, size, font or close button changes, so paintEvent only draws.
 * A slide is driven from outside: SlideTo records the from and to rectangles and a start time, and
 * the control then calls AnimationFrame with its clock until the duration has passed. A press sets
 * m_pressed, and only then do moves reach OnTabDrag and a release reach OnTabClicked.
 */
#include "ui/widgets/SChromeTab.h"

#include "ui/widgets/ImageButton.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SkinImage.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QMouseEvent>
#include <QPainter>

SChromeTab::SChromeTab(SChromeTabCtrl* ctrl, bool newButton)
    : QWidget(ctrl)
    , m_ctrl(ctrl)
    , m_isNewButton(newButton)
{
    WidgetAccessibility::Install();
    setAttribute(Qt::WA_Hover);
    m_skin = SkinImage::Get(
        newButton ? QStringLiteral("skin_tab_new_png") : QStringLiteral("skin_chrometab_png"));
    m_staticText.setTextFormat(Qt::PlainText);
    m_staticText.setPerformanceHint(QStaticText::AggressiveCaching);
}

QSize SChromeTab::sizeHint() const
{
    if (m_isNewButton)
        return m_skin ? m_skin->Size() + QSize(8, 8) : QSize(24, 24);
    // Tabs take their width from the control's desired size and a fixed height of 30; 97 is used
    // when there is no control.
    return QSize(m_ctrl ? m_ctrl->GetTabDesiredSize() : 97, 30);
}

void SChromeTab::SetText(const QString& text)
{
    m_text = text;
    UpdateTextLayout();
    update();
}

void SChromeTab::SetChecked(bool checked)
{
    // Returning early skips the relayout and repaint when the state does not change.
    if (m_checked == checked)
        return;
    m_checked = checked;
    UpdateTextLayout();
    update();
}

void SChromeTab::SetCloseButton(ImageButton* button)
{
    m_closeButton = button;
    UpdateTextLayout();
}

void SChromeTab::UpdateTextLayout()
{
    m_textFont = font();
    m_textFont.setBold(m_checked);
    m_textPen = QPen(m_checked ? QColor(0xff, 0xff, 0xff) : QColor(0xc4, 0xc9, 0xd0));
    // Room left for text is the width less 12 px of padding and less the close button plus a 6 px
    // gap; for example a width of 97 with a 16 px button leaves 97 - 12 - 22 = 63 px.
    const int reserve = m_closeButton ? m_closeButton->sizeHint().width() + 6 : 0;
    const int room = qMax(0, width() - 12 - reserve);
    m_staticText.setText(QFontMetrics(m_textFont).elidedText(m_text, Qt::ElideRight, room));
    // Prepares the glyph layout once here so each paint reuses it.
    m_staticText.prepare(QTransform(), m_textFont);
    if (m_closeButton) {
        const QSize s = m_closeButton->sizeHint();
        // The close button sits 6 px from the right edge and is centred vertically.
        m_closeButton->setGeometry(
            width() - s.width() - 6, (height() - s.height()) / 2, s.width(), s.height());
    }
}

void SChromeTab::SlideTo(const QRect& to, qint64 now)
{
    // A call while a slide is running restarts it from the current, partly moved rectangle.
    if (to == geometry() && !IsSliding())
        return;
    m_from = geometry();
    m_to = to;
    m_start = now;
    m_duration = kSlideMs;
}

void SChromeTab::AnimationFrame(qint64 now)
{
    if (!IsSliding())
        return;
    const qint64 elapsed = now - m_start;
    if (elapsed >= m_duration) {
        setGeometry(m_to);
        m_duration = 0;
        return;
    }
    // Progress in whole percent: elapsed is below the duration here, so p runs 0..99; for example
    // 50 ms of 200 gives p = 25, and a left edge moving from 0 to 100 is placed at 25.
    const int p = int(qMax<qint64>(0, elapsed) * 100 / m_duration);
    const auto step = [p](int from, int to) { return from + p * (to - from) / 100; };
    // Edges as left/top and exclusive right/bottom.
    const int left = step(m_from.left(), m_to.left());
    const int top = step(m_from.top(), m_to.top());
    const int right = step(m_from.left() + m_from.width(), m_to.left() + m_to.width());
    const int bottom = step(m_from.top() + m_from.height(), m_to.top() + m_to.height());
    setGeometry(left, top, right - left, bottom - top);
}

void SChromeTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool hover = underMouse();
    if (m_isNewButton) {
        if (m_skin) {
            const QSize s = m_skin->Size();
            const QRect r(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
            // Skin state index 2 when pressed, 1 when hovered, else 0.
            m_skin->Draw(p, r, m_pressed ? 2 : hover ? 1 : 0);
        }
        return;
    }
    if (m_skin)
        m_skin->Draw(p, rect(), m_checked ? 3 : m_pressed ? 2 : hover ? 1 : 0);
    const QSizeF ts = m_staticText.size();
    const int reserve = m_closeButton ? m_closeButton->width() + 6 : 0;
    // Text is centred in the area left of the close button; this uses the button's real width
    // rather than its size hint.
    const QPointF at((width() - reserve - ts.width()) / 2.0, (height() - ts.height()) / 2.0);
    p.setFont(m_textFont);
    p.setPen(m_textPen);
    p.drawStaticText(at, m_staticText);
}

void SChromeTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateTextLayout();
}

void SChromeTab::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        UpdateTextLayout();
    QWidget::changeEvent(event);
}

void SChromeTab::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    // Raising keeps the dragged tab above its neighbours, and stopping its slide keeps later
    // frames from overwriting the drag's moves.
    raise();
    StopSliding();
    // Parent coordinates are stored because the tab itself moves under the mouse, which would
    // shift any local position.
    m_dragPoint = mapToParent(event->position().toPoint());
    m_moved = false;
    update();
}

void SChromeTab::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed)
        return;
    m_ctrl->OnTabDrag(this, mapToParent(event->position().toPoint()));
}

void SChromeTab::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    update();
    // A click counts only when the release falls inside the tab; after a drag, Relayout snaps the
    // tabs into their slots.
    if (rect().contains(event->position().toPoint()))
        m_ctrl->OnTabClicked(this);
    if (m_moved)
        m_ctrl->Relayout();
}

void SChromeTab::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The new-tab button never emits the double-click signal.
    if (event->button() == Qt::LeftButton && !m_isNewButton)
        emit EventChromeTabDbClick(m_creationIndex, m_position);
    QWidget::mouseDoubleClickEvent(event);
}
