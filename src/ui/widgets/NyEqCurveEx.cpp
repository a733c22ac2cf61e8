/*
 * Draws other channels' summed EQ responses as one-pixel polylines over the plot. Registrations
 * and overrides only fill m_registry and m_overrides. Rebuild merges them and the current key into
 * m_display, which paintEvent walks in ascending key order. So registering, overriding or changing
 * the current key shows only after the next Rebuild. SetColor patches both maps, so a colour
 * change shows at once. One point buffer of kEqPoints entries is overwritten for each curve drawn.
 */
#include "ui/widgets/NyEqCurveEx.h"

#include "model/EqCurveModel.h"
#include "model/EqCurveSet.h"
#include "model/EqGeometry.h"

#include <QPainter>

namespace {

// The legend colours of the EQ curve display settings: Main L, Main R, Center, SUB, SUR L, SUR R.
constexpr std::array<QRgb, NyEqCurveEx::kColorCount> kDefaultColors
    = {0x00306e, 0x0f9794, 0x702c7f, 0xa5b400, 0xf25a85, 0x7e5817};

// Alpha is forced to 255, so a translucent property colour still draws an opaque line; the pen is
// built here, outside paintEvent, and kept in the entry.
QPen OverlayPen(QColor color)
{
    color.setAlpha(255);
    QPen pen(color, 1.0);
    pen.setCosmetic(true); // one pixel at any scale: Qt's fast antialiased line
    return pen;
}

} // namespace

NyEqCurveEx::NyEqCurveEx(QWidget* parent)
    : QWidget(parent)
    , m_points(kEqPoints)
{
    // The overlay never takes mouse input, so presses reach the graph widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Slot i holds the colour of property Color(i + 1).
    for (size_t i = 0; i < m_colors.size(); ++i)
        m_colors[i] = QColor::fromRgb(kDefaultColors[i]);
}

void NyEqCurveEx::SetEqGeometry(const EqGeometry* geometry)
{
    m_geometry = geometry;
    update();
}

void NyEqCurveEx::RegisterCurve(int key, const EqCurveModel* model, const QColor& color)
{
    // Replaces any entry with this key and starts it visible; nothing is drawn until Rebuild
    // copies it into m_display.
    m_registry[key] = Entry {model, true, color, OverlayPen(color)};
}

void NyEqCurveEx::RegisterOutputCurves(const EqCurveSet& set)
{
    // The i-th overlay curve number takes the i-th colour, so kOverlayCurveNumbers[0] is drawn in
    // Color1.
    for (size_t i = 0; i < EqCurveSet::kOverlayCurveNumbers.size(); ++i) {
        const int key = EqCurveSet::kOverlayCurveNumbers[i];
        RegisterCurve(key, set.ModelByCurveNumber(key), m_colors[i]);
    }
}

void NyEqCurveEx::UnregisterAll()
{
    // m_display is cleared as well, so the next paint draws nothing even before a Rebuild; the
    // overrides are kept.
    m_registry.clear();
    m_display.clear();
    update();
}

void NyEqCurveEx::SetOverride(int key, bool visible)
{
    // Only recorded; it applies at the next Rebuild, to whatever entry has this key then.
    m_overrides[key] = visible;
}

void NyEqCurveEx::ClearOverrides()
{
    m_overrides.clear();
}

void NyEqCurveEx::SetCurveVisibility(const std::array<bool, kColorCount>& shown)
{
    for (size_t i = 0; i < shown.size(); ++i)
        SetOverride(EqCurveSet::kOverlayCurveNumbers[i], shown[i]);
}

void NyEqCurveEx::SetDrawing(bool drawing)
{
    m_drawing = drawing;
    update();
}

void NyEqCurveEx::Rebuild()
{
    // Starting from a fresh copy of the registry means an override cleared since the last Rebuild
    // no longer applies.
    m_display = m_registry;
    for (auto& [key, entry] : m_display) {
        const auto found = m_overrides.find(key);
        if (found != m_overrides.end())
            entry.visible = found->second;
        // This runs after the override, so the edited channel's own curves stay hidden even when
        // an override says visible.
        if (EqCurveSet::IsCurrentChannelCurve(m_currentKey, key))
            entry.visible = false;
    }
    update();
}

bool NyEqCurveEx::IsCurveShown(int key) const
{
    const auto found = m_display.find(key);
    return found != m_display.end() && found->second.visible;
}

QColor NyEqCurveEx::GetColor(int n) const
{
    // n is one-based; an n outside 1 … 6 gives an invalid QColor.
    return n >= 1 && n <= kColorCount ? m_colors[static_cast<size_t>(n - 1)] : QColor();
}

void NyEqCurveEx::SetColor(int n, const QColor& color)
{
    if (n < 1 || n > kColorCount)
        return;
    m_colors[static_cast<size_t>(n - 1)] = color;
    // A registered output curve takes its new colour at once.
    const int key = EqCurveSet::kOverlayCurveNumbers[static_cast<size_t>(n - 1)];
    // Both maps are patched, so the new colour shows now and also survives the next Rebuild.
    for (auto* map : {&m_registry, &m_display}) {
        const auto found = map->find(key);
        if (found != map->end()) {
            found->second.color = color;
            found->second.pen = OverlayPen(color);
        }
    }
    update();
}

void NyEqCurveEx::paintEvent(QPaintEvent*)
{
    // Nothing is drawn until SetDrawing(true) and a valid geometry have both been given.
    if (!m_drawing || !m_geometry || !m_geometry->IsValid())
        return;
    const EqGeometry& g = *m_geometry;
    // Translating by -pos() cancels this widget's offset inside its parent, so points in the
    // graph's coordinates land in the right place.
    QPainter p(this);
    // The layer covers the plot (EqPlotClip): its own edges clip the curves. Points are in the
    // graph's coordinates.
    if (parentWidget())
        p.translate(-pos());
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& [key, entry] : m_display) {
        if (!entry.visible)
            continue;
        const std::span<const double> total = entry.model ? entry.model->Total() : std::span<const double>();
        // A null model, or a Total() shorter than kEqPoints, draws a flat line at 0 dB instead of
        // reading past the span.
        const bool flat = total.size() < static_cast<size_t>(kEqPoints);
        for (int i = 0; i < kEqPoints; ++i)
            m_points[static_cast<size_t>(i)]
                = QPointF(g.PointX(i), flat ? g.ZeroDbY() : g.CurveY(total[static_cast<size_t>(i)]));
        p.setPen(entry.pen);
        p.drawPolyline(m_points.data(), kEqPoints);
    }
}
