#pragma once

#include "ui/widgets/SkinScrollbar.h"

#include <QString>

// Draws vertical scroll bars only: the image's width holds the state columns, its top half
// the thumb and its bottom half the rail.
class SSkinVScrollbar : public SkinScrollbar
{
public:
    explicit SSkinVScrollbar(const QString& skin = QStringLiteral("skin_vscrollbar"));
    bool Handles(Qt::Orientation orientation) const override { return orientation == Qt::Vertical; }
    void Draw(QPainter& painter, Qt::Orientation orientation, Part part, const QRect& target,
        int state) const override;
    int Thickness(Qt::Orientation orientation) const override;

private:
    const SkinImage* m_skin;
};
