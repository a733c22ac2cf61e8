#include "ui/widgets/NyEqCurve.h"

#include "model/EqCurveModel.h"
#include "model/EqGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSumWidth = 2.0;
// Rows filled by one polygon: below the 96 spans from which Qt fills on its thread pool.
constexpr int kBandRows = 32;

QColor Opaque(QColor color)
{
    color.setAlpha(255);
    return color;
}

QPen ThinPen(const QColor& color)
{
    QPen pen(color, 1.0);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

NyEqCurve::NyEqCurve(QWidget* parent)
    : QWidget(parent)
    , m_sum(kEqPoints)
    , m_sum2(kEqPoints)
    , m_selected(kEqPoints + 2)
    , m_band(kEqPoints + 2)
    , m_wideLine(kEqPoints)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    UpdatePens();
}

void NyEqCurve::SetEqGeometry(const EqGeometry* geometry)
{
    m_geometry = geometry;
    update();
}

void NyEqCurve::SetModel(const EqCurveModel* model)
{
    m_model = model;
    update();
}

void NyEqCurve::SetLineWidth(int width)
{
    m_lineWidth = std::max(0, width);
    UpdatePens();
}

void NyEqCurve::SetColorLine(const QColor& color)
{
    m_colorLine = color;
    UpdatePens();
}

void NyEqCurve::SetColorCurrLine(const QColor& color)
{
    m_colorCurrLine = color;
    UpdatePens();
}

// Pens and brushes are made here, never while painting: making one allocates.
void NyEqCurve::UpdatePens()
{
    m_sumPen = ThinPen(Opaque(m_colorLine));
    m_sum2Pen = ThinPen(SecondSumColor());
    // The outline's lines overlap: each gets the alpha that makes them show colorCurrLine's together.
    QColor outline = m_colorCurrLine;
    outline.setAlphaF(static_cast<float>(EqWideLine::LineAlpha(m_colorCurrLine.alphaF(), m_lineWidth)));
    m_currPen = ThinPen(outline);
    m_currBrush = QBrush(m_colorCurrLine);
    update();
}

void NyEqCurve::FillSum(std::vector<QPointF>& points, const double* values)
{
    const EqGeometry& g = *m_geometry;
    const double y0 = g.ZeroDbY();
    for (int i = 0; i < kEqPoints; ++i)
        points[static_cast<size_t>(i)] = QPointF(g.PointX(i), values ? g.CurveY(values[i]) : y0);
}

bool NyEqCurve::FillSelected()
{
    if (!m_model)
        return false;
    const int slot = m_model->Selected();
    const std::span<const double> response = m_model->Response(slot);
    if (slot < 0 || response.size() < static_cast<size_t>(kEqPoints))
        return false;
    const EqGeometry& g = *m_geometry;
    const double plotBottom = g.PlotBottom();
    // A filter's area hangs from the bottom of the plot, a band's from the 0 dB line.
    const double baseline = slot >= m_model->Count()
        ? plotBottom
        : g.Settings().dbMax * g.PxPerDb() + g.Settings().tdist + g.Client().top;
    for (int i = 0; i < kEqPoints; ++i)
        m_selected[static_cast<size_t>(i) + 1]
            = QPointF(g.PointX(i), std::min(g.CurveY(response[static_cast<size_t>(i)]), plotBottom));
    m_selected.front() = QPointF(g.PointX(0), baseline);
    m_selected.back() = QPointF(g.PointX(kEqPoints - 1), baseline);
    return true;
}

void NyEqCurve::FillArea(QPainter& painter)
{
    painter.setPen(m_noPen);
    painter.setBrush(m_currBrush);
    double top = m_selected.front().y();
    double bottom = top;
    for (const QPointF& point : m_selected) {
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    // The area between the curve and the baseline, within rows [y0, y1): every y clamped to them.
    // Bands meet on whole rows, so no pixel is filled twice.
    for (double y0 = std::floor(top); y0 < bottom; y0 += kBandRows) {
        const double y1 = y0 + kBandRows;
        for (size_t i = 0; i < m_selected.size(); ++i)
            m_band[i] = QPointF(m_selected[i].x(), std::clamp(m_selected[i].y(), y0, y1));
        painter.drawPolygon(m_band.data(), static_cast<int>(m_band.size()));
    }
    painter.setBrush(m_noBrush);
}

void NyEqCurve::paintEvent(QPaintEvent*)
{
    if (!m_geometry || !m_geometry->IsValid())
        return;
    QPainter p(this);
    // The layer covers the plot (EqPlotClip): its own edges clip the curves. Points are in the
    // graph's coordinates.
    if (parentWidget())
        p.translate(-pos());

    if (FillSelected()) {
        FillArea(p);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_lineWidth > 0) {
            p.setPen(m_currPen);
            m_wideLine.Draw(p, m_selected.data() + 1, kEqPoints, m_lineWidth);
        }
    }
    p.setRenderHint(QPainter::Antialiasing);

    const std::span<const double> total = m_model ? m_model->Total() : std::span<const double>();
    FillSum(m_sum, total.size() >= static_cast<size_t>(kEqPoints) ? total.data() : nullptr);
    p.setPen(m_sumPen);
    m_wideLine.Draw(p, m_sum.data(), kEqPoints, kSumWidth);

    if (m_model && m_model->HasSecondFilter() && m_model->Total2().size() >= static_cast<size_t>(kEqPoints)) {
        FillSum(m_sum2, m_model->Total2().data());
        p.setPen(m_sum2Pen);
        m_wideLine.Draw(p, m_sum2.data(), kEqPoints, kSumWidth);
    }
}
