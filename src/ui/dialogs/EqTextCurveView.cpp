/*
 * Paints two EQ curves on a white plot, with a log frequency axis from 20 Hz to 20 kHz and a dB
 * axis symmetric around zero. SetCurves copies the frequencies and both value arrays and picks the
 * dB range; SetLegend stores the two legend texts. Both only schedule a repaint, and paintEvent
 * draws the grid, the labels, the clipped curves and the legend from that stored state. Points
 * outside 20 Hz–20 kHz are kept, but they are never drawn and never count toward the range.
 */
#include "ui/dialogs/EqTextCurveView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinHz = 20.0;
constexpr double kMaxHz = 20000.0;
constexpr double kStepDb = 6.0;
constexpr double kMaxRangeDb = 48.0;
const QColor kFileColour(0xd9, 0x6a, 0x00);
const QColor kBoxColour(0x1d, 0x5f, 0xbf);

} // namespace

EqTextCurveView::EqTextCurveView(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rect itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EqTextCurveView::SetCurves(const EqFrequencyTable& table, std::span<const double, kEqPoints> file,
    std::span<const double, kEqPoints> box)
{
    double largest = 0.0;
    for (int i = 0; i < kEqPoints; ++i) {
        const auto at = static_cast<size_t>(i);
        m_hz[at] = table.FrequencyHz(i);
        m_file[at] = file[at];
        m_box[at] = box[at];
        // Only points inside the drawn band decide the range, so a peak outside the band cannot
        // stretch the axis.
        if (m_hz[at] >= kMinHz && m_hz[at] <= kMaxHz)
            largest = std::max({largest, std::abs(file[at]), std::abs(box[at])});
    }
    // The largest magnitude is rounded up to a multiple of 6 dB and held between 12 and 48. For
    // example, 7.5 gives ceil(1.25)*6=12, 13 gives 18, and 60 is held at 48; y() then flattens
    // larger values onto the plot edge.
    m_rangeDb = std::clamp(std::ceil(largest / kStepDb) * kStepDb, 2.0 * kStepDb, kMaxRangeDb);
    m_hasCurves = true;
    update();
}

void EqTextCurveView::SetLegend(const QString& file, const QString& box)
{
    m_fileLegend = file;
    m_boxLegend = box;
    update();
}

void EqTextCurveView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xff, 0xff, 0xff));
    const QFontMetrics fm = p.fontMetrics();
    // The left margin fits the widest label, "-48 dB", plus 8 px, so that the dB labels can be
    // right-aligned inside it.
    const int left = fm.horizontalAdvance(QStringLiteral("-48 dB")) + 8;
    const int bottom = fm.height() + 6;
    // Below the plot there is room for the frequency labels and for one more text line for the
    // legend; each side has a 10 px floor so a tiny widget still gets a valid rect.
    const QRectF plot(
        left, 8, std::max(10, width() - left - 10), std::max(10, height() - bottom - 8 - fm.height() - 6));
    const double logSpan = std::log10(kMaxHz / kMinHz);
    // Frequency is mapped by log10: 20 Hz lands on the left edge, 20 kHz on the right edge, and
    // about 632 Hz (log ratio 1.5 of 3) in the middle.
    auto x = [&](double hz) { return plot.left() + plot.width() * std::log10(hz / kMinHz) / logSpan; };
    auto y = [&](double db) {
        const double clamped = std::clamp(db, -m_rangeDb, m_rangeDb);
        // 0 dB lies on the plot's vertical centre, +range at the top and -range at the bottom.
        return plot.center().y() - plot.height() / 2.0 * clamped / m_rangeDb;
    };

    // Grid: decades and their 2 and 5, every 6 dB.
    p.setPen(QPen(QColor(0xdd, 0xe3, 0xec), 1));
    p.setFont(font());
    for (const double hz : {20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0}) {
        p.setPen(QPen(QColor(0xdd, 0xe3, 0xec), 1));
        p.drawLine(QPointF(x(hz), plot.top()), QPointF(x(hz), plot.bottom()));
        p.setPen(QColor(0x55, 0x60, 0x70));
        // Labels from 1000 Hz up are written in k, so 1000 shows as "1k" and 20000 as "20k".
        const QString label = hz >= 1000.0 ? QStringLiteral("%1k").arg(hz / 1000.0) : QString::number(hz);
        const int w = fm.horizontalAdvance(label);
        p.drawText(
            QPointF(std::clamp(x(hz) - w / 2.0, 0.0, width() - w - 1.0), plot.bottom() + fm.ascent() + 3),
            label);
    }
    // The grid steps from -range to +range in 6 dB steps, and the 1e-9 slack keeps the top line
    // even if the repeated additions round slightly low; the 0 dB line gets the darker pen.
    for (double db = -m_rangeDb; db <= m_rangeDb + 1e-9; db += kStepDb) {
        p.setPen(QPen(db == 0.0 ? QColor(0x9a, 0xa6, 0xb8) : QColor(0xdd, 0xe3, 0xec), 1));
        p.drawLine(QPointF(plot.left(), y(db)), QPointF(plot.right(), y(db)));
        p.setPen(QColor(0x55, 0x60, 0x70));
        const QString label = QStringLiteral("%1 dB").arg(db, 0, 'f', 0);
        p.drawText(QPointF(left - 6 - fm.horizontalAdvance(label), y(db) + fm.ascent() / 2.0 - 1), label);
    }
    p.setPen(QPen(QColor(0x9a, 0xa6, 0xb8), 1));
    p.drawRect(plot);

    if (m_hasCurves) {
        auto path = [&](const std::array<double, kEqPoints>& values) {
            QPainterPath out;
            bool started = false;
            for (size_t i = 0; i < values.size(); ++i) {
                // Points outside the band are skipped; the path starts with moveTo at the first
                // point kept and joins the rest with lines.
                if (m_hz[i] < kMinHz || m_hz[i] > kMaxHz)
                    continue;
                const QPointF point(x(m_hz[i]), y(values[i]));
                if (started)
                    out.lineTo(point);
                else
                    out.moveTo(point);
                started = true;
            }
            return out;
        };
        // The clip keeps the 2 px pens from spilling over the plot frame at the clamped edges.
        p.setClipRect(plot);
        p.setPen(QPen(kFileColour, 2, Qt::DashLine));
        p.drawPath(path(m_file));
        p.setPen(QPen(kBoxColour, 2));
        p.drawPath(path(m_box));
        p.setClipping(false);
    }

    // Legend under the axis labels.
    const double legendY = height() - 4 - fm.descent();
    double at = plot.left();
    // The file entry (dashed) comes first and the box entry (solid) second; an entry whose text is
    // empty is dropped, and the next one takes its place.
    for (const auto& [colour, style, text] : {std::tuple {kFileColour, Qt::DashLine, m_fileLegend},
             std::tuple {kBoxColour, Qt::SolidLine, m_boxLegend}}) {
        if (text.isEmpty())
            continue;
        p.setPen(QPen(colour, 2, style));
        p.drawLine(
            QPointF(at, legendY - fm.ascent() / 2.0 + 1), QPointF(at + 24, legendY - fm.ascent() / 2.0 + 1));
        p.setPen(QColor(0x1d, 0x33, 0x57));
        p.drawText(QPointF(at + 30, legendY), text);
        // Each entry takes a 24 px line sample, a 6 px gap and its text, then leaves 24 px before
        // the next entry.
        at += 30 + fm.horizontalAdvance(text) + 24;
    }
}
