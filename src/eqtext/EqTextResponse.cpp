/*
 * Computes two dB curves over the table's points. FileResponse zeroes the output and adds each
 * filter that is on and lies from 1 Hz up to below Nyquist. Peaks, shelves and second-order pass
 * filters are filled into an EqBand and drawn by the response model. First-order pass, band-pass
 * and notch filters are evaluated as raw biquads. Each point is then clamped. ChannelResponse
 * builds the channel's bands from the block's rows, gives them and its HPF and LPF to an
 * EqCurveModel, and copies the model's total.
 */
#include "eqtext/EqTextResponse.h"

#include "eqtext/EqTextMapping.h"
#include "model/EqCurveModel.h"
#include "model/ValueScales.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eqtext {

namespace {

// Bound for each summed point. A point whose sum is not finite, such as the log of a zero
// numerator, is set to 0 rather than clamped.
constexpr double kLimitDb = 200.0;

// Coefficients as designed, not yet divided by a0; AddBiquad normalises them.
struct Biquad
{
    double b0, b1, b2, a0, a1, a2;
};

// Adds 20·log10 |H| of one section at every point, with the same evaluation as the response model.
void AddBiquad(const Biquad& s, const EqFrequencyTable& table, std::span<double, kEqPoints> out)
{
    // With z = e^{jw} shifted by one sample, the numerator's real part is (b0+b1+b2) −
    // 2(b0+b2)·sin²(w/2) and its imaginary part is (b0−b2)·sin w. The denominator is the same with
    // b replaced by 1, a1, a2.
    const double b0 = s.b0 / s.a0, b1 = s.b1 / s.a0, b2 = s.b2 / s.a0;
    const double a1 = s.a1 / s.a0, a2 = s.a2 / s.a0;
    const double nSum = b0 + b1 + b2, nOuter = 2.0 * (b0 + b2), nOdd = (b0 - b2) * (b0 - b2);
    const double dSum = 1.0 + a1 + a2, dOuter = 2.0 * (1.0 + a2), dOdd = (1.0 - a2) * (1.0 - a2);
    const auto phi = table.HalfAngleSinSquared();
    const auto sin2 = table.SinSquared();
    // 10/ln10 turns the natural log of the power ratio into dB, which equals 20·log10|H|; a ratio
    // num/den of 4 adds about 6.02 dB (|H| = 2).
    const double dbPerNeper = 10.0 / std::numbers::ln10;
    for (size_t i = 0; i < kEqPoints; ++i) {
        const double nRe = nSum - nOuter * phi[i];
        const double dRe = dSum - dOuter * phi[i];
        const double num = nRe * nRe + nOdd * sin2[i];
        const double den = dRe * dRe + dOdd * sin2[i];
        out[i] += dbPerNeper * std::log(num / den);
    }
}

// The band is taken by value because ComputeCoefficients fills it in. Its curve goes into a
// scratch array and is then added to `out`.
void AddModelBand(EqBand band, const EqFrequencyTable& table, std::span<double, kEqPoints> out)
{
    eq::ComputeCoefficients(band);
    std::array<double, kEqPoints> one {};
    eq::ComputeResponse(band, table, one);
    for (size_t i = 0; i < kEqPoints; ++i)
        out[i] += one[i];
}

void AddFilter(const ParsedFilter& f, const EqFrequencyTable& table, std::span<double, kEqPoints> out)
{
    // Radians per sample at the model's sample rate; `s` and `c` are used only by the band-pass
    // and notch cases.
    const double w0 = 2.0 * std::numbers::pi * f.frequency / kEqSampleRate;
    const double s = std::sin(w0);
    const double c = std::cos(w0);
    switch (f.kind) {
    case FilterKind::Peak: {
        EqBand band;
        band.kind = 1;
        band.type = EqPeaking;
        band.frequency = f.frequency;
        band.gain = f.gain;
        band.q = f.q;
        AddModelBand(band, table, out);
        break;
    }
    case FilterKind::LowShelf:
    case FilterKind::HighShelf: {
        // FileResponse checked the written corner, but the model takes the shelf's centre. A shelf
        // whose centre falls outside 1 Hz up to Nyquist adds nothing.
        const ShelfShape shape = ShelfShapeOf(f);
        if (!(shape.centre >= 1.0 && shape.centre < kEqSampleRate / 2.0))
            return;
        EqBand band;
        band.kind = f.kind == FilterKind::LowShelf ? 2 : 3;
        band.type = EqShelving;
        band.frequency = shape.centre;
        band.gain = f.gain;
        // The model's shelf slope is the RBJ Q × √2.
        band.shelfQ = shape.q * std::numbers::sqrt2;
        AddModelBand(band, table, out);
        break;
    }
    case FilterKind::LowPass:
    case FilterKind::HighPass: {
        const bool high = f.kind == FilterKind::HighPass;
        // First-order sections come from the bilinear transform with k = tan(w0/2). At DC the
        // low-pass numerator and denominator both sum to 2k, giving 0 dB.
        if (f.order == 1) {
            const double k = std::tan(w0 / 2.0);
            const Biquad first = high ? Biquad {1.0, -1.0, 0.0, 1.0 + k, k - 1.0, 0.0}
                                      : Biquad {k, k, 0.0, 1.0 + k, k - 1.0, 0.0};
            AddBiquad(first, table, out);
            break;
        }
        EqBand band;
        band.kind = high ? 1 : 2;
        // Second-order pass filters use the parsed Q through the model's user-Q pass design.
        band.type = EqPassUserQ;
        band.frequency = f.frequency;
        band.gain = -12.0; // one second-order section
        band.q = f.q;
        AddModelBand(band, table, out);
        break;
    }
    case FilterKind::BandPass: {
        // RBJ band-pass with a 0 dB peak: alpha = sin(w0)/(2Q), so Q 1 at w0 = π/2 gives alpha
        // 0.5.
        const double alpha = s / (2.0 * f.q);
        AddBiquad({alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha}, table, out);
        break;
    }
    case FilterKind::Notch: {
        const double alpha = s / (2.0 * f.q);
        // The zeros sit on the unit circle at w0, so the notch's numerator is 0 at its exact
        // centre frequency.
        AddBiquad({1.0, -2.0 * c, 1.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha}, table, out);
        break;
    }
    // An all-pass has magnitude 1 everywhere, so it adds 0 dB.
    case FilterKind::AllPass:
        break;
    }
}

} // namespace

