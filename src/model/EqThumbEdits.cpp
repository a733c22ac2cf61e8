/*
 * Turns the frequency and gain at a dragged thumb's place into the table indices and values the
 * device fields take, looking each one up in the ValueScales tables. Input that is NaN or infinite
 * becomes 0 Hz or 0 dB before any lookup. Q indices are clamped to the range for the band's type.
 */
#include "model/EqThumbEdits.h"

#include "model/ValueScales.h"
#include "model/ValueText.h"

#include <algorithm>

namespace {

constexpr int kChannelFilterLastIndex = 143;
constexpr int kEffectHighPassLastIndex = 205;
constexpr int kX100PastTopIndex = 124;
constexpr int kPeakQMax = 100;
constexpr int kOtherQMax = 28;

int ChannelFilterIndex(double hz)
{
    return NearestIndex(FilterFreqTable, 10.0 * hz, 0, kChannelFilterLastIndex);
}

int QMax(bool peakBand)
{
    return peakBand ? kPeakQMax : kOtherQMax;
}

} // namespace

EqBandThumbWrite BandThumbWrite(double frequencyHz, double gainDb)
{
    const double gain = std::isfinite(gainDb) ? std::clamp(gainDb, -24.0, 12.0) : 0.0;
    const double hzTimes10 = std::isfinite(frequencyHz) ? frequencyHz * 10.0 : 0.0;
    return {FrequencyIndexFromHzTimes10(hzTimes10), GainValueFromDb(gain, GainRounding::TowardZero)};
}

EqFilterThumbWrite ChannelFilterThumbWrite(double f, int multiple)
{
    if (!std::isfinite(f))
        f = 0.0;
    // The ranges overlap, so a thumb has to pass an edge before the range switches. From x10 above
    // 3030 Hz it jumps to x100 at 30.7 (3070 Hz), and from x100 below 1970 Hz it returns to x10 at
    // 195.0 (1950 Hz). NaN reads as 0 Hz and drops one range.
    switch (multiple) {
    case 2:
        if (f > 20600.0)
            return {2, kX100PastTopIndex};
        if (f < 1970.0)
            return {1, ChannelFilterIndex(195.0)};
        return {2, ChannelFilterIndex(f / 100.0)};
    case 1:
        if (f > 3030.0)
            return {2, ChannelFilterIndex(30.7)};
        if (f < 197.0)
            return {0, ChannelFilterIndex(195.0)};
        return {1, ChannelFilterIndex(f / 10.0)};
    default:
        if (f > 303.0)
            return {1, ChannelFilterIndex(30.7)};
        return {0, ChannelFilterIndex(f)};
    }
}

int EffectHighPassThumbIndex(double frequencyHz, bool reverb)
{
    const double hzTimes10 = std::isfinite(frequencyHz) ? 10.0 * frequencyHz : 0.0;
    if (reverb && hzTimes10 < 197.0)
        return 0;
    return NearestIndex(FilterFreqTable, hzTimes10, 0, kEffectHighPassLastIndex);
}

int EffectLowPassThumbIndex(double frequencyHz)
{
    return NearestHighFreqIndex(std::isfinite(frequencyHz) ? frequencyHz : 0.0);
}

int QMarkerIndex(int currentIndex, int offset, bool peakBand)
{
    return std::clamp(currentIndex + offset, 0, QMax(peakBand));
}

int WheelQIndex(int currentIndex, int angleDelta, bool peakBand)
{
    if (angleDelta == 0)
        return std::clamp(currentIndex, 0, QMax(peakBand));
    // Integer division truncates toward zero: 240 gives 2 notches and −250 gives −2, while a
    // partial 60 or −60 still moves one step.
    const int notches = angleDelta / 120 != 0 ? angleDelta / 120 : (angleDelta > 0 ? 1 : -1);
    return std::clamp(currentIndex + notches, 0, QMax(peakBand));
}
