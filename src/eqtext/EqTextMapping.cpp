/*
 * Maps parsed EQ text lines onto one channel's bands and HPF/LPF, reporting what each line becomes
 * and collecting the rows to write. MapToChannel walks the parsed lines in order. It sends peaks
 * and shelves to Mapper::MapBand and pass filters to Mapper::MapFilter. It finds 24 dB/octave
 * pairs by looking one line ahead and lets the second line copy the first's result through
 * pairHead. Mapper keeps the band counter in the ImportResult and one taken flag per pass filter,
 * so line order decides which band each line gets and which extra filter is dropped. Finish then
 * bypasses the remaining bands, and the rows are cut down to those that change the given block.
 */
#include "eqtext/EqTextMapping.h"

#include "model/ParamCatalogue.h"
#include "model/ValueScales.h"

#include <algorithm>
#include <cmath>

namespace eqtext {

namespace {

// Half a step of the frequency tables (about 36 steps an octave): a frequency this close beyond
// either end still takes the end entry; anything further is outside the table.
const double kRangeTolerance = std::exp2(1.0 / 72.0);
// The band and channel-filter tables are read as tenths of a hertz here: divided by 10 to get Hz,
// and multiplied by 10 before a lookup. HighFreqTable is used in hertz as it stands.
constexpr double kBandMinHz = FrequencyTable.front() / 10.0;
constexpr double kBandMaxHz = FrequencyTable.back() / 10.0;
// Channel filters: x1 19.7 … 303 Hz, x10 up to 3030 Hz, x100 up to 20600 Hz (index 123; 124 at
// x100 is the LPF's "OFF").
constexpr double kChannelFilterMinHz = FilterFreqTable[1] / 10.0;
constexpr int kX100MaxIndex = 123;
// The x100 range stops at index 123 rather than kChannelFilterMaxIndex, so its top is that entry
// in hertz times 100.
constexpr double kChannelFilterMaxHz = FilterFreqTable[kX100MaxIndex] / 10.0 * 100.0;
constexpr double kEchoHighPassMaxHz = FilterFreqTable[kEchoHighPassMaxIndex] / 10.0;
constexpr double kEchoLowPassMinHz = HighFreqTable.front();
constexpr double kEchoLowPassMaxHz = HighFreqTable[kEchoLowPassMaxIndex];
constexpr double kSqrt2 = 1.41421356237309505;
// 1/√2, the Q the echo and reverb filters are shown with, whatever Q the file gives.
constexpr double kButterworthQ = 0.70710678118654752;
// A 24 dB pair's Q within this of a fixed type's Q takes that type.
constexpr double kFixedQTolerance = 0.002;
constexpr uint16_t kEqBypassBit = 0x80;

// The ends are widened by a factor, not an offset, so the slack is the same fraction of an octave
// everywhere: with lo = 20 Hz, anything from about 19.81 Hz is still in range.
bool InRange(double f, double lo, double hi)
{
    return f >= lo / kRangeTolerance && f <= hi * kRangeTolerance;
}

bool IsShelf(FilterKind kind)
{
    return kind == FilterKind::LowShelf || kind == FilterKind::HighShelf;
}

bool IsPass(FilterKind kind)
{
    return kind == FilterKind::LowPass || kind == FilterKind::HighPass;
}

// The slope the file's line stands for: 24 dB/octave for a detected pair, otherwise 6 for a
// first-order line and 12 for any other.
double FileSlope(const ParsedFilter& f, bool pair)
{
    return pair ? 24.0 : (f.order == 1 ? 6.0 : 12.0);
}

// Whether line j continues the pass filter of line i as the second half of a 24 dB/octave pair.
bool IsPairOf(const ParsedFilter& a, const ParsedFilter& b)
{
    // Both lines must be ON, of the same pass kind and second order, with frequency and Q equal to
    // within one part in 10^9 of the first line's values.
    return a.on && b.on && IsPass(a.kind) && a.kind == b.kind && a.order == 2 && b.order == 2
        && std::abs(a.frequency - b.frequency) <= 1e-9 * a.frequency && std::abs(a.q - b.q) <= 1e-9 * a.q;
}

// Holds what carries from line to line while one channel is mapped: the band counter
// (result.bandsUsed) and the one-HPF/one-LPF rule in the two taken flags. Every placed value is
// appended to result.rows in mapping order. Finish must come after the last line.
class Mapper
{
public:
    explicit Mapper(ImportResult& result)
        : m_result(result)
        , m_rows(RowsOf(result.channel))
    { }

