#pragma once

#include "model/EqFrequencyTable.h"
#include "ui/widgets/EqWideLine.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPointF>
#include <QWidget>

#include <vector>

class EqCurveModel;
class EqGeometry;

// The EQ graph's curves of the channel being edited: the selected slot's response as a filled area
// with its outline (colorCurrLine, outline width lineWidth), the summed response (colorLine, opaque,
// width 2) and, when the model has a second filter pair, its second sum. Without a model the sum is
// a flat line at 0 dB; while the geometry is invalid nothing is drawn. The point buffers are made
// once in the constructor and reused by every paint. On the graph it covers the plot (EqPlotClip),
// whose edges end the curves; it draws in the graph's coordinates.
//
// Speed: the lines are drawn as parallel antialiased one-pixel lines (EqWideLine), and the area is
// filled without antialiasing, its edge hidden under its outline: a wide antialiased stroke or fill
// of a 1024-point curve costs Qt several milliseconds and heap memory on every paint. The area is
// filled in bands of 32 rows, because Qt hands a translucent fill of more rows to its thread pool,
// which allocates on every paint.
class NyEqCurve : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int lineWidth READ GetLineWidth WRITE SetLineWidth)
    Q_PROPERTY(QColor colorLine READ GetColorLine WRITE SetColorLine)
    Q_PROPERTY(QColor colorCurrLine READ GetColorCurrLine WRITE SetColorCurrLine)
public:
    explicit NyEqCurve(QWidget* parent = nullptr);

    // Both must outlive their use here; null is allowed for either.
    void SetEqGeometry(const EqGeometry* geometry);
    void SetModel(const EqCurveModel* model);
    const EqCurveModel* Model() const { return m_model; }

    void SetLineWidth(int width);
    int GetLineWidth() const { return m_lineWidth; }
    void SetColorLine(const QColor& color);
    QColor GetColorLine() const { return m_colorLine; }
    void SetColorCurrLine(const QColor& color);
    QColor GetColorCurrLine() const { return m_colorCurrLine; }

    // The colour of the second sum.
    static QColor SecondSumColor() { return QColor(0xc5, 0xc5, 0x12, 0xc8); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdatePens();
    // Fills the sum buffer from `values` (flat at 0 dB when empty).
    void FillSum(std::vector<QPointF>& points, const double* values);
    // Fills the selected slot's polygon; returns false when nothing is selected.
    bool FillSelected();
    // Fills the selected slot's area band by band: the polygon with its y clamped to each band.
    void FillArea(QPainter& painter);

    const EqGeometry* m_geometry = nullptr;
    const EqCurveModel* m_model = nullptr;
    int m_lineWidth = 2;
    QColor m_colorLine = QColor(0, 255, 0);
    QColor m_colorCurrLine = QColor(0x3c, 0x3c, 0x3c, 0x32);
    std::vector<QPointF> m_sum; // kEqPoints
    std::vector<QPointF> m_sum2; // kEqPoints
    std::vector<QPointF> m_selected; // kEqPoints + 2: the baseline ends and the response between
    std::vector<QPointF> m_band; // the same, clamped to one band
    EqWideLine m_wideLine;
    QPen m_sumPen; // cosmetic, one pixel: EqWideLine makes the width
    QPen m_sum2Pen;
    QPen m_currPen;
    QBrush m_currBrush;
    QPen m_noPen = QPen(Qt::NoPen);
    QBrush m_noBrush = QBrush(Qt::NoBrush);
};
