#pragma once
// Display texts of stored values and the parsing of typed values, as the channel pages and the
// EQ band fields show and read them. Pure functions; the numbers are always written and read
// with a '.' decimal point, whatever the process locale says. The English texts ("OFF") are
// the translator's source strings.

#include <string>
#include <string_view>

// A number with a fixed count of decimals, as printf's "%.Nf" writes it in the "C" locale.
std::string FormatFixed(double value, int decimals);

// ---------------------------------------------------------------------------------------------
// Page controls
// ---------------------------------------------------------------------------------------------

std::string LevelText(int value); // "12"
std::string PercentText(int value); // "12%"
std::string MsText(int value); // "12ms"

// Channel HPF/LPF frequency: "OFF" for an HPF at index 0, else "%.1fHz" of the table frequency
// times the multiplier (an LPF at index 0 reads "0.0Hz").
std::string FilterHzText(int freq, int multiple, bool isHighPass);

// A channel filter slider moved to `position`: at x100 the positions above 123 are not usable;
// the slider goes back to 124, which is what gets stored, and an HPF then reads "20600.0Hz" and
// an LPF "OFF". Any other position reads as FilterHzText.
inline constexpr int kFilterX100LastPosition = 124;
int FilterSliderPosition(int position, int multiple);
std::string FilterSliderText(int position, int multiple, bool isHighPass);

// Echo and reverb filters: HPF "OFF" at 0, else "%.1fHz"; LPF "%dHz" of the whole-hertz table.
std::string EchoHighPassHzText(int value);
std::string EchoLowPassHzText(int value);

// Q of a channel filter: "%.2f".
std::string FilterQText(int index);

// Compressor/expander threshold: "%ddBu" of value - offset; the row form looks the offset up.
std::string LimitLevelText(int value, int offset);
std::string LimitLevelTextForRow(int row, int value);

std::string AttackText(int value); // "%.1fms"; an index beyond the table reads "0.5ms"
std::string ReleaseText(int value); // "Atk x %d"; an index beyond the table reads "Atk x 2"
std::string RatioText(int value); // "%.1f"; an index beyond the table reads "1.0", 40 "100.0"

// Output delay: "%.1fms=%.2fm", e.g. 100 → "10.0ms=3.46m".
std::string DelayText(int value);

// Pitch level, stored 0 ... 240 around 120. Right after the slider moves only 120 reads "OFF";
// a full refresh shows the whole dead zone 117 ... 123 as "OFF". Otherwise "%.1f" of
// (value - 120) / 10.
enum class PitchTextContext { AfterChange, FullRefresh };
std::string PitchLevelText(int value, PitchTextContext context);

std::string InputGainText(int value); // "%ddB" of value - 9
std::string FeedbackText(int value); // "OFF" at 8, else "%d" of value - 8
std::string ReverbTimeText(int value); // "%.1fms" of the reverb time scale
std::string EchoRightDelayText(int value); // "%d%%" of value - 50

// ---------------------------------------------------------------------------------------------
// EQ band fields
// ---------------------------------------------------------------------------------------------

// Gain edit: "%.1fdB" of value / 10 - 24.
std::string GainEditText(int value);
// Frequency edit, no unit: "%.1f" Hz up to index 323, whole hertz above.
inline constexpr int kFrequencyEditLastDecimalIndex = 323;
std::string FrequencyEditText(int index);
// Q field: "%.2f" up to index 55, "%.1f" for 56 ... 95, "%.0f" above.
std::string QFieldText(int index);
// Band information tip: "<freq>Hz\n<gain>\nQ:<q>" from the three field texts above; qIndex is
// the index the band's Q field shows (Q for a peaking band, Q2 otherwise).
std::string BandInfoText(int freqIndex, int gainValue, int qIndex);

// ---------------------------------------------------------------------------------------------
// Typed values
// ---------------------------------------------------------------------------------------------

// The decimal number a text starts with, after leading white space: an optional sign, digits
// with an optional '.' and exponent; whatever follows is ignored. Text that does not start
// with a number (including "inf" and "nan") reads as 0. A number too large for a double reads
// as the largest double of its sign, one too small as 0. Never reads outside `text`.
double ParseDecimal(std::string_view text);

// Gain edit: "dB" removed, g read; 240 + 10 * g rounded to the nearest step, plus `delta`
// (the edit's step), clamped to 0 ... 360.
int GainValueFromText(std::string_view text, int delta = 0);

// Frequency index for a frequency in tenths of a hertz: 0 up to 197, 361 from 206000, else
// the nearest FrequencyTable entry.
int FrequencyIndexFromHzTimes10(double hzTimes10);
// Frequency edit: "Hz" removed, f read; the index of f * 10 plus `delta`, clamped to 0 ... 361.
int FrequencyIndexFromText(std::string_view text, int delta = 0);

// Q index for Q * 100: 0 up to 40; a peaking band takes the nearest QTable entry below 12800
// and 100 from there on, the other band types the nearest entry below 200 and 28 from there on.
int QIndexFromQTimes100(double qTimes100, bool peakBand);
// Q field: q read; the index of q * 100 plus `delta`, clamped to 0 ... 100 for a peaking band
// and 0 ... 28 for the others.
int QIndexFromText(std::string_view text, bool peakBand, int delta = 0);
