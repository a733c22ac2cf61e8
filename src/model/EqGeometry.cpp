/*
 * Maps frequency and gain to pixels of the EQ plot and back, for the curve, the grid, the filter
 * thumbs and the Q markers. Each setter stores its input and calls Recompute, which works out the
 * row height, the plot size, the pixels per decade and the pixels per dB, and decides whether the
 * geometry is valid. Each mapping reads only those cached values and falls back to a client edge
 * or a neutral value while the geometry is invalid. Integer pixel results pass through ClampX or
 * ClampY.
 */
#include "model/EqGeometry.h"

#include "model/EqFrequencyTable.h"
#include "model/ValueScales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// log10(24000) ≈ 4.38, so with zeroXFreq at 10 Hz the plot spans about 3.38 decades.
const double kLogTop = std::log10(EqGeometry::kTopFrequency);
// Curve points may leave the client rectangle by this much, so a line that runs out of the
// graph still leaves it at the right slope, but never by more.
constexpr double kCurveOverhang = 4.0;
// 10^±300 is as far as a frequency goes, whatever the margins.
constexpr double kMaxDecades = 300.0;

struct GridFrequency
{
    double hz;
    const char* label;
};

// The first entry is replaced by zeroXFreq.
constexpr std::array<GridFrequency, EqGeometry::kGridColumnCount> kGridFrequencies = {{
    {10, nullptr},
    {20, "20Hz"},
    {30, nullptr},
    {40, nullptr},
    {50, "50Hz"},
    {60, nullptr},
    {70, nullptr},
    {80, nullptr},
    {90, nullptr},
    {100, "100Hz"},
    {200, "200Hz"},
    {300, nullptr},
    {400, nullptr},
    {500, "500Hz"},
    {600, nullptr},
    {700, nullptr},
    {800, nullptr},
    {900, nullptr},
    {1000, "1kHz"},
    {2000, "2kHz"},
    {3000, nullptr},
    {4000, nullptr},
    {5000, "5kHz"},
    {6000, nullptr},
    {7000, nullptr},
    {8000, nullptr},
    {9000, nullptr},
    {10000, "10kHz"},
    {20000, "20kHz"},
}};

// Recompute rejects a layout when any pixel value it stores, or any margin it adds to a client
// edge, would not fit an int.
bool FitsInt(int64_t v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A whole number of pixels, toward zero, as the box's own drawing truncates.
double Trunc(double v)
{
    return std::trunc(v);
}

} // namespace

// An empty client rectangle with the default margins gives a height of −34 and rowH −2, so the
// geometry stays invalid until SetClient gives it room.
EqGeometry::EqGeometry()
{
    Recompute();
}

EqGeometry::EqGeometry(const EqGeometrySettings& settings, const EqRect& client)
    : m_settings(settings)
    , m_client(client)
{
    Recompute();
}

void EqGeometry::SetSettings(const EqGeometrySettings& settings)
{
    m_settings = settings;
    Recompute();
}

void EqGeometry::SetClient(const EqRect& client)
{
    m_client = client;
    Recompute();
}

