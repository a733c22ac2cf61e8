#pragma once

#include "ui/widgets/SkinScrollbar.h"

#include <QString>

// Draws both orientations from two images: "srcVert" laid out like SSkinVScrollbar's and
// "srcHorz" like NYSkinHScrollbar's.
class SSkinNewScrollbar : public SkinScrollbar
{
public:
    SSkinNewScrollbar(const QString& srcVert = QStringLiteral("skin_vscrollbar"),
        const QString& srcHorz = QStringLiteral("skin_hscrollbar"));
    bool Handles(Qt::Orientation) const override { return true; }
    void Draw(QPainter& painter, Qt::Orientation orientation, Part part, const QRect& target,
        int state) const override;
    int Thickness(Qt::Orientation orientation) const override;

private:
    const SkinImage* m_vert;
    const SkinImage* m_horz;
};
