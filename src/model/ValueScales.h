#pragma once
// The scales behind the small integers of the parameter block: lookup tables, the arithmetic that
// turns a stored value into a physical one and back, and the conversion of a stored EQ band or
// filter into the records the EQ response model draws.

#include "model/EqBand.h"
#include "model/ParamBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------------------------

// EQ band centre frequencies in tenths of a hertz, 19.7 Hz ... 20600 Hz, about 36 steps an octave.
// clang-format off
inline constexpr std::array<uint32_t, 362> FrequencyTable = {
    /*   0 */ 197, 201, 205, 209, 213, 217, 221, 225, 230, 234,
    /*  10 */ 239, 243, 248, 253, 258, 263, 268, 273, 278, 284,
    /*  20 */ 289, 295, 301, 307, 313, 319, 325, 331, 338, 344,
    /*  30 */ 351, 358, 365, 372, 379, 386, 394, 401, 409, 417,
    /*  40 */ 425, 434, 442, 451, 459, 468, 477, 487, 496, 506,
    /*  50 */ 516, 526, 536, 546, 557, 568, 579, 590, 601, 613,
    /*  60 */ 625, 637, 650, 662, 675, 688, 702, 715, 729, 743,
    /*  70 */ 758, 772, 787, 803, 818, 834, 850, 867, 884, 901,
    /*  80 */ 919, 940, 950, 970, 990, 1010, 1030, 1050, 1070, 1090,
    /*  90 */ 1110, 1140, 1160, 1180, 1200, 1230, 1250, 1270, 1300, 1320,
    /* 100 */ 1350, 1380, 1400, 1430, 1460, 1490, 1520, 1540, 1570, 1610,
    /* 110 */ 1640, 1670, 1700, 1730, 1770, 1800, 1840, 1870, 1910, 1950,
    /* 120 */ 1980, 2020, 2060, 2100, 2140, 2180, 2230, 2270, 2310, 2360,
    /* 130 */ 2410, 2450, 2500, 2550, 2600, 2650, 2700, 2750, 2810, 2860,
    /* 140 */ 2920, 2970, 3030, 3090, 3150, 3210, 3270, 3340, 3400, 3470,
    /* 150 */ 3540, 3600, 3670, 3750, 3820, 3890, 3970, 4050, 4120, 4200,
    /* 160 */ 4290, 4370, 4450, 4540, 4630, 4720, 4810, 4900, 5000, 5100,
    /* 170 */ 5200, 5300, 5400, 5510, 5610, 5720, 5830, 5950, 6060, 6180,
    /* 180 */ 6300, 6420, 6550, 6670, 6800, 6940, 7070, 7210, 7350, 7490,
    /* 190 */ 7640, 7790, 7940, 8090, 8250, 8410, 8570, 8740, 8910, 9080,
    /* 200 */ 9260, 9440, 9620, 9810, 10000, 10200, 10400, 10600, 10800, 11000,
    /* 210 */ 11200, 11400, 11700, 11900, 12100, 12400, 12600, 12800, 13100, 13300,
    /* 220 */ 13600, 13900, 14100, 14400, 14700, 15000, 15300, 15600, 15900, 16200,
    /* 230 */ 16500, 16800, 17100, 17500, 17800, 18200, 18500, 18900, 19200, 19600,
    /* 240 */ 20000, 20400, 20800, 21200, 21600, 22000, 22400, 22900, 23300, 23800,
    /* 250 */ 24200, 24700, 25200, 25700, 26200, 26700, 27200, 27700, 28300, 28800,
    /* 260 */ 29400, 30000, 30500, 31100, 31700, 32400, 33000, 33600, 34300, 35000,
    /* 270 */ 35600, 36300, 37000, 37800, 38500, 39200, 40000, 40800, 41600, 42400,
    /* 280 */ 43200, 44000, 44900, 45800, 46700, 47600, 48500, 49400, 50400, 51400,
    /* 290 */ 52400, 53400, 54400, 55500, 56600, 57700, 58800, 59900, 61100, 62300,
    /* 300 */ 63500, 64700, 66000, 67300, 68600, 69900, 71300, 72700, 74100, 75500,
    /* 310 */ 77000, 78500, 80000, 81600, 83100, 84800, 86400, 88100, 89800, 91500,
    /* 320 */ 93300, 95100, 97000, 98900, 101000, 103000, 105000, 107000, 109000, 111000,
    /* 330 */ 113000, 115000, 118000, 120000, 122000, 125000, 127000, 129000, 132000, 135000,
    /* 340 */ 137000, 140000, 143000, 145000, 148000, 151000, 154000, 157000, 160000, 163000,
    /* 350 */ 166000, 170000, 173000, 176000, 180000, 183000, 187000, 190000, 194000, 198000,
    /* 360 */ 202000, 206000,
};

