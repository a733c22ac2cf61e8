/*
 * Builds and paints the EQ graph's static grid. Rebuild turns the geometry's rows and columns into
 * a list of lines and into labels prepared as QStaticText. It runs on a new geometry, on
 * GeometryChanged, and on a font or language change. paintEvent only replays those cached lines
 * and texts. Label positions depend on the measured text width, so they are recomputed whenever
 * the font changes.
 */
#include "ui/widgets/NyEqGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Translation context shared by the dB and frequency labels.
constexpr const char* kContext = "NyEqGrid";

} // namespace

NyEqGrid::NyEqGrid(QWidget* parent)
    : QWidget(parent)
    , m_linePen(QColor(0xc8, 0xd0, 0xda), 1.0)
    , m_textPen(QColor(0x4a, 0x53, 0x60))
{
    // The grid is only a backdrop; mouse events pass through to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Small enough for "-24dB" to fit the default left margin.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
}

void NyEqGrid::SetEqGeometry(const EqGeometry* geometry)
{
    m_geometry = geometry;
    GeometryChanged();
}

void NyEqGrid::GeometryChanged()
{
    Rebuild();
    update();
}

void NyEqGrid::SetColorBorder(const QColor& color)
{
    m_linePen.setColor(color);
    update();
}

void NyEqGrid::SetColorText(const QColor& color)
{
    m_textPen.setColor(color);
    update();
}

void NyEqGrid::changeEvent(QEvent* event)
{
    // A font change alters the label widths and a language change alters their text; both need a
    // Rebuild before the base handler runs.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange)
        GeometryChanged();
    QWidget::changeEvent(event);
}

void NyEqGrid::AddLabel(const QString& text, QPointF topLeft)
{
    Label label {text, QStaticText(text), topLeft};
    label.prepared.setTextFormat(Qt::PlainText);
    label.prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    // The text is laid out once with the current font, so its size() is exact for placing the
    // label; a later font change needs a Rebuild.
    label.prepared.prepare(QTransform(), font());
    m_labels.push_back(std::move(label));
}

void NyEqGrid::Rebuild()
{
    m_lines.clear();
    m_labels.clear();
    // Both lists are cleared first, so a null or invalid geometry leaves nothing to paint.
    if (!m_geometry || !m_geometry->IsValid())
        return;
    const EqGeometry& g = *m_geometry;
    const EqRect& client = g.Client();
    // Exactly one line per row and one per column, so the vector never grows while it is filled.
    m_lines.reserve(static_cast<size_t>(g.GridRowCount() + g.GridColumnCount()));

    for (int k = 0; k < g.GridRowCount(); ++k) {
        const EqGridRow row = g.GridRow(k);
        m_lines.emplace_back(g.PlotLeft(), row.y, g.PlotRight(), row.y);
        if (!row.labelled)
            continue;
        // "%ddB", right-aligned at the top of the label rectangle.
        const QString text = QCoreApplication::translate(kContext, "%1dB").arg(row.dB);
        AddLabel(text, QPointF());
        Label& label = m_labels.back();
        // Right-aligned, but never past the graph's left edge.
        const double left = row.labelRect.right - label.prepared.size().width();
        // The text's right edge meets labelRect.right. A text wider than that space would start
        // left of the graph, so left is clamped to client.left: with labelRect.right 30 and width
        // 40, left would be -10 and becomes client.left.
        label.topLeft = QPointF(std::max(left, static_cast<double>(client.left)), row.labelRect.top);
    }
    for (int k = 0; k < g.GridColumnCount(); ++k) {
        const EqGridColumn column = g.GridColumn(k);
        // Frequency lines run from the plot top down to client.bottom minus EffBottom.
        m_lines.emplace_back(column.x, g.PlotTop(), column.x, client.bottom - g.EffBottom());
        if (!column.label)
            continue;
        // column.label is an untranslated source string; it is translated here at each Rebuild, so
        // a language change picks up the new text.
        AddLabel(QCoreApplication::translate(kContext, column.label), QPointF());
        Label& label = m_labels.back();
        // Where the geometry puts it, but never past the graph's right edge ("20kHz" on a narrow graph).
        const double right = static_cast<double>(client.right) - label.prepared.size().width();
        label.topLeft
            = QPointF(std::min(static_cast<double>(column.labelTopLeft.x), right), column.labelTopLeft.y);
    }
}

void NyEqGrid::paintEvent(QPaintEvent*)
{
    // An empty line list means the last Rebuild had no valid geometry, so nothing, not even
    // labels, is drawn.
    if (m_lines.empty())
        return;
    // Axis-parallel lines one pixel wide sit on whole pixels: without antialiasing they are exactly
    // as sharp, and much cheaper.
    QPainter p(this);
    p.setPen(m_linePen);
    p.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(m_textPen);
    for (const Label& label : m_labels)
        p.drawStaticText(label.topLeft, label.prepared);
}