    // Places a peak or shelf on the next free band. A shelf is first turned into its centre and
    // RBJ Q, so the report compares like with like. The type and range checks come before the band
    // is claimed, so a dropped line leaves its band for the next line. A placed band writes rows
    // from base: mode, frequency index, gain, then the Q at +3 for a peak or +4 for a shelf.
    void MapBand(LineResult& out)
    {
        const ParsedFilter& f = out.line.filter;
        if (!IsShelf(f.kind) && f.kind != FilterKind::Peak) {
            Drop(out, DropReason::TypeNotHeld);
            return;
        }
        const bool shelf = IsShelf(f.kind);
        const ShelfShape shape = shelf ? ShelfShapeOf(f) : ShelfShape {f.frequency, f.q};
        out.fileFrequency = shape.centre;
        out.fileGain = f.gain;
        out.fileQ = shape.q;
        if (!InRange(shape.centre, kBandMinHz, kBandMaxHz)) {
            Drop(out, DropReason::FrequencyOutOfRange);
            return;
        }
        if (m_result.bandsUsed >= m_rows.bands) {
            Drop(out, DropReason::NoBandLeft);
            return;
        }
        const int band = m_result.bandsUsed++;
        out.band = band;
        out.target = Target::Band;
        out.outcome = f.on ? LineOutcome::Band : LineOutcome::BypassedBand;
        // Mode 0 (BYPASS) is used for an OFF line, which still gets its frequency, gain and Q
        // written; otherwise 1 is peak, 2 low shelf and 3 high shelf.
        out.mode = !f.on ? 0 : (f.kind == FilterKind::Peak ? 1 : (f.kind == FilterKind::LowShelf ? 2 : 3));
        out.frequencyIndex = NearestFrequencyIndex(shape.centre * 10.0);
        out.boxFrequency = EqFrequencyHz(out.frequencyIndex);
        out.gainValue = GainValueFromDb(f.gain, GainRounding::Nearest);
        out.boxGain = EqGainDb(out.gainValue);
        if (shelf) {
            // The shelf row holds the slope, which is the RBJ Q × √2, looked up in hundredths and
            // limited to kShelfQMaxIndex. The box's Q is divided back by √2. For example, an RBJ Q
            // of 0.7071 looks up 100, a slope of 1.00.
            out.qIndex = NearestIndex(QTable, shape.q * kSqrt2 * 100.0, 0, kShelfQMaxIndex);
            out.boxQ = QValue(out.qIndex) / kSqrt2;
        } else {
            out.qIndex = NearestQIndex(shape.q * 100.0);
            out.boxQ = QValue(out.qIndex);
        }
        const int base = m_rows.firstBandMode + band * kEqBandRows;
        m_result.rows.push_back({base, static_cast<uint16_t>(out.mode)});
        m_result.rows.push_back({base + 1, static_cast<uint16_t>(out.frequencyIndex)});
        m_result.rows.push_back({base + 2, static_cast<uint16_t>(out.gainValue)});
        m_result.rows.push_back({base + (shelf ? 4 : 3), static_cast<uint16_t>(out.qIndex)});
    }