// Corner frequencies of the echo and reverb low-pass filters, in whole hertz. Entry 5 (6660) is
// out of line with its neighbours; the box uses it as it stands.
inline constexpr std::array<uint32_t, 66> HighFreqTable = {
    /*  0 */ 5990, 6110, 6230, 6350, 6470, 6660, 6730, 6860, 6990, 7130,
    /* 10 */ 7270, 7410, 7550, 7700, 7850, 8000, 8160, 8310, 8480, 8640,
    /* 20 */ 8810, 8980, 9150, 9330, 9510, 9700, 9890, 10100, 10300, 10500,
    /* 30 */ 10700, 10900, 11100, 11300, 11500, 11800, 12000, 12200, 12500, 12700,
    /* 40 */ 12900, 13200, 13500, 13700, 14000, 14300, 14500, 14800, 15100, 15400,
    /* 50 */ 15700, 16000, 16300, 16600, 17000, 17300, 17600, 18000, 18300, 18700,
    /* 60 */ 19000, 19400, 19800, 20200, 20600, 21000,
};

// Q values times 100, 0.40 ... 128.00.
inline constexpr std::array<uint16_t, 101> QTable = {
    /*   0 */ 40, 42, 45, 47, 50, 53, 56, 59, 63, 67,
    /*  10 */ 71, 75, 79, 84, 89, 94, 100, 106, 112, 119,
    /*  20 */ 126, 130, 140, 150, 160, 170, 180, 190, 200, 210,
    /*  30 */ 220, 240, 250, 270, 280, 300, 320, 340, 360, 380,
    /*  40 */ 400, 420, 450, 480, 500, 530, 570, 600, 630, 670,
    /*  50 */ 710, 760, 800, 850, 900, 950, 1010, 1070, 1130, 1200,
    /*  60 */ 1270, 1350, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100,
    /*  70 */ 2300, 2400, 2500, 2700, 2900, 3000, 3200, 3400, 3600, 3800,
    /*  80 */ 4000, 4300, 4500, 4800, 5100, 5400, 5700, 6000, 6400, 6800,
    /*  90 */ 7200, 7600, 8100, 8500, 9100, 9600, 10200, 10800, 11400, 12100,
    /* 100 */ 12800,
};
// clang-format on

// Channel filter and echo/reverb high-pass frequencies: entry 0 is "off" (0), entries 1 ... 205
// are FrequencyTable 0 ... 204 (tenths of a hertz, 19.7 ... 1000.0 Hz) and entries 206 ... 271
// are the HighFreqTable values copied as they are (whole hertz, so the table is only sorted
// over 0 ... 205, which is all any search uses).
inline constexpr std::size_t kFilterFreqTableSize = 1 + 205 + HighFreqTable.size();
inline constexpr std::array<uint32_t, kFilterFreqTableSize> FilterFreqTable = [] {
    std::array<uint32_t, kFilterFreqTableSize> table {};
    for (std::size_t i = 0; i < 205; ++i)
        table[1 + i] = FrequencyTable[i];
    for (std::size_t i = 0; i < HighFreqTable.size(); ++i)
        table[206 + i] = HighFreqTable[i];
    return table;
}();

// Frequency multiplier of a channel filter, indexed by its Multiple row ("x1", "x10", "x100").
inline constexpr std::array<uint32_t, 3> MultiplierTable = {1, 10, 100};

// Compressor and expander attack times in tenths of a millisecond.
inline constexpr std::array<uint16_t, 16> AttackTimeTable
    = {5, 7, 10, 14, 20, 28, 40, 57, 80, 110, 160, 230, 320, 450, 640, 900};
