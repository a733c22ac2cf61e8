/*
 * Draws a line edit over its own background fill and focus mark, and turns Up, Down, wheel notches
 * and Enter into EventEditValueChanging steps for its owner. Key presses reach QLineEdit first, so
 * the text is already edited when the step signal fires. Painting fills the background and focus
 * mark, then lets QLineEdit draw the text on top. Focus changes only repaint, so that the mark
 * appears or disappears.
 */
#include "ui/widgets/SEdit2.h"

#include "ui/widgets/SkinImage.h"
#include "ui/widgets/WidgetAccessibility.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

SEdit2::SEdit2(QWidget* parent)
    : QLineEdit(parent)
    , m_background(0x0f, 0x11, 0x14)
{
    WidgetAccessibility::Install();
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    // The edit draws its own background and focus indicator; the line edit only its text.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, QColor(0xe6, 0xe8, 0xeb));
    setPalette(pal);
    m_focusSkin = SkinImage::Get(QStringLiteral("skin_edit_focus_png"));
}

void SEdit2::SetFocusSkin(const QString& name)
{
    m_focusSkin = SkinImage::Get(name);
    update();
}

QString SEdit2::GetFocusSkin() const
{
    return m_focusSkin ? m_focusSkin->Name() : QString();
}

void SEdit2::SetBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void SEdit2::keyPressEvent(QKeyEvent* event)
{
    // The base handler runs first, so on Enter the line edit's own handling (returnPressed,
    // editingFinished) is done before the commit step is sent.
    QLineEdit::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_wantReturn)
            emit EventEditValueChanging(0);
        break;
    case Qt::Key_Up:
        // Accepting stops the key from going on to the parent widget, which would otherwise get it
        // whenever the line edit leaves it ignored.
        event->accept();
        emit EventEditValueChanging(+1);
        break;
    case Qt::Key_Down:
        event->accept();
        emit EventEditValueChanging(-1);
        break;
    default:
        break;
    }
}

void SEdit2::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // A wheel with only a horizontal delta steps by the sign of x. For example, (0, 120) gives +1
    // and (120, 0) gives +1, while a delta of 0 on both axes gives -1.
    const int d = delta.y() != 0 ? delta.y() : delta.x();
    emit EventEditValueChanging(d > 0 ? +1 : -1);
    // Keep the notch: the page behind must not scroll while a value is being stepped.
    event->accept();
}

void SEdit2::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base handler selects one word, and selectAll then widens the selection to the whole
    // text.
    QLineEdit::mouseDoubleClickEvent(event);
    selectAll();
}

void SEdit2::paintEvent(QPaintEvent* event)
{
    {
        // The painter lives in its own block, so it ends before QLineEdit::paintEvent opens a
        // painter on the same widget.
        QPainter p(this);
        // An alpha of 0 skips the fill, and the transparent Base colour then lets the parent show
        // through.
        if (m_background.alpha() > 0)
            p.fillRect(rect(), m_background);
        if (hasFocus()) {
            if (m_focusSkin) {
                m_focusSkin->Draw(p, rect(), 0);
            } else {
                p.setPen(QPen(QColor(0x7f, 0xd3, 0xff), 1, Qt::DotLine));
                // Shrinking the right and bottom edges by 1 keeps the one-pixel frame inside the
                // widget.
                p.drawRect(rect().adjusted(0, 0, -1, -1));
            }
        }
    }
    QLineEdit::paintEvent(event);
}

void SEdit2::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The repaint lets the focus skin or dotted frame appear; focusOutEvent repaints in the same
    // way to remove it.
    update();
}

void SEdit2::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    update();
}
