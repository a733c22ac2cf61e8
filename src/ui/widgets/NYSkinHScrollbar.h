#pragma once

#include "ui/widgets/SkinScrollbar.h"

#include <QString>

// Draws horizontal scroll bars only: the image's height holds the state rows, its left half
// the thumb and its right half the rail. The main page scroller uses it.
class NYSkinHScrollbar : public SkinScrollbar
{
public:
    explicit NYSkinHScrollbar(const QString& skin = QStringLiteral("skin_hscrollbar"));
    bool Handles(Qt::Orientation orientation) const override { return orientation == Qt::Horizontal; }
    void Draw(QPainter& painter, Qt::Orientation orientation, Part part, const QRect& target,
        int state) const override;
    int Thickness(Qt::Orientation orientation) const override;

private:
    const SkinImage* m_skin;
};