// Release time as a multiple of the attack time.
inline constexpr std::array<uint16_t, 8> ReleaseTable = {2, 4, 5, 8, 12, 16, 24, 32};
// Compressor and expander ratio times 10; the last entry (100.0) stands for an infinite ratio.
inline constexpr std::array<uint16_t, 41> RatioTable
    = {10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 90, 96, 102,
        108, 114, 120, 130, 140, 150, 160, 170, 180, 190, 200, 220, 240, 260, 300, 1000};

// Reverb time in milliseconds for ReverbTime values 0 ... 80: floor(62.5 * value).
inline constexpr std::array<uint16_t, 81> ReverbTimeTable = [] {
    std::array<uint16_t, 81> table {};
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = static_cast<uint16_t>(k * 125 / 2);
    return table;
}();

// ---------------------------------------------------------------------------------------------
// Ranges and fixed points of the stored values
// ---------------------------------------------------------------------------------------------

inline constexpr int kGainMinValue = 0; // -24.0 dB
inline constexpr int kGainZeroValue = 240; // 0.0 dB: the box stores tenths of a dB above -24
inline constexpr int kGainMaxValue = 360; // +12.0 dB
inline constexpr int kFrequencyMaxIndex = 361;
inline constexpr int kQMaxIndex = 100; // Q row of a peaking band
inline constexpr int kShelfQMaxIndex = 28; // Q2 row, used by the other band types
inline constexpr int kChannelFilterMaxIndex = 143; // FREQ row of a channel HPF/LPF
inline constexpr int kChannelFilterQMaxIndex = 23;
inline constexpr int kEchoHighPassMaxIndex = 205; // echo and reverb HPF rows (0 = off)
inline constexpr int kEchoLowPassMaxIndex = 64; // echo and reverb LPF rows
inline constexpr int kMultipleMaxIndex = 2;
inline constexpr int kAttackMaxIndex = 15;
inline constexpr int kReleaseMaxIndex = 7;
inline constexpr int kRatioMaxIndex = 40; // the infinite ratio
inline constexpr int kReverbTimeMaxValue = 80;
inline constexpr int kDelayMaxValue = 500; // output delays, tenths of a millisecond
inline constexpr int kEchoRightDelayMaxValue = 100;
inline constexpr int kEchoRightDelayCentre = 50; // stored 50 = 0 %
inline constexpr int kExpanderThresholdMaxValue = 87;
inline constexpr int kCompressorThresholdMaxValue = 34;

// What an attack, release or ratio index beyond its table reads as.
inline constexpr uint16_t kAttackFallbackTenthsMs = 5; // 0.5 ms
inline constexpr uint16_t kReleaseFallbackMultiple = 2;
inline constexpr uint16_t kRatioFallbackTimes10 = 10; // 1.0

// Sound travels 0.346 m in a millisecond. Kept in single precision: the metre texts are rounded
// from this exact float.
inline constexpr float kMetresPerMillisecond = 0.346f;

// ---------------------------------------------------------------------------------------------
// Nearest-index search
// ---------------------------------------------------------------------------------------------

// The index in [lo, hi] of a table sorted ascending over that range whose entry is nearest to
// `value`; of two equally near entries the lower index wins. A binary search that narrows the
// range to two neighbours and then picks the nearer one. lo and hi are clamped to the table.
// Usable in constant expressions.
template<typename T, std::size_t N>
constexpr int NearestIndex(const std::array<T, N>& table, double value, int lo, int hi)
{
    static_assert(N > 0);
    const int last = static_cast<int>(N) - 1;
    lo = lo < 0 ? 0 : (lo > last ? last : lo);
    hi = hi < lo ? lo : (hi > last ? last : hi);
    // A value beyond either end lands on that end anyway; pulling it in keeps infinities (and
    // NaN, which goes to lo) from turning the final comparison into a tie.
    const double lowest = static_cast<double>(table[lo]);
    const double highest = static_cast<double>(table[hi]);
    if (!(value > lowest))
        value = lowest;
    else if (value > highest)
        value = highest;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (mid == lo || mid == hi)
            break;
        const double entry = static_cast<double>(table[mid]);
        if (value >= entry) {
            if (entry == value)
                return mid;
            lo = mid;
        } else {
            hi = mid;
        }
    }
    if (lo == hi)
        return lo;
    const double toLo = value - static_cast<double>(table[lo]);
    const double toHi = value - static_cast<double>(table[hi]);
    const double distLo = toLo < 0 ? -toLo : toLo;
    const double distHi = toHi < 0 ? -toHi : toHi;
    return distHi < distLo ? hi : lo;
}

