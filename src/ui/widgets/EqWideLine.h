#pragma once

#include <QPointF>

#include <vector>

class QPainter;

// Draws an antialiased polyline of a given width as parallel one-pixel lines half a pixel apart,
// each offset along the curve's normal (three for a width of 2: −0.5, 0, +0.5). Qt's one-pixel
// (cosmetic) stroker is over ten times faster than stroking and rasterising a wide outline, and
// unlike the wide stroker it needs no heap memory. The painter's pen must be cosmetic and one pixel
// wide; its colour is used, with the alpha from LineAlpha for a translucent colour. The buffers are
// made once, for up to maxPoints.
class EqWideLine
{
public:
    explicit EqWideLine(int maxPoints);

    // `width` up to 1 draws one line; points beyond maxPoints are not drawn.
    void Draw(QPainter& painter, const QPointF* points, int count, double width);

    // How many lines a width takes.
    static int LineCount(double width);
    // The alpha (0 … 1) each line gets so that where all of them cover a pixel it shows `alpha`.
    static double LineAlpha(double alpha, double width);

private:
    std::vector<QPointF> m_normals;
    std::vector<QPointF> m_shifted;
};
