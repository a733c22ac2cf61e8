#pragma once
// WCAG 2 relative luminance and contrast ratio of rendered colours, for the tests that measure
// texts and indicators from pixels.

#include <QColor>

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

} // namespace contrast
