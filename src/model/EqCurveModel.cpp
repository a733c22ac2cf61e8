/*
 * Turns each slot's physical settings into normalised biquad coefficients and a dB magnitude curve
 * over the frequency table, then adds these curves into the channel's totals. The eq functions
 * hold the per-slot maths. EqCurveModel keeps count ordinary slots followed by four filter slots,
 * with one kEqPoints-long response per slot in a single flat vector, plus the two totals. Every
 * setter copies the inputs, zeroes the affected response, recomputes it through ComputeSlot only
 * when the gain or slope is audible, and then calls Sum, which rebuilds both totals and m_largest
 * from scratch. While the table is unbuilt, ComputeSlot writes zeros and Sum leaves the totals
 * untouched.
 */
#include "model/EqCurveModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <numbers>
#include <stdexcept>

namespace eq {

namespace {

// RBJ high-pass (kind 1) or low-pass (kind 2) with the given α; other kinds keep the record's
// coefficients.
void PassCoefficients(EqBand& band, double alpha, double c)
{
    // Only kinds 1 and 2 are handled; any other kind returns with the record's old coefficients.
    if (band.kind != 1 && band.kind != 2)
        return;
    // Every coefficient is divided by d = 1 + α so that a0 comes out as 1; the caller's α alone
    // sets how resonant the corner is.
    const double d = 1.0 + alpha;
    band.a0 = 1.0;
    band.a1 = -2.0 * c / d;
    band.a2 = (1.0 - alpha) / d;
    // At c = 1 the high-pass numerator is 1/d − 2/d + 1/d = 0, and at c = −1 the low-pass
    // numerator gives b0 − b1 + b2 = 0, so each design has its zero at its stop end.
    if (band.kind == 1) {
        band.b0 = (1.0 + c) / (2.0 * d);
        band.b1 = -(1.0 + c) / d;
    } else {
        band.b0 = (1.0 - c) / (2.0 * d);
        band.b1 = (1.0 - c) / d;
    }
    // Both designs have a symmetric numerator, so b2 simply repeats b0.
    band.b2 = band.b0;
}

// Kinds 2 and 3 are the low and high shelf of an ordinary band; any other kind becomes an identity
// filter (a0 = b0 = 1), whose response is 0 dB at every point.
void ShelfCoefficients(EqBand& band, double s, double c)
{
    if (band.kind != 2 && band.kind != 3) {
        band.a0 = band.b0 = 1.0;
        band.a1 = band.a2 = band.b1 = band.b2 = 0.0;
        return;
    }
    // A is the square root of the linear gain: 6 dB gives A = 10^0.15 ≈ 1.413. β then shrinks as
    // shelfQ grows.
    const double A = std::pow(10.0, band.gain / 40.0);
    const double beta = s * std::sqrt(2.0 * A) / band.shelfQ;
    const double ap = A + 1.0;
    const double am = A - 1.0;
    band.a0 = 1.0;
    // Each branch divides by its own D so that a0 stays 1.
    if (band.kind == 2) {
        const double D = ap + am * c + beta;
        band.a1 = -2.0 * (am + ap * c) / D;
        band.a2 = (ap + am * c - beta) / D;
        band.b0 = A * (ap - am * c + beta) / D;
        band.b1 = 2.0 * A * (am - ap * c) / D;
        band.b2 = A * (ap - am * c - beta) / D;
    } else {
        const double D = ap - am * c + beta;
        band.a1 = 2.0 * (am - ap * c) / D;
        band.a2 = (ap - am * c - beta) / D;
        band.b0 = A * (ap + am * c + beta) / D;
        band.b1 = -2.0 * A * (am + ap * c) / D;
        band.b2 = A * (ap + am * c - beta) / D;
    }
}

// These four are the designs that ComputeResponse scales by gain / −12; peaking and shelving take
// their gain only through A in the coefficients.
bool IsPassType(int32_t type)
{
    return type == EqPassQ0707 || type == EqPassQ0577 || type == EqPassQ0859 || type == EqPassUserQ;
}

} // namespace

void ComputeCoefficients(EqBand& band)
{
    // w0 = 2π·f / kEqSampleRate: a frequency of a quarter of kEqSampleRate gives w0 = π/2, so s =
    // 1 and c = 0.
    const double w0 = 2.0 * EqFrequencyTable::kPi * band.frequency / kEqSampleRate;
    const double s = std::sin(w0);
    const double c = std::cos(w0);
    // The type picks the design. kind is read only inside the pass and shelf helpers, so a peaking
    // design ignores it.
    switch (band.type) {
    case EqPeaking: {
        // Dividing by 1 + α/A normalises a0. The magnitude at w0 is A², so 6 dB gives A ≈ 1.413
        // and a peak of about 2.0 in linear terms, which is 6 dB.
        const double A = std::pow(10.0, band.gain / 40.0);
        const double alpha = s / (2.0 * band.q);
        const double ap = 1.0 + alpha / A;
        band.a0 = 1.0;
        band.a1 = -2.0 * c / ap;
        band.a2 = (1.0 - alpha / A) / ap;
        band.b0 = (1.0 + alpha * A) / ap;
        band.b1 = band.a1;
        band.b2 = (1.0 - alpha * A) / ap;
        break;
    }
    // The fixed-Q cases use the same α = s / (2Q) form as EqPassUserQ, with a constant in place of
    // 2·q.
    case EqPassQ0707:
        PassCoefficients(band, s / std::sqrt(2.0), c);
        break;
    case EqPassQ0577:
        PassCoefficients(band, s * std::sqrt(3.0) / 2.0, c);
        break;
    case EqPassQ0859:
        PassCoefficients(band, s / 1.718, c);
        break;
    case EqShelving:
        ShelfCoefficients(band, s, c);
        break;
    case EqPassUserQ:
        PassCoefficients(band, s / (2.0 * band.q), c);
        break;
    default:
        // Unknown design types keep whatever coefficients the record holds.
        break;
    }
}

void ComputeResponse(const EqBand& band, const EqFrequencyTable& table, std::span<double, kEqPoints> out)
{
    // Inside the model this branch is never taken, because ComputeSlot only runs for |gain| ≥
    // 0.01; it matters only when the function is called on its own.
    if (std::abs(band.gain) < 0.001) {
        std::fill(out.begin(), out.end(), 0.0);
        return;
    }
    // 20·log10(|N|/|D|) = 10·log10(|N|²/|D|²). Multiplying N = b0 + b1·e^−jw + b2·e^−2jw by e^jw
    // (which keeps its magnitude) gives (b0 + b2)·cos w + b1 + j·(b0 − b2)·sin w, so
    //   |N|² = ((b0 + b1 + b2) − 2·(b0 + b2)·φ)² + (b0 − b2)²·sin² w,   φ = sin²(w/2),
    // and likewise |D|². Two squares never cancel each other, and the real part avoids 1 − cos w:
    // this stays accurate in the stop band of a high-pass near w = 0 and next to the sharp
    // resonance of a high-Q band, where the same sum expanded in cos w and cos 2w loses digits.
    // 10·log10(x) as a multiple of ln x: the natural logarithm is the cheaper call.
    const double dbPerNeper = 10.0 / std::numbers::ln10;
    // A pass slot with gain −24 gets scale = 2·dbPerNeper, which doubles the one biquad's dB
    // curve; −12 leaves it as it is.
    const double scale = IsPassType(band.type) ? dbPerNeper * band.gain / -12.0 : dbPerNeper;
    // These per-polynomial constants are hoisted out of the loop, leaving a few multiply-adds per
    // point.
    const double nSum = band.b0 + band.b1 + band.b2;
    const double nOuter = 2.0 * (band.b0 + band.b2);
    const double nOdd = (band.b0 - band.b2) * (band.b0 - band.b2);
    const double dSum = band.a0 + band.a1 + band.a2;
    const double dOuter = 2.0 * (band.a0 + band.a2);
    const double dOdd = (band.a0 - band.a2) * (band.a0 - band.a2);

    // Both arrays are fixed at kEqPoints, so index i never leaves them; the table must already be
    // built.
    const std::span<const double, kEqPoints> phi = table.HalfAngleSinSquared();
    const std::span<const double, kEqPoints> sin2 = table.SinSquared();
    for (size_t i = 0; i < kEqPoints; ++i) {
        const double nRe = nSum - nOuter * phi[i];
        const double dRe = dSum - dOuter * phi[i];
        const double num = nRe * nRe + nOdd * sin2[i];
        const double den = dRe * dRe + dOdd * sin2[i];
        // scale · ln(num/den) is the dB value; num = den gives 0 dB.
        out[i] = scale * std::log(num / den);
    }
}

} // namespace eq

