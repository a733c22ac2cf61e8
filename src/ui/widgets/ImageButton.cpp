/*
 * Draws the button entirely from its skin: state 2 while pressed, 1 under the mouse, 0 otherwise.
 * WA_Hover makes hover changes repaint. Without a skin the button paints nothing and asks for 16 x
 * 16.
 */
#include "ui/widgets/ImageButton.h"

#include "ui/widgets/SkinImage.h"

#include <QPainter>

ImageButton::ImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

ImageButton::ImageButton(const QString& skin, QWidget* parent)
    : ImageButton(parent)
{
    SetSkin(skin);
}

void ImageButton::SetSkin(const QString& name)
{
    m_skin = SkinImage::Get(name);
    updateGeometry();
    update();
}

QString ImageButton::GetSkin() const
{
    return m_skin ? m_skin->Name() : QString();
}

QSize ImageButton::sizeHint() const
{
    return m_skin ? m_skin->Size() : QSize(16, 16);
}

void ImageButton::paintEvent(QPaintEvent*)
{
    if (!m_skin)
        return;
    QPainter p(this);
    const int state = isDown() ? 2 : underMouse() ? 1 : 0;
    m_skin->Draw(p, rect(), state);
}
