#include "ui/widgets/EqWideLine.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

EqWideLine::EqWideLine(int maxPoints)
    : m_normals(static_cast<size_t>(std::max(maxPoints, 0)))
    , m_shifted(static_cast<size_t>(std::max(maxPoints, 0)))
{ }

int EqWideLine::LineCount(double width)
{
    // Half a pixel apart from edge to edge: a line in the middle of every pixel row the width covers.
    return width > 1.0 ? 1 + static_cast<int>(std::ceil(2.0 * (width - 1.0) - 1e-9)) : 1;
}

double EqWideLine::LineAlpha(double alpha, double width)
{
    // n layers of a each cover 1 − (1 − a)^n.
    return 1.0 - std::pow(1.0 - std::clamp(alpha, 0.0, 1.0), 1.0 / LineCount(width));
}

void EqWideLine::Draw(QPainter& painter, const QPointF* points, int count, double width)
{
    count = std::min(count, static_cast<int>(m_normals.size()));
    if (count < 2)
        return;
    const int lines = LineCount(width);
    if (lines == 1) {
        painter.drawPolyline(points, count);
        return;
    }
    // The unit normal at each point, from its neighbours; a point on top of its neighbours keeps
    // the normal before it (straight down at the start).
    QPointF previous(0.0, 1.0);
    for (int i = 0; i < count; ++i) {
        const QPointF tangent = points[std::min(i + 1, count - 1)] - points[std::max(i - 1, 0)];
        const double length = std::hypot(tangent.x(), tangent.y());
        if (length > 1e-9)
            previous = QPointF(-tangent.y() / length, tangent.x() / length);
        m_normals[static_cast<size_t>(i)] = previous;
    }
    // Spread evenly over the width less the pixel a line covers itself, centred on the curve.
    const double span = width - 1.0;
    for (int k = 0; k < lines; ++k) {
        const double offset = -span / 2.0 + span * k / (lines - 1);
        for (int i = 0; i < count; ++i)
            m_shifted[static_cast<size_t>(i)] = points[i] + m_normals[static_cast<size_t>(i)] * offset;
        painter.drawPolyline(m_shifted.data(), count);
    }
}