namespace {

// Filter slots follow the ordinary ones in this order; FilterInRange relies on even offsets being
// high-pass and odd offsets being low-pass.
constexpr int32_t kHighPassOffset = 0;
constexpr int32_t kLowPassOffset = 1;
constexpr int32_t kHighPass2Offset = 2;
constexpr int32_t kLowPass2Offset = 3;

// Whether count ordinary slots plus the filter slots can be indexed with int32 and their storage
// (records and responses) expressed in bytes within what a vector can hold.
bool StorageFits(int32_t count)
{
    // This keeps count + 4 inside int32, so indices such as m_count + 3 cannot overflow; count =
    // INT32_MAX − 3 is refused.
    if (count < 0 || count > std::numeric_limits<int32_t>::max() - EqCurveModel::kFilterSlots)
        return false;
    const size_t slots = static_cast<size_t>(count) + EqCurveModel::kFilterSlots;
    const size_t maxDoubles = std::min(std::vector<double>().max_size(),
        static_cast<size_t>(std::numeric_limits<ptrdiff_t>::max()) / sizeof(double));
    // Comparing slots with maxDoubles / kEqPoints tests slots·kEqPoints without forming the
    // product, so the check itself cannot wrap.
    if (slots > maxDoubles / kEqPoints)
        return false;
    return slots <= std::vector<EqBand>().max_size();
}

// The caller's part of a record; the coefficients belong to the model.
void CopyInputs(EqBand& slot, const EqBand& from)
{
    slot.kind = from.kind;
    slot.type = from.type;
    slot.frequency = from.frequency;
    slot.gain = from.gain;
    slot.q = from.q;
    slot.shelfQ = from.shelfQ;
}

bool Audible(double gain)
{
    // The bound is inclusive: a gain of −0.01 counts as audible, 0.009 does not.
    return std::abs(gain) >= EqCurveModel::kGainThreshold;
}

} // namespace

