/*
 * Draws scroll bars of either orientation from two skin images, handing the vertical or horizontal
 * one to the base class's matching drawing and thickness helpers.
 */
#include "ui/widgets/SSkinNewScrollbar.h"

#include "ui/widgets/SkinImage.h"

// SkinImage::Get gives nullptr for an unknown name, so either member may be null, and it is passed
// on to the helpers unchanged.
SSkinNewScrollbar::SSkinNewScrollbar(const QString& srcVert, const QString& srcHorz)
    : m_vert(SkinImage::Get(srcVert))
    , m_horz(SkinImage::Get(srcHorz))
{ }

void SSkinNewScrollbar::Draw(
    QPainter& painter, Qt::Orientation orientation, Part part, const QRect& target, int state) const
{
    if (orientation == Qt::Vertical)
        DrawVerticalImage(m_vert, painter, part, target, state);
    else
        DrawHorizontalImage(m_horz, painter, part, target, state);
}

int SSkinNewScrollbar::Thickness(Qt::Orientation orientation) const
{
    return orientation == Qt::Vertical ? VerticalImageThickness(m_vert) : HorizontalImageThickness(m_horz);
}
