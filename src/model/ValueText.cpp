/*
 * Turns stored parameter values into display texts and parses typed texts back into stored values.
 * Each formatter asks ValueScales for the physical value, renders it with FormatFixed or IntText
 * and appends a unit; a few map special stored codes to "OFF" instead. Each parser goes through
 * ParseDecimal, which returns 0 for unreadable text rather than failing, then rounds or
 * nearest-searches the tables, adds a step `delta` and clamps to the row's range. Only file-local
 * constants are shared.
 */
#include "model/ValueText.h"

#include "model/ValueScales.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

const char* const kOffText = "OFF";

// The pitch level's centre (0.0) and the stored values a full refresh shows as off.
constexpr int kPitchCentre = 120;
// In a full refresh the pitch codes 117 ... 123 (-0.3 ... +0.3) all read OFF; elsewhere only 120
// does.
constexpr int kPitchDeadZoneLow = 117;
constexpr int kPitchDeadZoneHigh = 123;
// Stored 12 reads "3dB", stored 0 reads "-9dB".
constexpr int kInputGainZero = 9; // stored 9 = 0 dB
// Stored 8 reads OFF, 10 reads "2" and 5 reads "-3".
constexpr int kFeedbackOff = 8;
// Shown at the top x100 slider position of a high-pass in place of the table-derived frequency.
constexpr double kX100HighPassTopHz = 20600.0;

std::string IntText(long long value)
{
    // A long long needs at most 20 characters with its sign, so 24 always fits and the error code
    // is not checked.
    std::array<char, 24> buffer {};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Compares in long long before narrowing, so a wide value cannot wrap in the cast.
int ClampInt(long long value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : static_cast<int>(value));
}

// Strips every occurrence of the unit anywhere in the text, so "12 dB" and "dB12" both leave only
// the number and spaces.
std::string WithoutAll(std::string_view text, std::string_view unit)
{
    std::string out(text);
    for (auto at = out.find(unit); at != std::string::npos; at = out.find(unit, at))
        out.erase(at, unit.size());
    return out;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// For a number that overflows or underflows a double: whether its magnitude is at least 1,
// from the position of its first significant digit and its exponent. `text` starts at the
// number's first digit or its '.'.
bool MagnitudeAtLeastOne(std::string_view text)
{
    std::size_t i = 0;
    long long position = 0; // decimal exponent of the first significant digit
    bool found = false;
    long long integerDigits = 0;
    // Leading zeros are skipped: "00123" counts 3 digits, so the first significant digit sits at
    // 10^2.
    while (i < text.size() && IsDigit(text[i])) {
        if (found || text[i] != '0') {
            found = true;
            ++integerDigits;
        }
        ++i;
    }
    if (found) {
        position = integerDigits - 1;
    } else if (i < text.size() && text[i] == '.') {
        ++i;
        long long zeros = 0;
        while (i < text.size() && text[i] == '0') {
            ++zeros;
            ++i;
        }
        if (i >= text.size() || !IsDigit(text[i]))
            return false; // all zeros
        position = -(zeros + 1);
    }
    while (i < text.size() && (IsDigit(text[i]) || text[i] == '.'))
        ++i;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        while (i < text.size() && IsDigit(text[i])) {
            // Capped so the accumulation cannot overflow; any capped exponent is still far beyond
            // a double's range.
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negative)
            exponent = -exponent;
    }
    // "1e400" gives 0 + 400 >= 0, true; "0.001e-400" gives -3 - 400, false.
    return position + exponent >= 0;
}

// A double scaled to stored units as a bounded integer: rounding to nearest, the magnitude
// limited so the conversion is always defined.
long long RoundBounded(double value)
{
    constexpr double kBound = 1.0e12;
    // NaN fails this comparison and so reads as the upper bound.
    if (!(value < kBound))
        return static_cast<long long>(kBound);
    if (!(value > -kBound))
        return -static_cast<long long>(kBound);
    return std::llround(value);
}

} // namespace