EqCurveModel::EqCurveModel()
    : m_table(&EqFrequencyTable::Shared())
{ }

EqCurveModel::EqCurveModel(EqFrequencyTable& table)
    : m_table(&table)
{ }

// Every buffer is allocated in locals first, so a bad_alloc or length_error returns false with the
// members untouched. Filter slots start as default records (kind 0, gain 0) with zero responses.
bool EqCurveModel::InitBands(int32_t count, std::span<const EqBand> bands)
{
    if (!StorageFits(count) || bands.size() < static_cast<size_t>(count))
        return false;
    const size_t slotCount = static_cast<size_t>(count) + kFilterSlots;
    std::vector<EqBand> slots;
    std::vector<double> responses;
    std::vector<double> total;
    std::vector<double> total2;
    try {
        slots.resize(slotCount);
        responses.assign(slotCount * kEqPoints, 0.0);
        total.assign(kEqPoints, 0.0);
        total2.assign(kEqPoints, 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    // Only the first count records are read; extra records in the span are ignored.
    for (size_t i = 0; i < static_cast<size_t>(count); ++i)
        CopyInputs(slots[i], bands[i]);

    m_slots = std::move(slots);
    m_responses = std::move(responses);
    m_total = std::move(total);
    m_total2 = std::move(total2);
    m_count = count;
    m_selected = -1;
    // The old filter indices point into the discarded storage, so every filter counts as unset.
    m_highPass = m_lowPass = m_highPass2 = m_lowPass2 = -1;
    m_largest = 0.0;

    for (int32_t i = 0; i < m_count; ++i) {
        if (Audible(m_slots[static_cast<size_t>(i)].gain))
            ComputeSlot(i);
    }
    Sum();
    return true;
}

bool EqCurveModel::SetAllBands(int32_t count, std::span<const EqBand> bands)
{
    // The same count keeps the layout and every stored filter index valid.
    if (!IsAllocated() || count != m_count || bands.size() < static_cast<size_t>(count))
        return false;
    m_selected = -1;
    // The totals are zeroed first so they read flat if Sum returns early on an unbuilt table.
    std::fill(m_total.begin(), m_total.end(), 0.0);
    std::fill(m_total2.begin(), m_total2.end(), 0.0);
    for (int32_t i = 0; i < m_count; ++i) {
        CopyInputs(m_slots[static_cast<size_t>(i)], bands[static_cast<size_t>(i)]);
        // Every response is zeroed before recomputing, so a band that falls below the threshold
        // reads flat from Response.
        ZeroResponse(i);
    }
    // Filter slots are left alone; Sum adds their stored responses back in.
    for (int32_t i = 0; i < m_count; ++i) {
        if (Audible(m_slots[static_cast<size_t>(i)].gain))
            ComputeSlot(i);
    }
    Sum();
    return true;
}

bool EqCurveModel::SetBand(int32_t index, const EqBand& band)
{
    if (!IsAllocated() || index < 0 || index >= m_count)
        return false;
    EqBand& slot = m_slots[static_cast<size_t>(index)];
    // The old gain decides whether the totals still include this band and must be rebuilt.
    const double oldGain = slot.gain;
    CopyInputs(slot, band);
    m_selected = -1;
    ZeroResponse(index);
    if (!Audible(band.gain)) {
        // A band that was already flat contributed nothing: the sums are still right.
        if (!Audible(oldGain))
            return false;
        Sum();
        return true;
    }
    // An audible band returns true whether or not its values actually changed.
    ComputeSlot(index);
    m_selected = index;
    Sum();
    return true;
}

bool EqCurveModel::SetHighPass(int32_t type, double frequency, double slope, double q)
{
    // Records slot count + 0 in m_highPass, which marks the high-pass as set.
    return SetFilter(kHighPassOffset, 1, kHighPassMaxFrequency, m_highPass, type, frequency, slope, q);
}

bool EqCurveModel::SetLowPass(int32_t type, double frequency, double slope, double q)
{
    return SetFilter(kLowPassOffset, 2, kLowPassMaxFrequency, m_lowPass, type, frequency, slope, q);
}

bool EqCurveModel::SetHighPass2(int32_t type, double frequency, double slope, double q)
{
    return SetFilter(kHighPass2Offset, 1, kHighPassMaxFrequency, m_highPass2, type, frequency, slope, q);
}

bool EqCurveModel::SetLowPass2(int32_t type, double frequency, double slope, double q)
{
    return SetFilter(kLowPass2Offset, 2, kLowPassMaxFrequency, m_lowPass2, type, frequency, slope, q);
}

// The slope is stored in gain, so Audible and ComputeResponse's gain / −12 scale read it: a −24
// slope computes one biquad and doubles its dB curve. shelfQ is fixed at 1.
bool EqCurveModel::SetFilter(int32_t slotOffset, int32_t kind, double maxFrequency, int32_t& slotIndex,
    int32_t type, double frequency, double slope, double q)
{
    if (!IsAllocated())
        return false;
    const int32_t slot = m_count + slotOffset;
    EqBand& band = m_slots[static_cast<size_t>(slot)];
    band.kind = kind;
    band.type = type;
    band.frequency = frequency;
    band.gain = slope;
    band.q = q;
    band.shelfQ = 1.0;
    // The index is stored even for an out-of-range or flat filter, so SelectBand, Sum and
    // RecalcAll treat it as set.
    slotIndex = slot;
    ZeroResponse(slot);
    // An out-of-range filter keeps a zero response: a 25000 Hz high-pass lies above 21000 Hz,
    // reads flat and is not selected.
    const bool inRange = frequency >= kFilterMinFrequency && frequency <= maxFrequency;
    if (inRange && Audible(slope))
        ComputeSlot(slot);
    Sum();
    m_selected = inRange ? slot : -1;
    return true;
}

void EqCurveModel::SelectBand(int32_t index)
{
    // A filter slot can be chosen only after its setter has run; the index ≥ 0 test stops −1 from
    // matching an unset filter marker.
    const bool ordinary = index >= 0 && index < m_count;
    const bool setFilter = index >= 0
        && (index == m_highPass || index == m_lowPass || index == m_highPass2 || index == m_lowPass2);
    m_selected = ordinary || setFilter ? index : -1;
}

void EqCurveModel::RecalcAll(double startFrequency)
{
    // The table is built before recomputing, because ComputeSlot writes zeros on an unbuilt table.
    m_table->Build(startFrequency);
    if (!IsAllocated())
        return;
    for (int32_t i = 0; i < m_count; ++i) {
        if (Audible(m_slots[static_cast<size_t>(i)].gain))
            ComputeSlot(i);
    }
    // Unset filters hold −1. The range check is repeated because an out-of-range filter must stay
    // flat.
    for (const int32_t slot : {m_highPass, m_lowPass, m_highPass2, m_lowPass2}) {
        if (slot >= 0 && FilterInRange(slot) && Audible(m_slots[static_cast<size_t>(slot)].gain))
            ComputeSlot(slot);
    }
    Sum();
}

void EqCurveModel::ReleaseBands()
{
    // Assigning empty vectors frees the storage; IsAllocated then reads false, so the setters
    // refuse until InitBands runs.
    m_slots = {};
    m_responses = {};
    m_total = {};
    m_total2 = {};
    m_count = 0;
    m_selected = -1;
    m_highPass = m_lowPass = m_highPass2 = m_lowPass2 = -1;
    m_largest = 0.0;
}

std::span<const double> EqCurveModel::Response(int32_t slot) const
{
    if (!IsSlot(slot))
        return {};
    // Slot s starts at s·kEqPoints in the flat vector, so slot 2 begins at 2·kEqPoints.
    return {m_responses.data() + static_cast<size_t>(slot) * kEqPoints, kEqPoints};
}

// No bounds check is made here: callers pass the index of an existing slot.
std::span<double, kEqPoints> EqCurveModel::MutableResponse(int32_t slot)
{
    return std::span<double, kEqPoints>(
        m_responses.data() + static_cast<size_t>(slot) * kEqPoints, kEqPoints);
}

void EqCurveModel::ZeroResponse(int32_t slot)
{
    const std::span<double, kEqPoints> response = MutableResponse(slot);
    std::fill(response.begin(), response.end(), 0.0);
}

void EqCurveModel::ComputeSlot(int32_t slot)
{
    EqBand& band = m_slots[static_cast<size_t>(slot)];
    // The coefficients are always recomputed; the response is written only on a built table,
    // otherwise it is zeroed so no earlier curve remains.
    eq::ComputeCoefficients(band);
    if (m_table->IsBuilt())
        eq::ComputeResponse(band, *m_table, MutableResponse(slot));
    else
        ZeroResponse(slot);
}

bool EqCurveModel::FilterInRange(int32_t slot) const
{
    const int32_t offset = slot - m_count;
    // Offsets 0 and 2 take the high-pass limit, and 1 and 3 the low-pass limit; this is meaningful
    // only for filter slots.
    const double maxFrequency = offset % 2 == 0 ? kHighPassMaxFrequency : kLowPassMaxFrequency;
    const double frequency = m_slots[static_cast<size_t>(slot)].frequency;
    return frequency >= kFilterMinFrequency && frequency <= maxFrequency;
}

void EqCurveModel::Sum()
{
    if (!IsAllocated() || !m_table->IsBuilt())
        return;
    // Sums are formed in a local buffer that no response can alias, so the additions vectorise.
    std::array<double, kEqPoints> sum {};
    const auto add = [](std::array<double, kEqPoints>& into, std::span<const double> from) {
        const double* f = from.data();
        for (size_t i = 0; i < kEqPoints; ++i)
            into[i] += f[i];
    };
    const auto store
        = [](const std::array<double, kEqPoints>& from, std::vector<double>& to, double& largest) {
              std::copy(from.begin(), from.end(), to.begin());
              for (const double v : from)
                  largest = std::max(largest, v);
          };
    // A band below the gain threshold is never computed and always holds zeros: skip it.
    for (int32_t i = 0; i < m_count; ++i) {
        if (Audible(m_slots[static_cast<size_t>(i)].gain))
            add(sum, Response(i));
    }

    double largest = 0.0;
    // sum2 copies the ordinary-band sum before the first pair is added, so Total2 leaves the first
    // pair out. Without a second filter, this call does not write m_total2.
    if (HasSecondFilter()) {
        std::array<double, kEqPoints> sum2 = sum;
        if (m_highPass2 >= 0)
            add(sum2, Response(m_highPass2));
        if (m_lowPass2 >= 0)
            add(sum2, Response(m_lowPass2));
        store(sum2, m_total2, largest);
    }
    // The first pair is added only after the copy, so it reaches m_total alone.
    if (m_highPass >= 0)
        add(sum, Response(m_highPass));
    if (m_lowPass >= 0)
        add(sum, Response(m_lowPass));
    store(sum, m_total, largest);
    // Because largest starts at 0, curves that only cut give 0.
    m_largest = largest;
}
