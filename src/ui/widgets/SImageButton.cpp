/*
 * Paints a button entirely from a skin, using state 2 while pressed, 1 while hovered and 0
 * otherwise, and asks for the skin's size.
 */
#include "ui/widgets/SImageButton.h"

#include "ui/widgets/SSkin.h"

#include <QPainter>

SImageButton::SImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // WA_Hover repaints the button as the mouse enters and leaves, so the hover state shows.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

SImageButton::SImageButton(const QString& skin, QWidget* parent)
    : SImageButton(parent)
{
    SetSkin(skin);
}

void SImageButton::SetSkin(const QString& name)
{
    m_skin = SSkin::Get(name);
    updateGeometry();
    update();
}

QString SImageButton::GetSkin() const
{
    return m_skin ? m_skin->Name() : QString();
}

QSize SImageButton::sizeHint() const
{
    // Without a skin, the button asks for 16 by 16 and paints nothing.
    return m_skin ? m_skin->Size() : QSize(16, 16);
}

void SImageButton::paintEvent(QPaintEvent*)
{
    if (!m_skin)
        return;
    QPainter p(this);
    const int state = isDown() ? 2 : underMouse() ? 1 : 0;
    m_skin->Draw(p, rect(), state);
}