// The searches with their starting ranges narrowed to the part of the table the value falls in.
int NearestFrequencyIndex(double hzTimes10); // FrequencyTable
int NearestQIndex(double qTimes100); // QTable
// FilterFreqTable over 0 ... hi (at most 205); below 19.7 Hz gives 0 (off) without a search.
// (Where "off" must only win when it is the nearest entry, search FilterFreqTable directly.)
int NearestFilterFreqIndex(double hzTimes10, int hi = kEchoHighPassMaxIndex);
int NearestHighFreqIndex(double hz); // HighFreqTable over 0 ... 64

// ---------------------------------------------------------------------------------------------
// Stored value -> physical value, and back
// ---------------------------------------------------------------------------------------------
// Indices beyond a table (a block can hold any byte) read the table's last entry, except where
// the box defines its own fallback (attack, release, ratio).

// EQ band frequency, Hz.
double EqFrequencyHz(int index);
// EQ band gain, dB (value / 10 - 24); not clamped, so odd stored codes show as they are.
double EqGainDb(int value);
// Stored gain for a gain in dB: 240 + 10 * dB, clamped to 0 ... 360. Nearest rounds the tenths
// to the nearest step (half away from zero); TowardZero truncates them toward zero, as the
// graph's band thumbs do (a gain within a millionth of a step of a whole step counts as that
// step, so a gain computed from a stored code truncates back to it). NaN reads as 0 dB.
enum class GainRounding { Nearest, TowardZero };
int GainValueFromDb(double dB, GainRounding rounding = GainRounding::Nearest);

// Q of an EQ band (Q and Q2 rows) and of a channel filter.
double QValue(int index);

// Channel filter: FilterFreqTable[freq] / 10 * multiplier[multiple] Hz.
double FilterFrequencyHz(int freq, int multiple);
uint32_t FilterMultiplier(int multiple);
// FREQ row (0 ... 143) for a frequency in Hz at a given multiplier.
int NearestChannelFilterIndex(double hz, int multiple);

// Echo and reverb filters. High-pass: 0 = off (0 Hz), otherwise FilterFreqTable[value] / 10 Hz
// for 1 ... 205 (a larger value reads as 205). Low-pass: HighFreqTable[value] Hz.
double EchoReverbHighPassHz(int value);
double EchoReverbLowPassHz(int value);

// Output delays: value / 10 ms, and that many ms times 0.346 m.
double DelayMs(int value);
double DelayMetres(int value);
int DelayValueFromMs(double ms); // rounded, clamped to 0 ... 500
int DelayValueFromMetres(double metres);

// Compressor and expander thresholds: dBu = value - offset, the offset by the row's group
// (90 for the music and microphone expanders, 34 for the microphone compressors, 20 for the
// output compressors). Rows that are not thresholds have offset 0 and a maximum of 0.
int ThresholdOffset(int row);
int ThresholdMaxValue(int row);
int ThresholdDbu(int row, int value);
int ThresholdValueFromDbu(int row, int dbu); // clamped to 0 ... ThresholdMaxValue(row)

// Attack time in ms (index beyond the table: 0.5 ms).
double AttackMs(int value);
int NearestAttackIndex(double ms);
// Release as a multiple of the attack (index beyond the table: 2) and as a time.
int ReleaseMultiple(int value);
double ReleaseMs(int releaseValue, int attackValue);
int NearestReleaseIndex(double multiple);
// Ratio (index beyond the table: 1.0); index 40 reads 100.0 and means infinite.
double RatioValue(int value);
bool RatioIsInfinite(int value);
int NearestRatioIndex(double ratio); // an infinite ratio, or 100 and above, gives 40

// Reverb time in ms for a ReverbTime value, and the nearest value (0 ... 80) for a time.
int ReverbTimeMs(int value);
int ReverbTimeValueFromMs(double ms);