// Every derived value is zeroed first, so each early return leaves the zeros that the accessors
// promise while invalid. m_logZero is set before the checks and reads as 1.0 (10 Hz) when
// zeroXFreq is not positive.
void EqGeometry::Recompute()
{
    const EqGeometrySettings& s = m_settings;
    m_valid = false;
    m_rowH = m_effBottom = m_plotW = m_plotH = 0;
    m_xStep = m_pxPerDecade = m_pxPerDb = 0.0;
    m_logZero = s.zeroXFreq > 0 ? std::log10(static_cast<double>(s.zeroXFreq)) : 1.0;

    if (s.nKedu < 1 || s.dbMax <= s.dbMin || s.zeroXFreq <= 0 || s.zeroXFreq >= kTopFrequency)
        return;
    // 64-bit arithmetic: margins come from settings and may be anything.
    const int64_t height = int64_t {m_client.bottom} - s.bdist - m_client.top - s.tdist;
    // With the defaults in a 400 × 220 client: height is 220 − 16 − 18 = 186, rowH is 186 / 12 =
    // 15, plotH is 180 and plotW is 364. effBottom is 22, the 16 px margin plus 6 px left over.
    // That gives 5 px per dB and about 107.7 px per decade.
    const int64_t rowH = height / s.nKedu;
    const int64_t plotH = rowH * s.nKedu;
    const int64_t plotW = int64_t {m_client.right} - s.rdist - s.ldist - m_client.left;
    const int64_t effBottom = int64_t {m_client.bottom} - plotH - m_client.top - s.tdist;
    if (rowH < 1 || plotW < 1 || !FitsInt(plotH) || !FitsInt(plotW) || !FitsInt(effBottom)
        || !FitsInt(int64_t {m_client.left} + s.ldist) || !FitsInt(int64_t {m_client.top} + s.tdist + plotH))
        return;

    m_rowH = static_cast<int>(rowH);
    m_plotH = static_cast<int>(plotH);
    m_plotW = static_cast<int>(plotW);
    m_effBottom = static_cast<int>(effBottom);
    m_pxPerDecade = static_cast<double>(m_plotW) / (kLogTop - m_logZero);
    m_xStep = static_cast<double>(m_plotW) / kEqPoints;
    m_pxPerDb = static_cast<double>(m_plotH) / (static_cast<double>(s.dbMax) - s.dbMin);
    m_valid = true;
}

int EqGeometry::ClampX(double x) const
{
    // NaN is turned away before the cast, because converting NaN to int is undefined; an infinity
    // clamps to an edge.
    if (std::isnan(x))
        return m_client.left;
    return static_cast<int>(
        std::clamp(x, static_cast<double>(m_client.left), static_cast<double>(m_client.right)));
}

int EqGeometry::ClampY(double y) const
{
    if (std::isnan(y))
        return m_client.top;
    return static_cast<int>(
        std::clamp(y, static_cast<double>(m_client.top), static_cast<double>(m_client.bottom)));
}

int EqGeometry::XFromFreq(double hz) const
{
    if (!m_valid)
        return m_client.left;
    // No frequency (0, negative, NaN) lies left of everything.
    const double decades = hz > 0.0 ? std::log10(hz) - m_logZero : -std::numeric_limits<double>::infinity();
    // In the example, 1000 Hz is 2 decades above 10 Hz: 2 × 107.7 + 0.5 = 215.9, which truncates
    // to 215, so x = 36 + 215 = 251. A frequency that is not positive gives −infinity, which the
    // clamp puts on the left edge.
    return ClampX(PlotLeft() + Trunc(decades * m_pxPerDecade + 0.5));
}

int EqGeometry::XFromFreqTruncated(double hz) const
{
    if (!m_valid)
        return m_client.left;
    const double decades = hz > 0.0 ? std::log10(hz) - m_logZero : -std::numeric_limits<double>::infinity();
    return ClampX(PlotLeft() + Trunc(decades * m_pxPerDecade));
}

int EqGeometry::YFromGain(double dB) const
{
    if (!m_valid)
        return m_client.top;
    // A NaN gain reads as 0 dB. In the example, 0 dB gives trunc(12 × 5 + 0.5) = 60, so y = 78,
    // and −24 dB lands on PlotBottom(), 198.
    return ClampY(PlotTop() + Trunc((m_settings.dbMax - (std::isnan(dB) ? 0.0 : dB)) * m_pxPerDb + 0.5));
}

int EqGeometry::YFromGainTruncated(double dB) const
{
    if (!m_valid)
        return m_client.top;
    return ClampY(PlotTop() + Trunc((m_settings.dbMax - (std::isnan(dB) ? 0.0 : dB)) * m_pxPerDb));
}

double EqGeometry::FreqFromX(int x) const
{
    if (!m_valid)
        return m_settings.zeroXFreq > 0 ? m_settings.zeroXFreq : kFilterMinFrequency;
    const int inside = std::clamp(x, m_client.left, m_client.right);
    const double exponent = static_cast<double>(inside - PlotLeft()) / m_pxPerDecade + m_logZero;
    // Clamping the exponent keeps pow within double range. Mapping x = 251 back gives 10^(215 /
    // 107.7 + 1) ≈ 992 Hz, because the pixel dropped the fraction.
    return std::pow(10.0, std::clamp(exponent, -kMaxDecades, kMaxDecades));
}