    // Places an HP or LP line on the channel's HPF or LPF, or on the echo/reverb filter when the
    // channel's rows say effectFilters. The file's values are recorded before any drop so the
    // report can show them. The range check runs before the taken check, so an out-of-range line
    // is reported as such and never claims the filter. The first fitting line wins, and later ones
    // are dropped with NoFilterLeft.
    void MapFilter(LineResult& out, bool pair)
    {
        const ParsedFilter& f = out.line.filter;
        const bool high = f.kind == FilterKind::HighPass;
        out.target = high ? Target::HighPass : Target::LowPass;
        out.fileFrequency = f.frequency;
        out.fileQ = f.q;
        out.fileSlope = FileSlope(f, pair);
        if (!f.on) {
            Drop(out, DropReason::FilterOff);
            return;
        }
        bool& taken = high ? m_highPassTaken : m_lowPassTaken;
        const bool fits = m_rows.effectFilters ? EchoFilter(out, high) : ChannelFilter(out, high, pair);
        if (!fits) {
            Drop(out, DropReason::FrequencyOutOfRange);
            return;
        }
        if (taken) {
            Drop(out, DropReason::NoFilterLeft);
            return;
        }
        // Clearing the kept flag tells the report this filter will change.
        taken = true;
        (high ? m_result.highPassKept : m_result.lowPassKept) = false;
        out.outcome = LineOutcome::Filter;
        const int row = high ? m_rows.highPassRow : m_rows.lowPassRow;
        if (m_rows.effectFilters) {
            m_result.rows.push_back({row, static_cast<uint16_t>(out.frequencyIndex)});
            return;
        }
        m_result.rows.push_back({row, static_cast<uint16_t>(out.filterType)});
        // The multiplier goes ahead of the index, as the HPF and LPF thumbs send them.
        m_result.rows.push_back({row + 2, static_cast<uint16_t>(out.multiple)});
        m_result.rows.push_back({row + 1, static_cast<uint16_t>(out.frequencyIndex)});
        // Only the user-Q types 3 and 4 have a Q row; the fixed types carry their Q in the type
        // itself.
        if (out.filterType >= kUserQ12Type)
            m_result.rows.push_back({row + 3, static_cast<uint16_t>(out.qIndex)});
    }

    // The unused bands become BYPASS.
    void Finish()
    {
        // Only the mode row is written, so these bands keep the frequency, gain and Q the block
        // already has; bypassedBands lists them for the report.
        for (int band = m_result.bandsUsed; band < m_rows.bands; ++band) {
            m_result.bypassedBands.push_back(band);
            m_result.rows.push_back({m_rows.firstBandMode + band * kEqBandRows, 0});
        }
    }

private:
    // band is reset to -1 so that a dropped line never names a band.
    void Drop(LineResult& out, DropReason reason)
    {
        out.outcome = LineOutcome::Dropped;
        out.reason = reason;
        out.band = -1;
    }

    // Echo and reverb: one row per filter, a fixed Butterworth 12 dB/octave design.
    bool EchoFilter(LineResult& out, bool high)
    {
        // The file's slope and Q are not used: the box side is fixed at 12 dB/octave and 1/√2, and
        // filterType stays -1. The high-pass looks up FilterFreqTable from index 1 to
        // kEchoHighPassMaxIndex in tenths of a hertz; the low-pass uses HighFreqTable in hertz.
        const double f = out.fileFrequency;
        out.boxSlope = 12.0;
        out.boxQ = kButterworthQ;
        if (high) {
            if (!InRange(f, kChannelFilterMinHz, kEchoHighPassMaxHz))
                return false;
            out.frequencyIndex = NearestIndex(FilterFreqTable, f * 10.0, 1, kEchoHighPassMaxIndex);
            out.boxFrequency = EchoReverbHighPassHz(out.frequencyIndex);
        } else {
            if (!InRange(f, kEchoLowPassMinHz, kEchoLowPassMaxHz))
                return false;
            out.frequencyIndex = NearestHighFreqIndex(f);
            out.boxFrequency = EchoReverbLowPassHz(out.frequencyIndex);
        }
        return true;
    }

