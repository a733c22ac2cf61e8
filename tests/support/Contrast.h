#pragma once
// WCAG 2 relative luminance and contrast ratio of rendered colours, for the tests that measure
// texts and indicators from pixels.

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace contrast {

inline double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double RelativeLuminance(QRgb colour)
{
    return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) + 0.0722 * Linear(qBlue(colour));
}

// 1 … 21; 4.5 is the least for a text, 3 for an indicator.
inline double ContrastRatio(QRgb a, QRgb b)
{
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The share of a shape's outline that shows: `drawn` holds the shape, `behind` the same place
// without it. The outline is the shape's pixels (those that differ) inside `area` next to a pixel
// the shape does not cover; an outline pixel shows when it, or a shape pixel up to two pixels
// from it, reaches `least` against what lies behind it: the eye takes an anti-aliased or shaded
// edge together with the face just inside it.
inline double OutlineShare(const QImage& drawn, const QImage& behind, const QRect& area, double least)
{
    const auto changed = [&](int x, int y) {
        return drawn.rect().contains(x, y) && drawn.pixel(x, y) != behind.pixel(x, y);
    };
    const auto strong = [&](int x, int y) {
        return changed(x, y) && ContrastRatio(drawn.pixel(x, y), behind.pixel(x, y)) >= least;
    };
    int outline = 0;
    int shown = 0;
    const QRect within = area & drawn.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (!changed(x, y)
                || (changed(x - 1, y) && changed(x + 1, y) && changed(x, y - 1) && changed(x, y + 1)))
                continue;
            ++outline;
            bool reaches = false;
            for (int dy = -2; dy <= 2 && !reaches; ++dy) {
                for (int dx = -2; dx <= 2 && !reaches; ++dx)
                    reaches = strong(x + dx, y + dy);
            }
            shown += reaches ? 1 : 0;
        }
    }
    return outline == 0 ? 0.0 : double(shown) / outline;
}

} // namespace contrast