double EqGeometry::GainFromY(int y) const
{
    if (!m_valid)
        return 0.0;
    const int inside = std::clamp(y, m_client.top, m_client.bottom);
    return m_settings.dbMax - static_cast<double>(inside - PlotTop()) / m_pxPerDb;
}

double EqGeometry::PointX(int i) const
{
    if (!m_valid)
        return m_client.left;
    return PlotLeft() + i * m_xStep;
}

double EqGeometry::ZeroDbY() const
{
    if (!m_valid)
        return m_client.top;
    return Trunc(m_settings.dbMax * m_pxPerDb) + m_settings.tdist + m_client.top;
}

double EqGeometry::CurveY(double dB) const
{
    const double y0 = ZeroDbY();
    if (!m_valid || std::isnan(dB))
        return y0;
    // The result is not rounded. In the example, +12 dB gives 78 − 60 = 18, while −30 dB gives
    // 228, which is held at 224, the bottom edge plus 4.
    return std::clamp(y0 - m_pxPerDb * dB, m_client.top - kCurveOverhang, m_client.bottom + kCurveOverhang);
}

int EqGeometry::GridRowCount() const
{
    return m_valid ? m_settings.nKedu + 1 : 0;
}

EqGridRow EqGeometry::GridRow(int k) const
{
    EqGridRow row;
    if (!m_valid || k < 0 || k > m_settings.nKedu)
        return row;
    const EqGeometrySettings& s = m_settings;
    // The dB step per row is an integer: 36 / 12 = 3 with the defaults, so the rows read 12, 9, 6
    // … −24, and with dbKeduVal 6 every second row from the top is labelled.
    const int step = (s.dbMax - s.dbMin) / s.nKedu;
    row.y = PlotTop() + k * m_rowH;
    row.dB = s.dbMax - k * step;
    row.labelled = s.dbKeduVal != 0 && row.dB % s.dbKeduVal == 0;
    row.labelRect = {m_client.left + 2, row.y - 7, m_client.left + s.ldist - 2, row.y - 7 + m_rowH + 2};
    return row;
}

EqGridColumn EqGeometry::GridColumn(int k) const
{
    EqGridColumn column;
    if (!m_valid || k < 0 || k >= kGridColumnCount)
        return column;
    const GridFrequency& f = kGridFrequencies[static_cast<size_t>(k)];
    column.frequency = k == 0 ? m_settings.zeroXFreq : f.hz;
    column.label = f.label;
    // The same scale as m_pxPerDecade, but truncated rather than rounded: in the example, 100 Hz
    // is 1 decade, 107.7 truncates to 107, so x = 143.
    const double offset = Trunc((std::log10(column.frequency) - m_logZero) * m_plotW / (kLogTop - m_logZero));
    column.x = ClampX(offset + PlotLeft());
    column.labelTopLeft = {column.x - 12, PlotBottom() + 2};
    return column;
}

int EqGeometry::FilterLineY() const
{
    return YFromGain(kFilterLineDb);
}

double EqGeometry::HighPassThumbFrequency(double hz)
{
    // The negated comparison also sends NaN to the below-range place.
    if (!(hz >= kFilterMinFrequency))
        return kHighPassBelowRange;
    return hz > kHighPassMaxFrequency ? kFilterAboveRange : hz;
}

double EqGeometry::LowPassThumbFrequency(double hz)
{
    if (!(hz >= kFilterMinFrequency))
        return kLowPassBelowRange;
    return hz > kLowPassMaxFrequency ? kFilterAboveRange : hz;
}

EqPoint EqGeometry::HighPassThumbCentre(double hz) const
{
    return {XFromFreq(HighPassThumbFrequency(hz)), FilterLineY()};
}

EqPoint EqGeometry::LowPassThumbCentre(double hz) const
{
    return {XFromFreq(LowPassThumbFrequency(hz)), FilterLineY()};
}

int EqGeometry::QMarkerDistance(double q)
{
    const double scaled = q * 100.0 * 3.0;
    // 300·q is truncated before the lookup; a NaN or infinite product is passed on as it is.
    return kQMarkerReach - NearestQIndex(std::isfinite(scaled) ? Trunc(scaled) : scaled);
}
