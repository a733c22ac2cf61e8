#pragma once
// What a dragged thumb of the EQ graph writes, from the frequency (Hz) and gain (dB) the graph
// reads at its place. Plain functions, no Qt.
//
// Channel filters (music, MIC and the outputs) have a multiplier x1 / x10 / x100 in front of their
// 144-entry frequency table, so a filter thumb dragged across a range's edge switches the
// multiplier and lands on the first usable entry of the new range:
//
//   multiplier  thumb frequency f     result
//   x100        f > 20600             index 124 (HPF 20600.0Hz, LPF "OFF")
//   x100        f < 1970              x10, index of 195.0
//   x100        otherwise             index of f / 100
//   x10         f > 3030              x100, index of 30.7
//   x10         f < 197               x1, index of 195.0
//   x10         otherwise             index of f / 10
//   x1          f > 303               x10, index of 30.7
//   x1          otherwise             index of f
//
// where the index of x is the nearest of entries 0 … 143 of FilterFreqTable to 10 · x.

#include <cmath>

struct EqBandThumbWrite
{
    int frequency; // FrequencyTable index 0 … 361
    int gain; // 0 … 360
};
// A band thumb at `frequencyHz`, `gainDb`: the frequency as the frequency field reads it, the gain
// clamped to −24 … +12 dB and truncated toward zero to a 0.1 dB step.
EqBandThumbWrite BandThumbWrite(double frequencyHz, double gainDb);

struct EqFilterThumbWrite
{
    int multiple; // 0 x1, 1 x10, 2 x100
    int index; // FREQ row 0 … 143 (124 at x100 beyond 20600 Hz)
};
EqFilterThumbWrite ChannelFilterThumbWrite(double frequencyHz, int multiple);

// The effect page's filters: the echo HPF (and a reverb HPF from 19.7 Hz) is the nearest of
// entries 0 … 205 of FilterFreqTable to 10 · f ("OFF", entry 0, only when it is the nearest);
// the reverb HPF is 0 below 19.7 Hz. Both LPFs are the nearest of HighFreqTable 0 … 64 to f.
int EffectHighPassThumbIndex(double frequencyHz, bool reverb);
int EffectLowPassThumbIndex(double frequencyHz);

// A Q marker moved `offset` pixels outwards from where the band's Q put it: the Q index the band
// gets, kept within 0 … 100 for a peaking band and 0 … 28 for the others.
int QMarkerIndex(int currentIndex, int offset, bool peakBand);
// The wheel over a band: one Q table step per notch of 120 (a partial notch counts as one).
int WheelQIndex(int currentIndex, int angleDelta, bool peakBand);