void FileResponse(
    std::span<const ParsedFilter> filters, const EqFrequencyTable& table, std::span<double, kEqPoints> out)
{
    // Filters add into `out`, so it is cleared first; an empty list gives a flat 0 dB curve.
    std::fill(out.begin(), out.end(), 0.0);
    for (const ParsedFilter& f : filters) {
        // The negated range test also skips a NaN frequency.
        if (!f.on || !(f.frequency >= 1.0 && f.frequency < kEqSampleRate / 2.0))
            continue;
        AddFilter(f, table, out);
    }
    for (double& v : out)
        v = std::isfinite(v) ? std::clamp(v, -kLimitDb, kLimitDb) : 0.0;
}

void ChannelResponse(
    Channel channel, const ParamBlock& block, EqFrequencyTable& table, std::span<double, kEqPoints> out)
{
    const EqChannelRows& rows = RowsOf(channel);
    std::array<EqBand, EqCurveSet::kMaxBands> bands;
    // Each band's rows start kEqBandRows after the previous band's, beginning at firstBandMode.
    for (int b = 0; b < rows.bands; ++b)
        bands[static_cast<size_t>(b)] = BandToEq(block, rows.firstBandMode + b * kEqBandRows);
    EqCurveModel model(table);
    std::fill(out.begin(), out.end(), 0.0);
    // If the model refuses the bands, `out` stays all zero.
    if (!model.InitBands(rows.bands, std::span<const EqBand>(bands.data(), static_cast<size_t>(rows.bands))))
        return;
    // Echo and reverb channels take their own HP and LP mappings; other channels read their filter
    // rows through FilterToCurve.
    const FilterCurve hp = rows.effectFilters ? EchoReverbHighPass(block, rows.highPassRow)
                                              : FilterToCurve(block, rows.highPassRow, true);
    const FilterCurve lp = rows.effectFilters ? EchoReverbLowPass(block, rows.lowPassRow)
                                              : FilterToCurve(block, rows.lowPassRow, false);
    model.SetHighPass(hp.designType, hp.frequency, hp.slope, hp.q);
    model.SetLowPass(lp.designType, lp.frequency, lp.slope, lp.q);
    const auto total = model.Total();
    std::copy(total.begin(), total.end(), out.begin());
}

} // namespace eqtext