// Echo right-channel delay: stored 0 ... 100 reads -50 ... +50 %.
int EchoRightDelayPercent(int value);
int EchoRightDelayValueFromPercent(int percent); // clamped to 0 ... 100

// Master volumes (Musicvolume, Micvolume, Effectvolume) and the rows that limit them;
// -1 for any other row.
int MasterVolumeLimitRow(int volumeRow);
// A master volume kept within 0 ... the value of its limit row in `block`.
int ClampMasterVolume(const ParamBlock& block, int volumeRow, int value);

// ---------------------------------------------------------------------------------------------
// Bands and filters for the EQ response model
// ---------------------------------------------------------------------------------------------

// One EQ band of `block`: bandModeRow is the band's mode row; freq, gain, Q and Q2 follow it.
// A row that does not start a complete band in the catalogue gives a default (flat) record.
EqBand BandToEq(const ParamBlock& block, int bandModeRow);

// A channel HPF or LPF of `block`: filterTypeRow is its type row; FREQ, Multiple and Q follow it.
FilterCurve FilterToCurve(const ParamBlock& block, int filterTypeRow, bool isHighPass);

// The echo and reverb filters: second-order Butterworth (design type 1, -12 dB, Q 1.0) from the
// HPF row (EchoHPF_FREQ, ReverbHPF_FREQ) or the LPF row (EchoLPF_FREQ, ReverbLPF_FREQ).
FilterCurve EchoReverbHighPass(const ParamBlock& block, int highPassRow);
FilterCurve EchoReverbLowPass(const ParamBlock& block, int lowPassRow);

// ---------------------------------------------------------------------------------------------
// Compile-time checks of the tables
// ---------------------------------------------------------------------------------------------

namespace value_scales_detail {
template<typename T, std::size_t N>
constexpr bool StrictlyAscending(const std::array<T, N>& table, std::size_t first, std::size_t last)
{
    for (std::size_t i = first; i < last; ++i) {
        if (!(table[i] < table[i + 1]))
            return false;
    }
    return true;
}
} // namespace value_scales_detail

static_assert(FrequencyTable.size() == 362 && HighFreqTable.size() == 66 && FilterFreqTable.size() == 272);
static_assert(QTable.size() == 101 && AttackTimeTable.size() == 16 && ReleaseTable.size() == 8);
static_assert(RatioTable.size() == 41 && ReverbTimeTable.size() == 81);
static_assert(FrequencyTable[0] == 197 && FrequencyTable[204] == 10000 && FrequencyTable[361] == 206000);
static_assert(FrequencyTable[324] == 101000);
static_assert(HighFreqTable[0] == 5990 && HighFreqTable[5] == 6660 && HighFreqTable[64] == 20600);
static_assert(FilterFreqTable[0] == 0 && FilterFreqTable[1] == 197 && FilterFreqTable[143] == 3030);
static_assert(FilterFreqTable[205] == 10000 && FilterFreqTable[206] == 5990 && FilterFreqTable[271] == 21000);
static_assert(QTable[0] == 40 && QTable[16] == 100 && QTable[28] == 200 && QTable[100] == 12800);
static_assert(ReverbTimeTable[1] == 62 && ReverbTimeTable[3] == 187 && ReverbTimeTable[80] == 5000);
static_assert(RatioTable[kRatioMaxIndex] == 1000);
static_assert(value_scales_detail::StrictlyAscending(FrequencyTable, 0, 361));
static_assert(value_scales_detail::StrictlyAscending(HighFreqTable, 0, 65));
static_assert(value_scales_detail::StrictlyAscending(FilterFreqTable, 0, 205));
static_assert(value_scales_detail::StrictlyAscending(QTable, 0, 100));
static_assert(value_scales_detail::StrictlyAscending(AttackTimeTable, 0, 15));
static_assert(value_scales_detail::StrictlyAscending(ReleaseTable, 0, 7));
static_assert(value_scales_detail::StrictlyAscending(RatioTable, 0, 40));
static_assert(NearestIndex(FrequencyTable, 100000, 0, 361) == 324);
static_assert(NearestIndex(QTable, 41, 0, 100) == 0); // 41 lies halfway between 40 and 42
