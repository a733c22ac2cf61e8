#include "model/ValueScales.h"

#include <cmath>

namespace {

// Entry `index` of a table, the last entry for an index beyond it and the first for a negative one.
template<typename T, std::size_t N> T EntryOrLast(const std::array<T, N>& table, int index)
{
    if (index < 0)
        return table[0];
    if (static_cast<std::size_t>(index) >= N)
        return table[N - 1];
    return table[static_cast<std::size_t>(index)];
}

// Entry `index` of a table, or the box's own fallback for an index outside it.
template<typename T, std::size_t N> T EntryOr(const std::array<T, N>& table, int index, T fallback)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return fallback;
    return table[static_cast<std::size_t>(index)];
}

int ClampInt(long value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : static_cast<int>(value));
}

// Rounds a physical value scaled to stored units; NaN reads as 0 and the magnitude is bounded
// first so that the conversion to an integer is always defined.
long RoundBounded(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kBound = 1.0e9;
    if (value > kBound)
        value = kBound;
    else if (value < -kBound)
        value = -kBound;
    return std::lround(value);
}

// Whether `row` starts `rows` consecutive rows of the catalogue.
bool RowsInCatalogue(int row, int rows)
{
    return row >= 0 && row + rows <= epi_Param_Count;
}

} // namespace

// Each narrowed range starts at the entry that closes the range below it (990 is entry 84,
// 8570 entry 196, 83100 entry 314; for Q, 200 is entry 28 and 1350 entry 61), so a value just
// above a boundary can still land on the boundary entry when that one is nearer or tied.
int NearestFrequencyIndex(double hzTimes10)
{
    if (hzTimes10 <= 990)
        return NearestIndex(FrequencyTable, hzTimes10, 0, 86);
    if (hzTimes10 <= 8570)
        return NearestIndex(FrequencyTable, hzTimes10, 84, 197);
    if (hzTimes10 <= 83100)
        return NearestIndex(FrequencyTable, hzTimes10, 196, 315);
    if (hzTimes10 > 83100)
        return NearestIndex(FrequencyTable, hzTimes10, 314, 361);
    return 0; // NaN
}

int NearestQIndex(double qTimes100)
{
    if (qTimes100 <= 200)
        return NearestIndex(QTable, qTimes100, 0, 29);
    if (qTimes100 <= 1350)
        return NearestIndex(QTable, qTimes100, 28, 62);
    if (qTimes100 > 1350)
        return NearestIndex(QTable, qTimes100, 61, 100);
    return 0; // NaN
}

int NearestFilterFreqIndex(double hzTimes10, int hi)
{
    if (!(hzTimes10 >= FrequencyTable[0]))
        return 0; // below 19.7 Hz (or not a number): off
    if (hi > kEchoHighPassMaxIndex)
        hi = kEchoHighPassMaxIndex;
    return NearestIndex(FilterFreqTable, hzTimes10, 0, hi);
}

int NearestHighFreqIndex(double hz)
{
    return NearestIndex(HighFreqTable, hz, 0, kEchoLowPassMaxIndex);
}

double EqFrequencyHz(int index)
{
    return EntryOrLast(FrequencyTable, index) / 10.0;
}

double EqGainDb(int value)
{
    return value / 10.0 - 24.0;
}

int GainValueFromDb(double dB, GainRounding rounding)
{
    if (std::isnan(dB))
        return kGainZeroValue;
    const double tenths = dB * 10.0;
    long steps = 0;
    if (rounding == GainRounding::Nearest) {
        steps = RoundBounded(tenths);
    } else {
        // A gain computed from a stored code (code / 10 - 24) can land a hair inside the step it
        // came from; the nudge keeps exact tenths from truncating to their neighbour.
        constexpr double kNudge = 1e-6;
        steps = RoundBounded(std::trunc(tenths + (tenths < 0 ? -kNudge : kNudge)));
    }
    return ClampInt(steps + kGainZeroValue, kGainMinValue, kGainMaxValue);
}