std::string FormatFixed(double value, int decimals)
{
    // Enough room for any double in fixed notation (309 integer digits) plus the decimals.
    std::array<char, 400> buffer {};
    // Decimals kept to 0 ... 20; an empty string comes back if to_chars still fails.
    if (decimals < 0)
        decimals = 0;
    else if (decimals > 20)
        decimals = 20;
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer.data(), result.ptr);
}

std::string LevelText(int value)
{
    return IntText(value);
}

std::string PercentText(int value)
{
    return IntText(value) + "%";
}

std::string MsText(int value)
{
    return IntText(value) + "ms";
}

std::string FilterHzText(int freq, int multiple, bool isHighPass)
{
    // Only a high-pass reads 0 as OFF; a low-pass at 0 formats the table's 0 as "0.0Hz".
    if (isHighPass && freq == 0)
        return kOffText;
    return FormatFixed(FilterFrequencyHz(freq, multiple), 1) + "Hz";
}

int FilterSliderPosition(int position, int multiple)
{
    // With the x100 multiplier every position at or past kFilterX100LastPosition collapses onto
    // it.
    if (multiple == kMultipleMaxIndex && position >= kFilterX100LastPosition)
        return kFilterX100LastPosition;
    return position;
}

std::string FilterSliderText(int position, int multiple, bool isHighPass)
{
    // That collapsed position reads 20600.0Hz for a high-pass and OFF for a low-pass.
    if (multiple == kMultipleMaxIndex && position >= kFilterX100LastPosition)
        return isHighPass ? FormatFixed(kX100HighPassTopHz, 1) + "Hz" : std::string(kOffText);
    return FilterHzText(position, multiple, isHighPass);
}

std::string EchoHighPassHzText(int value)
{
    if (value == 0)
        return kOffText;
    return FormatFixed(EchoReverbHighPassHz(value), 1) + "Hz";
}

std::string EchoLowPassHzText(int value)
{
    // The low-pass table holds whole hertz, so the truncation loses nothing: value 0 reads
    // "5990Hz".
    return IntText(static_cast<long long>(EchoReverbLowPassHz(value))) + "Hz";
}

std::string FilterQText(int index)
{
    return FormatFixed(QValue(index), 2);
}

std::string LimitLevelText(int value, int offset)
{
    // Widened before subtracting: value 30 with offset 34 reads "-4dBu".
    return IntText(static_cast<long long>(value) - offset) + "dBu";
}

std::string LimitLevelTextForRow(int row, int value)
{
    return LimitLevelText(value, ThresholdOffset(row));
}

std::string AttackText(int value)
{
    return FormatFixed(AttackMs(value), 1) + "ms";
}

std::string ReleaseText(int value)
{
    return "Atk x " + IntText(ReleaseMultiple(value));
}

std::string RatioText(int value)
{
    return FormatFixed(RatioValue(value), 1);
}

std::string DelayText(int value)
{
    // Value 100 reads "10.0ms=3.46m".
    return FormatFixed(DelayMs(value), 1) + "ms=" + FormatFixed(DelayMetres(value), 2) + "m";
}

std::string PitchLevelText(int value, PitchTextContext context)
{
    const bool off = context == PitchTextContext::FullRefresh
        ? (value >= kPitchDeadZoneLow && value <= kPitchDeadZoneHigh)
        : value == kPitchCentre;
    if (off)
        return kOffText;
    // Value 125 reads "0.5"; outside a full refresh, 118 reads "-0.2".
    return FormatFixed((value - kPitchCentre) / 10.0, 1);
}

std::string InputGainText(int value)
{
    return IntText(static_cast<long long>(value) - kInputGainZero) + "dB";
}

std::string FeedbackText(int value)
{
    if (value == kFeedbackOff)
        return kOffText;
    return IntText(static_cast<long long>(value) - kFeedbackOff);
}

std::string ReverbTimeText(int value)
{
    // The table holds whole milliseconds, so the decimal is always 0: value 1 reads "62.0ms".
    return FormatFixed(ReverbTimeMs(value), 1) + "ms";
}

std::string EchoRightDelayText(int value)
{
    // Stored 0 reads "-50%", 50 reads "0%".
    return IntText(EchoRightDelayPercent(value)) + "%";
}