    // Checks the overall span first, then tries each multiplier m whose own span, scaled by
    // FilterMultiplier(m), holds the frequency. The index is looked up at f × 10 / scale, and the
    // error is taken in hertz on the frequency the box would play.
    bool ChannelFilter(LineResult& out, bool /*high*/, bool pair)
    {
        const double f = out.fileFrequency;
        if (!InRange(f, kChannelFilterMinHz, kChannelFilterMaxHz))
            return false;
        // The multiplier whose range holds the nearest entry; of two equally near, the smaller
        // multiplier (x1 30.3 Hz and x10 3.03 Hz cannot tie, but x1 303 and x10 30.3 can).
        double best = -1.0;
        for (int m = 0; m <= kMultipleMaxIndex; ++m) {
            const double scale = FilterMultiplier(m);
            const int hi = m == 2 ? kX100MaxIndex : kChannelFilterMaxIndex;
            if (!InRange(
                    f, kChannelFilterMinHz * scale, FilterFreqTable[static_cast<size_t>(hi)] / 10.0 * scale))
                continue;
            const int index = NearestIndex(FilterFreqTable, f * 10.0 / scale, 1, hi);
            const double error = std::abs(FilterFrequencyHz(index, m) - f);
            if (best < 0.0 || error < best) {
                best = error;
                out.multiple = m;
                out.frequencyIndex = index;
            }
        }
        out.boxFrequency = FilterFrequencyHz(out.frequencyIndex, out.multiple);
        const double q = out.fileQ;
        // A single line becomes user-Q type 3 at 12 dB/octave; a first-order line does too, so its
        // 6 dB/octave is reported against a 12 dB/octave box slope. A pair becomes type 4 unless
        // its Q lies within 0.002 of a fixed type's Q. For example, two plain HP lines, which the
        // parser gives Q 0.7071, take fixed type 2 and write no Q row.
        if (!pair) {
            out.filterType = kUserQ12Type;
            out.boxSlope = 12.0;
        } else {
            out.boxSlope = 24.0;
            out.filterType = kUserQ24Type;
            for (int t = 0; t < 3; ++t) {
                if (std::abs(q - kFilterTypeQ[t]) <= kFixedQTolerance)
                    out.filterType = t;
            }
        }
        if (out.filterType >= kUserQ12Type) {
            // The Q table is searched in hundredths between index 0 and kChannelFilterQMaxIndex.
            out.qIndex = NearestIndex(QTable, q * 100.0, 0, kChannelFilterQMaxIndex);
            out.boxQ = QValue(out.qIndex);
        } else {
            out.boxQ = kFilterTypeQ[out.filterType];
        }
        return true;
    }