double QValue(int index)
{
    return EntryOrLast(QTable, index) / 100.0;
}

uint32_t FilterMultiplier(int multiple)
{
    return EntryOrLast(MultiplierTable, multiple);
}

double FilterFrequencyHz(int freq, int multiple)
{
    return EntryOrLast(FilterFreqTable, freq) / 10.0 * FilterMultiplier(multiple);
}

int NearestChannelFilterIndex(double hz, int multiple)
{
    return NearestIndex(FilterFreqTable, hz * 10.0 / FilterMultiplier(multiple), 0, kChannelFilterMaxIndex);
}

double EchoReverbHighPassHz(int value)
{
    if (value <= 0)
        return 0.0;
    return FilterFreqTable[static_cast<std::size_t>(
               value > kEchoHighPassMaxIndex ? kEchoHighPassMaxIndex : value)]
        / 10.0;
}

double EchoReverbLowPassHz(int value)
{
    return EntryOrLast(HighFreqTable, value);
}

double DelayMs(int value)
{
    return value / 10.0;
}

double DelayMetres(int value)
{
    return DelayMs(value) * static_cast<double>(kMetresPerMillisecond);
}

int DelayValueFromMs(double ms)
{
    return ClampInt(RoundBounded(ms * 10.0), 0, kDelayMaxValue);
}

int DelayValueFromMetres(double metres)
{
    return DelayValueFromMs(metres / static_cast<double>(kMetresPerMillisecond));
}

int ThresholdOffset(int row)
{
    switch (row) {
    case epi_MusicL_Exp_LU:
    case epi_MusicR_Exp_LU:
    case epi_Mic_Exp_LU:
    case epi_Mic2_Exp_LU:
        return 90;
    case epi_MicLU:
    case epi_Mic2LU:
        return 34;
    case epi_MainLU:
    case epi_MainR_Cmp_LU:
    case epi_SubLU:
    case epi_SCCENLU:
    case epi_SCSURLU:
    case epi_SurR_Cmp_LU:
        return 20;
    default:
        return 0;
    }
}

int ThresholdMaxValue(int row)
{
    switch (ThresholdOffset(row)) {
    case 90:
        return kExpanderThresholdMaxValue;
    case 34:
    case 20:
        return kCompressorThresholdMaxValue;
    default:
        return 0;
    }
}

int ThresholdDbu(int row, int value)
{
    return value - ThresholdOffset(row);
}

int ThresholdValueFromDbu(int row, int dbu)
{
    return ClampInt(static_cast<long>(dbu) + ThresholdOffset(row), 0, ThresholdMaxValue(row));
}

double AttackMs(int value)
{
    return EntryOr(AttackTimeTable, value, kAttackFallbackTenthsMs) / 10.0;
}

int NearestAttackIndex(double ms)
{
    return NearestIndex(AttackTimeTable, ms * 10.0, 0, kAttackMaxIndex);
}

int ReleaseMultiple(int value)
{
    return EntryOr(ReleaseTable, value, kReleaseFallbackMultiple);
}

double ReleaseMs(int releaseValue, int attackValue)
{
    return ReleaseMultiple(releaseValue) * AttackMs(attackValue);
}

int NearestReleaseIndex(double multiple)
{
    return NearestIndex(ReleaseTable, multiple, 0, kReleaseMaxIndex);
}

double RatioValue(int value)
{
    return EntryOr(RatioTable, value, kRatioFallbackTimes10) / 10.0;
}

bool RatioIsInfinite(int value)
{
    return value == kRatioMaxIndex;
}

int NearestRatioIndex(double ratio)
{
    return NearestIndex(RatioTable, ratio * 10.0, 0, kRatioMaxIndex);
}

int ReverbTimeMs(int value)
{
    // floor(62.5 * value), also for values beyond the 0 ... 80 the slider offers.
    const long long tenfold = static_cast<long long>(value) * 125;
    return static_cast<int>(tenfold >= 0 ? tenfold / 2 : -((-tenfold + 1) / 2));
}

