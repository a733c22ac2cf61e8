#pragma once

#include "model/EqGeometry.h"

#include <QPoint>
#include <QRect>

// Where the EQ graph's curves are drawn: the plot, with room above and below for a two-pixel line
// on its top or bottom edge. A curve that leaves the plot (a steep filter) ends at its edge instead
// of running through the frequency labels.
inline QRect EqPlotClip(const EqGeometry& g)
{
    constexpr int kSlack = 2;
    return QRect(QPoint(g.PlotLeft(), g.PlotTop() - kSlack), QPoint(g.PlotRight(), g.PlotBottom() + kSlack));
}