    ImportResult& m_result;
    const EqChannelRows& m_rows;
    // Set by the first line placed on each filter; they are never cleared during one import.
    bool m_highPassTaken = false;
    bool m_lowPassTaken = false;
};

} // namespace

// An absent slope counts as 12 dB/octave. For a shelf given by its corner, the centre sits |gain|
// / (2 × slope) octaves from the corner: above it for a low shelf, below it for a high shelf. For
// example, LS at 100 Hz with 6 dB gain and slope 12 shifts by 2^0.25, to about 118.9 Hz. Without a
// Q, the slope gives the RBJ Q: at slope 12 (S = 1), d is 2 for any gain, so Q = 0.707; at slope 6
// with 6 dB gain, d ≈ 4.12 and Q ≈ 0.49.
ShelfShape ShelfShapeOf(const ParsedFilter& f)
{
    ShelfShape shape;
    const double slope = f.slope > 0.0 ? f.slope : 12.0;
    shape.centre = f.frequency;
    if (f.cornerFrequency) {
        const double shift = std::exp2(std::abs(f.gain) / (2.0 * slope));
        shape.centre = f.kind == FilterKind::LowShelf ? f.frequency * shift : f.frequency / shift;
    }
    if (f.hasQ) {
        shape.q = f.q;
    } else {
        const double a = std::pow(10.0, f.gain / 40.0);
        const double s = slope / 12.0;
        // A slope too steep for the gain has no real Q; the steepest shelf stands for it.
        const double d = std::max((a + 1.0 / a) * (1.0 / s - 1.0) + 2.0, 1e-6);
        shape.q = 1.0 / std::sqrt(d);
    }
    return shape;
}

// Fills the report fields that hold even for a refused file (decode status, encoding, preamp, band
// count, EQ bypass) before the status check, so a TooLarge file returns with no lines and no rows.
// After that, each parsed line yields exactly one LineResult, in file order.
ImportResult MapToChannel(const ParseResult& parsed, Channel channel, const ParamBlock& block)
{
    ImportResult result;
    result.channel = channel;
    result.status = parsed.status;
    result.encoding = parsed.encoding;
    result.replacedBytes = parsed.replacedBytes;
    result.preamp = parsed.preamp;
    result.hasPreamp = parsed.hasPreamp;
    result.bandCount = RowsOf(channel).bands;
    // The EQ select row, just before band 0's mode, holds the bypass flag in bit 7.
    result.eqBypassed = (GetParam(RowsOf(channel).firstBandMode - 1, block) & kEqBypassBit) != 0;
    if (parsed.status != DecodeStatus::Ok)
        return result;

    Mapper mapper(result);
    // Every iteration pushes exactly one entry, so this reserve keeps result.lines from
    // reallocating and keeps pairHead, a pointer into it, valid.
    result.lines.reserve(parsed.lines.size());
    const LineResult* pairHead = nullptr;
    for (size_t i = 0; i < parsed.lines.size(); ++i) {
        LineResult out;
        out.line = parsed.lines[i];
        switch (out.line.kind) {
        case LineKind::Blank:
        case LineKind::Comment:
        case LineKind::EmptySlot:
        case LineKind::Ignored:
            out.outcome = LineOutcome::Ignored;
            break;
        case LineKind::Malformed:
            out.outcome = LineOutcome::Malformed;
            break;
        case LineKind::Preamp:
            out.outcome = LineOutcome::Preamp;
            break;
        case LineKind::Filter: {
            const ParsedFilter& f = out.line.filter;
            // fileFilters takes every ON filter line, whether it is later placed or dropped.
            if (f.on)
                result.fileFilters.push_back(f);
            if (!IsPass(f.kind)) {
                mapper.MapBand(out);
                break;
            }
            // The second line of a pair follows the first onto its filter.
            if (pairHead != nullptr && IsPairOf(pairHead->line.filter, f)) {
                const LineResult& head = *pairHead;
                out.outcome = head.outcome == LineOutcome::Filter ? LineOutcome::Merged : head.outcome;
                out.reason = head.reason;
                out.target = head.target;
                out.fileFrequency = head.fileFrequency;
                out.fileQ = head.fileQ;
                out.fileSlope = head.fileSlope;
                out.boxFrequency = head.boxFrequency;
                out.boxQ = head.boxQ;
                out.boxSlope = head.boxSlope;
                out.filterType = head.filterType;
                out.multiple = head.multiple;
                out.frequencyIndex = head.frequencyIndex;
                out.qIndex = head.qIndex;
                pairHead = nullptr;
                result.lines.push_back(std::move(out));
                continue;
            }
            bool pair = false;
            // Pairing looks only at the very next kept line. A comment or ignored line between two
            // equal lines keeps them apart; blank lines were already left out by the parser.
            if (i + 1 < parsed.lines.size() && parsed.lines[i + 1].kind == LineKind::Filter)
                pair = IsPairOf(f, parsed.lines[i + 1].filter);
            mapper.MapFilter(out, pair);
            result.lines.push_back(std::move(out));
            pairHead = pair ? &result.lines.back() : nullptr;
            continue;
        }
        }
        // Any line that is not a pass filter ends a pending pair.
        pairHead = nullptr;
        result.lines.push_back(std::move(out));
    }
    mapper.Finish();
    // Only what differs from the block is an edit; a row named twice keeps its last value.
    std::vector<RowValue> changed;
    ParamBlock after = block;
    for (const RowValue& r : result.rows) {
        if (GetParam(r.index, after) == r.value)
            continue;
        StoreParam(r.index, r.value, after);
        std::erase_if(changed, [&](const RowValue& c) { return c.index == r.index; });
        changed.push_back(r);
    }
    result.rows = std::move(changed);
    return result;
}

ImportResult Import(std::string_view bytes, Channel channel, const ParamBlock& block)
{
    return MapToChannel(ParseEqText(bytes), channel, block);
}

// Rows with an index outside 0 … epi_Param_Count − 1 are skipped; for a repeated index, the last
// row wins.
ParamBlock WithRows(const ParamBlock& block, std::span<const RowValue> rows)
{
    ParamBlock out = block;
    for (const RowValue& r : rows) {
        if (r.index >= 0 && r.index < epi_Param_Count)
            StoreParam(r.index, r.value, out);
    }
    return out;
}

} // namespace eqtext