int ReverbTimeValueFromMs(double ms)
{
    return NearestIndex(ReverbTimeTable, ms, 0, kReverbTimeMaxValue);
}

int EchoRightDelayPercent(int value)
{
    return value - kEchoRightDelayCentre;
}

int EchoRightDelayValueFromPercent(int percent)
{
    return ClampInt(static_cast<long>(percent) + kEchoRightDelayCentre, 0, kEchoRightDelayMaxValue);
}

int MasterVolumeLimitRow(int volumeRow)
{
    switch (volumeRow) {
    case epi_Musicvolume:
        return epi_SysMusicLimterVolume;
    case epi_Micvolume:
        return epi_SysMicLimterVolume;
    case epi_Effectvolume:
        return epi_SysEffLimterVolume;
    default:
        return -1;
    }
}

int ClampMasterVolume(const ParamBlock& block, int volumeRow, int value)
{
    const int limitRow = MasterVolumeLimitRow(volumeRow);
    if (limitRow < 0)
        return value;
    return ClampInt(value, 0, GetParam(limitRow, block));
}

EqBand BandToEq(const ParamBlock& block, int bandModeRow)
{
    EqBand band;
    if (!RowsInCatalogue(bandModeRow, kEqBandRows))
        return band;
    band.kind = GetParam(bandModeRow, block);
    band.type = band.kind == 1 ? EqPeaking : EqShelving;
    band.frequency = EqFrequencyHz(GetParam(bandModeRow + 1, block));
    band.gain = EqGainDb(GetParam(bandModeRow + 2, block));
    band.q = QValue(GetParam(bandModeRow + 3, block));
    band.shelfQ = QValue(GetParam(bandModeRow + 4, block));
    return band;
}

FilterCurve FilterToCurve(const ParamBlock& block, int filterTypeRow, bool isHighPass)
{
    FilterCurve curve;
    curve.slope = -24.0;
    curve.q = 1.0;
    int typeByte = -1;
    if (RowsInCatalogue(filterTypeRow, 4)) {
        typeByte = GetParam(filterTypeRow, block);
        curve.frequency
            = FilterFrequencyHz(GetParam(filterTypeRow + 1, block), GetParam(filterTypeRow + 2, block));
    }
    switch (typeByte) {
    case 0:
        curve.designType = EqPassQ0577;
        break;
    case 1:
        curve.designType = EqPassQ0859;
        break;
    case 2:
        curve.designType = EqPassQ0707;
        break;
    case 3:
    case 4:
        curve.designType = EqPassUserQ;
        curve.slope = typeByte == 3 ? -12.0 : -24.0;
        curve.q = QValue(GetParam(filterTypeRow + 3, block));
        break;
    default:
        curve.designType = isHighPass ? EqPassQ0707 : EqPeaking;
        break;
    }
    // A low-pass at 0 Hz is drawn at 10 Hz, the lowest corner the response model computes.
    if (!isHighPass && curve.frequency == 0.0)
        curve.frequency = 10.0;
    return curve;
}

FilterCurve EchoReverbHighPass(const ParamBlock& block, int highPassRow)
{
    FilterCurve curve;
    curve.designType = EqPassQ0707;
    curve.slope = -12.0;
    curve.q = 1.0;
    if (RowsInCatalogue(highPassRow, 1))
        curve.frequency = EchoReverbHighPassHz(GetParam(highPassRow, block));
    return curve;
}

FilterCurve EchoReverbLowPass(const ParamBlock& block, int lowPassRow)
{
    FilterCurve curve;
    curve.designType = EqPassQ0707;
    curve.slope = -12.0;
    curve.q = 1.0;
    const int value = RowsInCatalogue(lowPassRow, 1) ? GetParam(lowPassRow, block) : 0;
    curve.frequency = EchoReverbLowPassHz(value);
    return curve;
}
