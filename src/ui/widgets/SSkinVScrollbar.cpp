/*
 * Draws vertical scroll bars from a single skin image; horizontal requests draw nothing and report
 * a thickness of zero.
 */
#include "ui/widgets/SSkinVScrollbar.h"

#include "ui/widgets/SkinImage.h"

// m_skin is null when the name is not a known skin.
SSkinVScrollbar::SSkinVScrollbar(const QString& skin)
    : m_skin(SkinImage::Get(skin))
{ }

void SSkinVScrollbar::Draw(
    QPainter& painter, Qt::Orientation orientation, Part part, const QRect& target, int state) const
{
    if (orientation == Qt::Vertical)
        DrawVerticalImage(m_skin, painter, part, target, state);
}

int SSkinVScrollbar::Thickness(Qt::Orientation orientation) const
{
    return orientation == Qt::Vertical ? VerticalImageThickness(m_skin) : 0;
}