std::string GainEditText(int value)
{
    // Value 240 reads "0.0dB", 0 reads "-24.0dB"; codes above 360 are shown as they are.
    return FormatFixed(EqGainDb(value), 1) + "dB";
}

std::string FrequencyEditText(int index)
{
    const double hz = EqFrequencyHz(index);
    if (index <= kFrequencyEditLastDecimalIndex)
        return FormatFixed(hz, 1);
    // Every entry above 323 is a whole number of hertz.
    return IntText(static_cast<long long>(hz));
}

std::string QFieldText(int index)
{
    // Index 0 reads "0.40", index 56 reads "10.1" and index 100 reads "128".
    const int decimals = index <= 55 ? 2 : (index <= 95 ? 1 : 0);
    return FormatFixed(QValue(index), decimals);
}

std::string BandInfoText(int freqIndex, int gainValue, int qIndex)
{
    // Three lines: frequency with Hz, gain with dB, then the Q after "Q:".
    return FrequencyEditText(freqIndex) + "Hz\n" + GainEditText(gainValue) + "\nQ:" + QFieldText(qIndex);
}

// Skips leading white space and one sign, then reads the longest number prefix, so trailing text
// is ignored: " -12.5 kHz" gives -12.5. A value too large for a double gives the largest double
// and one too small gives 0.
double ParseDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A number starts with a digit, or with '.' and a digit; this also keeps out "inf", "nan"
    // and a second sign, which from_chars would take.
    const bool startsNumber = i < text.size()
        && (IsDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1])));
    if (!startsNumber)
        return 0.0;
    const std::string_view number = text.substr(i);
    double value = 0.0;
    const auto result
        = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = MagnitudeAtLeastOne(number) ? std::numeric_limits<double>::max() : 0.0;
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

int GainValueFromText(std::string_view text, int delta)
{
    // "+3.5 dB" becomes 3.5, then 35 + 240 + delta, 275 for delta 0, clamped to 0 ... 360;
    // unreadable text counts as 0 dB.
    const double dB = ParseDecimal(WithoutAll(text, "dB"));
    return ClampInt(RoundBounded(dB * 10.0) + kGainZeroValue + delta, kGainMinValue, kGainMaxValue);
}

int FrequencyIndexFromHzTimes10(double hzTimes10)
{
    // NaN and anything at or below 19.7 Hz give index 0; 20600 Hz or more gives the last index
    // without a search.
    if (!(hzTimes10 > FrequencyTable.front()))
        return 0;
    if (hzTimes10 >= FrequencyTable.back())
        return kFrequencyMaxIndex;
    return NearestFrequencyIndex(hzTimes10);
}

int FrequencyIndexFromText(std::string_view text, int delta)
{
    // "1000Hz" becomes 10000 tenths and index 204 before the delta.
    const double hz = ParseDecimal(WithoutAll(text, "Hz"));
    return ClampInt(
        static_cast<long long>(FrequencyIndexFromHzTimes10(hz * 10.0)) + delta, 0, kFrequencyMaxIndex);
}

int QIndexFromQTimes100(double qTimes100, bool peakBand)
{
    // Q 0.40 or below gives 0; a peaking band may reach index 100, other band types stop at index
    // 28 (Q 2.00): Q 5 gives 44 for a peak band and 28 otherwise.
    if (!(qTimes100 > QTable.front()))
        return 0;
    if (peakBand)
        return qTimes100 < QTable.back() ? NearestQIndex(qTimes100) : kQMaxIndex;
    return qTimes100 < QTable[kShelfQMaxIndex] ? NearestQIndex(qTimes100) : kShelfQMaxIndex;
}

int QIndexFromText(std::string_view text, bool peakBand, int delta)
{
    const double q = ParseDecimal(text);
    const int index = QIndexFromQTimes100(q * 100.0, peakBand);
    // The delta moves the index after the lookup, then the result is kept within the band type's
    // own maximum.
    return ClampInt(static_cast<long long>(index) + delta, 0, peakBand ? kQMaxIndex : kShelfQMaxIndex);
}
