/*
 * Looks the skin up once at construction and serves only horizontal bars: vertical drawing does
 * nothing and the vertical thickness is 0.
 */
#include "ui/widgets/NYSkinHScrollbar.h"

#include "ui/widgets/SkinImage.h"

NYSkinHScrollbar::NYSkinHScrollbar(const QString& skin)
    : m_skin(SkinImage::Get(skin))
{ }

void NYSkinHScrollbar::Draw(
    QPainter& painter, Qt::Orientation orientation, Part part, const QRect& target, int state) const
{
    if (orientation == Qt::Horizontal)
        DrawHorizontalImage(m_skin, painter, part, target, state);
}

int NYSkinHScrollbar::Thickness(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? HorizontalImageThickness(m_skin) : 0;
}
