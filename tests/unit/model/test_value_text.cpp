// Display texts of stored values and the parsing of typed values.
#include "model/ValueScales.h"
#include "model/ValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Each case holds a label and a function that builds the text, so the formatter runs only when the
// test body calls it.
struct TextCase
{
    const char* what;
    // The case lists use lambdas with no captures, which convert to this plain function pointer; a
    // lambda that captured anything would not compile here.
    std::string (*format)();
    const char* expected;
};

// gtest finds this overload by argument-dependent lookup in this namespace, so a failing case is
// reported by its label instead of by the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.what;
}

// One fixture serves three instantiations below, and each instantiation's name prefixes the
// generated test names to group the results.
class DisplayText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(DisplayText, ReadsExactly)
{
    const TextCase& c = GetParam();
    // EXPECT_EQ compares the std::string with the const char* by content through operator==.
    EXPECT_EQ(c.format(), c.expected) << c.what;
}

// From the cases: an index of 0 reads OFF only for a high-pass filter, while a low-pass filter
// shows "0.0Hz". On the x100 slider, positions 124 and up read "20600.0Hz" for high-pass but OFF
// for low-pass. Attack, release and ratio indexes past their tables fall back to the index-0 text.
// DelayText steps 0.1 ms, so 100 gives 10.0ms, and it adds the distance in metres. FeedbackText
// and EchoRightDelayText are centred on 8 and 50. LimitLevelText reads level minus the second
// argument: 34 and 20 give 14dBu.
INSTANTIATE_TEST_SUITE_P(PageControls, DisplayText,
    ::testing::Values(TextCase {"level", [] { return LevelText(84); }, "84"},
        TextCase {"percent", [] { return PercentText(12); }, "12%"},
        TextCase {"ms", [] { return MsText(250); }, "250ms"},
        TextCase {"HPF at index 0", [] { return FilterHzText(0, 0, true); }, "OFF"},
        TextCase {"LPF at index 0 has no OFF", [] { return FilterHzText(0, 0, false); }, "0.0Hz"},
        TextCase {"HPF FREQ 60 x1", [] { return FilterHzText(60, 0, true); }, "61.3Hz"},
        TextCase {"LPF FREQ 143 x100", [] { return FilterHzText(143, 2, false); }, "30300.0Hz"},
        TextCase {"HPF FREQ 1 x10", [] { return FilterHzText(1, 1, true); }, "197.0Hz"},
        TextCase {"x100 HPF slider at 123 is still itself", [] { return FilterSliderText(123, 2, true); },
            "20600.0Hz"},
        TextCase {"x100 HPF slider at 124", [] { return FilterSliderText(124, 2, true); }, "20600.0Hz"},
        TextCase {"x100 HPF slider at 143", [] { return FilterSliderText(143, 2, true); }, "20600.0Hz"},
        TextCase {"x100 LPF slider at 124", [] { return FilterSliderText(124, 2, false); }, "OFF"},
        TextCase {"x100 LPF slider at 123", [] { return FilterSliderText(123, 2, false); }, "20600.0Hz"},
        TextCase {"x10 HPF slider at 143", [] { return FilterSliderText(143, 1, true); }, "3030.0Hz"},
        TextCase {"x1 HPF slider at 0", [] { return FilterSliderText(0, 0, true); }, "OFF"},
        TextCase {"echo HPF 0", [] { return EchoHighPassHzText(0); }, "OFF"},
        TextCase {"echo HPF 1", [] { return EchoHighPassHzText(1); }, "19.7Hz"},
        TextCase {"echo HPF 205", [] { return EchoHighPassHzText(205); }, "1000.0Hz"},
        TextCase {"echo LPF 5", [] { return EchoLowPassHzText(5); }, "6660Hz"},
        TextCase {"echo LPF 64", [] { return EchoLowPassHzText(64); }, "20600Hz"},
        TextCase {"filter Q 0", [] { return FilterQText(0); }, "0.40"},
        TextCase {"filter Q 23", [] { return FilterQText(23); }, "1.50"},
        TextCase {"music limit level 0", [] { return LimitLevelText(0, 90); }, "-90dBu"},
        TextCase {"mic compressor at top", [] { return LimitLevelText(34, 34); }, "0dBu"},
        TextCase {"output compressor at top", [] { return LimitLevelText(34, 20); }, "14dBu"},
        TextCase {"limit level by row, output", [] { return LimitLevelTextForRow(epi_SubLU, 0); }, "-20dBu"},
        TextCase {"limit level by row, noise gate", [] { return LimitLevelTextForRow(epi_Mic2_Exp_LU, 5); },
            "-85dBu"},
        TextCase {"attack 0", [] { return AttackText(0); }, "0.5ms"},
        TextCase {"attack 7", [] { return AttackText(7); }, "5.7ms"},
        TextCase {"attack 15", [] { return AttackText(15); }, "90.0ms"},
        TextCase {"attack 16 falls back", [] { return AttackText(16); }, "0.5ms"},
        TextCase {"attack 255 falls back", [] { return AttackText(255); }, "0.5ms"},
        TextCase {"release 0", [] { return ReleaseText(0); }, "Atk x 2"},
        TextCase {"release 7", [] { return ReleaseText(7); }, "Atk x 32"},
        TextCase {"release 8 falls back", [] { return ReleaseText(8); }, "Atk x 2"},
        TextCase {"ratio 0", [] { return RatioText(0); }, "1.0"},
        TextCase {"ratio 22", [] { return RatioText(22); }, "9.0"},
        TextCase {"ratio 40", [] { return RatioText(40); }, "100.0"},
        TextCase {"ratio 41 falls back", [] { return RatioText(41); }, "1.0"},
        TextCase {"delay 0", [] { return DelayText(0); }, "0.0ms=0.00m"},
        TextCase {"delay 1", [] { return DelayText(1); }, "0.1ms=0.03m"},
        TextCase {"delay 100", [] { return DelayText(100); }, "10.0ms=3.46m"},
        TextCase {"delay 500", [] { return DelayText(500); }, "50.0ms=17.30m"},
        TextCase {"input gain 0", [] { return InputGainText(0); }, "-9dB"},
        TextCase {"input gain 9", [] { return InputGainText(9); }, "0dB"},
        TextCase {"input gain 18", [] { return InputGainText(18); }, "9dB"},
        TextCase {"feedback 8", [] { return FeedbackText(8); }, "OFF"},
        TextCase {"feedback 0", [] { return FeedbackText(0); }, "-8"},
        TextCase {"feedback 16", [] { return FeedbackText(16); }, "8"},
        TextCase {"reverb time 0", [] { return ReverbTimeText(0); }, "0.0ms"},
        TextCase {"reverb time 3", [] { return ReverbTimeText(3); }, "187.0ms"},
        TextCase {"reverb time 80", [] { return ReverbTimeText(80); }, "5000.0ms"},
        TextCase {"echo R delay 0", [] { return EchoRightDelayText(0); }, "-50%"},
        TextCase {"echo R delay 50", [] { return EchoRightDelayText(50); }, "0%"},
        TextCase {"echo R delay 100", [] { return EchoRightDelayText(100); }, "50%"}));

// Pitch steps 0.1 around 120: 0 gives -12.0 and 240 gives 12.0. After a change, only 120 itself
// reads OFF, so 118 shows "-0.2". In a full refresh, 117 through 123 all read OFF and 116 shows
// "-0.4".
INSTANTIATE_TEST_SUITE_P(PitchLevel, DisplayText,
    ::testing::Values(TextCase {"118 after a change",
                          [] { return PitchLevelText(118, PitchTextContext::AfterChange); }, "-0.2"},
        TextCase {
            "118 in a refresh", [] { return PitchLevelText(118, PitchTextContext::FullRefresh); }, "OFF"},
        TextCase {
            "120 after a change", [] { return PitchLevelText(120, PitchTextContext::AfterChange); }, "OFF"},
        TextCase {
            "117 in a refresh", [] { return PitchLevelText(117, PitchTextContext::FullRefresh); }, "OFF"},
        TextCase {
            "123 in a refresh", [] { return PitchLevelText(123, PitchTextContext::FullRefresh); }, "OFF"},
        TextCase {
            "116 in a refresh", [] { return PitchLevelText(116, PitchTextContext::FullRefresh); }, "-0.4"},
        TextCase {
            "124 in a refresh", [] { return PitchLevelText(124, PitchTextContext::FullRefresh); }, "0.4"},
        TextCase {
            "123 after a change", [] { return PitchLevelText(123, PitchTextContext::AfterChange); }, "0.3"},
        TextCase {"0", [] { return PitchLevelText(0, PitchTextContext::AfterChange); }, "-12.0"},
        TextCase {"240", [] { return PitchLevelText(240, PitchTextContext::FullRefresh); }, "12.0"}));

// Gain is 240 plus tenths of a dB, so 255 gives 1.5dB and 0 gives -24.0dB. Frequency texts drop
// their decimal between index 323 and 324. Q texts go from two decimals to one between 55 and 56,
// and to none at 96. BandInfoText joins the frequency with "Hz", the gain and "Q:" on three lines,
// keeping each field's own decimals.
INSTANTIATE_TEST_SUITE_P(EqBandFields, DisplayText,
    ::testing::Values(TextCase {"gain 0", [] { return GainEditText(0); }, "-24.0dB"},
        TextCase {"gain 239", [] { return GainEditText(239); }, "-0.1dB"},
        TextCase {"gain 240", [] { return GainEditText(240); }, "0.0dB"},
        TextCase {"gain 255", [] { return GainEditText(255); }, "1.5dB"},
        TextCase {"gain 360", [] { return GainEditText(360); }, "12.0dB"},
        TextCase {"frequency 0", [] { return FrequencyEditText(0); }, "19.7"},
        TextCase {"frequency 161", [] { return FrequencyEditText(161); }, "437.0"},
        TextCase {"frequency 323, last with decimals", [] { return FrequencyEditText(323); }, "9890.0"},
        TextCase {"frequency 324", [] { return FrequencyEditText(324); }, "10100"},
        TextCase {"frequency 333", [] { return FrequencyEditText(333); }, "12000"},
        TextCase {"frequency 361", [] { return FrequencyEditText(361); }, "20600"},
        TextCase {"Q 16", [] { return QFieldText(16); }, "1.00"},
        TextCase {"Q 55, last with two decimals", [] { return QFieldText(55); }, "9.50"},
        TextCase {"Q 56", [] { return QFieldText(56); }, "10.1"},
        TextCase {"Q 95, last with one decimal", [] { return QFieldText(95); }, "96.0"},
        TextCase {"Q 96", [] { return QFieldText(96); }, "102"},
        TextCase {"Q 100", [] { return QFieldText(100); }, "128"},
        TextCase {"band information", [] { return BandInfoText(204, 240, 16); }, "1000.0Hz\n0.0dB\nQ:1.00"},
        TextCase {"band information, high band", [] { return BandInfoText(333, 0, 96); },
            "12000Hz\n-24.0dB\nQ:102"}));

// The expectations are those of printf's fixed notation in the C locale: an exact binary tie
// rounds to even (0.125 gives 0.12), the sign of a value that rounds to zero is kept, and large
// values never switch to an exponent.
TEST(FormatFixed, RoundsLikePrintfInTheCLocale)
{
    EXPECT_EQ(FormatFixed(0.125, 2), "0.12"); // an exact binary tie goes to even
    EXPECT_EQ(FormatFixed(0.375, 2), "0.38");
    EXPECT_EQ(FormatFixed(2.675, 2), "2.67"); // 2.675 is stored just below
    EXPECT_EQ(FormatFixed(-0.04, 1), "-0.0");
    EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000.0");
    // The largest double has 309 integer digits; the point and two decimals make 312 characters.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 2).size(), 309u + 3u);
}

TEST(FormatFixed, IgnoresTheProcessLocale)
{
    const char* comma = nullptr;
    // Both spellings of the codeset are tried because installed locale names differ between
    // systems; the first one setlocale accepts is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = name;
            break;
        }
    }
    // The test is skipped when none of the locales is installed, since without one it cannot show
    // anything.
    if (comma == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // Both calls run while the comma locale is active, which is what the test is about.
    const std::string gain = GainEditText(255);
    const double parsed = ParseDecimal("1.5");
    // setlocale changes the whole process, so the C locale is restored before any check; later
    // tests in the same process then run in it whatever this test's outcome.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(gain, "1.5dB");
    EXPECT_DOUBLE_EQ(parsed, 1.5);
}

// ---------------------------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------------------------

struct DecimalCase
{
    // DecimalCase has no PrintTo, so a failure is identified by the text streamed into the
    // message.
    const char* text;
    double expected;
};

class ParseDecimalText : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(ParseDecimalText, ReadsTheLeadingNumber)
{
    const DecimalCase& c = GetParam();
    // The text is printed between quotes so that empty and whitespace-only inputs show in a
    // failure.
    EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

// For overflow the cases expect saturation to the largest finite double rather than infinity;
// underflow reads 0.
constexpr double kMax = std::numeric_limits<double>::max();

// The cases pin a narrow grammar: leading whitespace, at most one sign, digits with an optional
// point, and an exponent taken only when digits follow it, so "1e" and "1e+" read 1. Anything
// after the number is ignored, and a comma ends the number, so "1,5" reads 1. Infinity, NaN and
// hexadecimal spellings, a lone sign or point, and text without a leading number all read 0.
// Exponents too long for any integer still saturate or underflow.
INSTANTIATE_TEST_SUITE_P(Texts, ParseDecimalText,
    ::testing::Values(DecimalCase {"12.5", 12.5}, DecimalCase {"  \t12.5abc", 12.5},
        DecimalCase {"-0.5", -0.5}, DecimalCase {"+.5", 0.5}, DecimalCase {"5.", 5.0},
        DecimalCase {"1e3", 1000.0}, DecimalCase {"1E-1", 0.1}, DecimalCase {"1e", 1.0},
        DecimalCase {"1e+", 1.0}, DecimalCase {"", 0.0}, DecimalCase {"   ", 0.0}, DecimalCase {".", 0.0},
        DecimalCase {"-", 0.0}, DecimalCase {"+-3", 0.0}, DecimalCase {"--3", 0.0}, DecimalCase {"e5", 0.0},
        DecimalCase {"abc", 0.0}, DecimalCase {"inf", 0.0}, DecimalCase {"-infinity", 0.0},
        DecimalCase {"nan", 0.0}, DecimalCase {"0x1p4", 0.0}, DecimalCase {"1,5", 1.0},
        DecimalCase {"\xd9\xa1\xd9\xa2", 0.0}, DecimalCase {"1e400", kMax}, DecimalCase {"-1e400", -kMax},
        DecimalCase {"0.5e309", kMax}, DecimalCase {"1e-400", 0.0}, DecimalCase {"-5e-400", 0.0},
        DecimalCase {"12e-99999999999999999999", 0.0}, DecimalCase {"1e99999999999999999999", kMax}));

// A 1 followed by 400 zeros is beyond the double range, so it reads kMax. A 1 after 400 fractional
// zeros underflows to 0. Leading zeros add no magnitude, so the third text reads 7.
TEST(ParseDecimal, HandlesVeryLongDigitRuns)
{
    EXPECT_DOUBLE_EQ(ParseDecimal("1" + std::string(400, '0')), kMax);
    EXPECT_DOUBLE_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string(400, '0') + "7"), 7.0);
}

// A string_view carries no terminator, so the parse must stop at its size even though the buffer
// holds more digits.
TEST(ParseDecimal, NeverReadsPastTheEndOfTheText)
{
    // The characters after the view must not join the number.
    const char buffer[] = "12345e3";
    // Only "12" is inside the view; the "345e3" that follows in memory must not be read.
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view(buffer, 2)), 12.0);
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view(buffer, 5)), 12345.0);
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view(buffer + 5, 1)), 0.0); // "e"
    const char dot[] = ".5";
    // A lone point is not a number, and the '5' after it lies outside the view.
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view(dot, 1)), 0.0);
    const char sign[] = "-7";
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view(sign, 1)), 0.0);
    // A default view has a null data pointer and size 0, and must still read 0.
    EXPECT_DOUBLE_EQ(ParseDecimal(std::string_view()), 0.0);
}

struct TypedCase
{
    const char* what;
    // The same capture-free lambda rule as TextCase applies, with an int result.
    int (*parse)();
    int expected;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.what;
}

class TypedValue : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(TypedValue, ParsesAndClamps)
{
    const TypedCase& c = GetParam();
    EXPECT_EQ(c.parse(), c.expected) << c.what;
}

// The parsed dB value is turned into tenths, added to 240 and clamped to 0..360. For example, "
// -2.3 dB" gives 240 - 23 = 217, and "1.27" rounds to 13 tenths, giving 253. "dB" is removed
// wherever it appears, so "1dB.5" reads as 1.5. The optional second argument is a step in value
// units added after parsing: "-1.0dB" is 230, and a step of -1 gives 229. Even a step of int max
// only reaches the clamp of 360.
INSTANTIATE_TEST_SUITE_P(Gain, TypedValue,
    ::testing::Values(TypedCase {"15 clamps to +12 dB", [] { return GainValueFromText("15"); }, 360},
        TypedCase {"-30 clamps to -24 dB", [] { return GainValueFromText("-30"); }, 0},
        TypedCase {"0", [] { return GainValueFromText("0"); }, 240},
        TypedCase {"the edit's own text", [] { return GainValueFromText("1.5dB"); }, 255},
        TypedCase {"spaces and a negative", [] { return GainValueFromText(" -2.3 dB"); }, 217},
        TypedCase {"dB inside the number is removed", [] { return GainValueFromText("1dB.5"); }, 255},
        TypedCase {"hundredths round to the nearest tenth", [] { return GainValueFromText("1.27"); }, 253},
        TypedCase {"garbage reads as 0 dB", [] { return GainValueFromText("loud"); }, 240},
        TypedCase {"empty reads as 0 dB", [] { return GainValueFromText(""); }, 240},
        TypedCase {"huge clamps", [] { return GainValueFromText("1e400"); }, 360},
        TypedCase {"step up", [] { return GainValueFromText("0.0dB", 1); }, 241},
        TypedCase {"step down", [] { return GainValueFromText("-1.0dB", -1); }, 229},
        TypedCase {"step past the top clamps", [] { return GainValueFromText("12.0dB", 1); }, 360},
        TypedCase {"step past the bottom clamps", [] { return GainValueFromText("-24.0dB", -1); }, 0},
        TypedCase {"an enormous step clamps",
            [] { return GainValueFromText("0", std::numeric_limits<int>::max()); }, 360}));

// The text picks the nearest table entry, clamped to indexes 0..361. A tie goes to the lower
// index: "100" gives 84 while "100.1" gives 85. A step is applied to the chosen index, so "440"
// gives 161 and then 162, and a step of int min stops at 0.
INSTANTIATE_TEST_SUITE_P(Frequency, TypedValue,
    ::testing::Values(
        TypedCase {"440 selects the nearest entry", [] { return FrequencyIndexFromText("440"); }, 161},
        TypedCase {"12000", [] { return FrequencyIndexFromText("12000"); }, 333},
        TypedCase {"10 is below the table", [] { return FrequencyIndexFromText("10"); }, 0},
        TypedCase {"19.7", [] { return FrequencyIndexFromText("19.7"); }, 0},
        TypedCase {
            "19.9 ties between the first two entries", [] { return FrequencyIndexFromText("19.9"); }, 0},
        TypedCase {"100 ties between 99 and 101", [] { return FrequencyIndexFromText("100"); }, 84},
        TypedCase {"100.1", [] { return FrequencyIndexFromText("100.1"); }, 85},
        TypedCase {"with its unit", [] { return FrequencyIndexFromText("1000Hz"); }, 204},
        TypedCase {"the edit's own text", [] { return FrequencyIndexFromText("437.0"); }, 161},
        TypedCase {"20600", [] { return FrequencyIndexFromText("20600"); }, 361},
        TypedCase {"30000 clamps", [] { return FrequencyIndexFromText("30000"); }, 361},
        TypedCase {"negative", [] { return FrequencyIndexFromText("-440"); }, 0},
        TypedCase {"garbage", [] { return FrequencyIndexFromText("Hz"); }, 0},
        TypedCase {"step up", [] { return FrequencyIndexFromText("440", 1); }, 162},
        TypedCase {"step past the top", [] { return FrequencyIndexFromText("20600", 1); }, 361},
        TypedCase {"step past the bottom", [] { return FrequencyIndexFromText("10", -1); }, 0},
        TypedCase {"an enormous step down",
            [] { return FrequencyIndexFromText("440", std::numeric_limits<int>::min()); }, 0}));

// The boolean chooses the table's top: 100 for a peak, 28 for a shelf, so "10" gives 56 on a peak
// but 28 on a shelf. Ties go to the lower entry, as "0.41" giving 0 shows. Steps clamp at the same
// tops and at 0.
INSTANTIATE_TEST_SUITE_P(Q, TypedValue,
    ::testing::Values(TypedCase {"1 on a peak", [] { return QIndexFromText("1", true); }, 16},
        TypedCase {"0.4 is the first entry", [] { return QIndexFromText("0.4", true); }, 0},
        TypedCase {"0.1 is below the table", [] { return QIndexFromText("0.1", false); }, 0},
        TypedCase {"0.41 ties to the lower entry", [] { return QIndexFromText("0.41", true); }, 0},
        TypedCase {"1.95 ties to the lower entry", [] { return QIndexFromText("1.95", false); }, 27},
        TypedCase {"127 on a peak", [] { return QIndexFromText("127", true); }, 100},
        TypedCase {"128 on a peak", [] { return QIndexFromText("128", true); }, 100},
        TypedCase {"500 on a peak", [] { return QIndexFromText("500", true); }, 100},
        TypedCase {"1.99 on a shelf", [] { return QIndexFromText("1.99", false); }, 28},
        TypedCase {"2 on a shelf", [] { return QIndexFromText("2", false); }, 28},
        TypedCase {"10 on a shelf", [] { return QIndexFromText("10", false); }, 28},
        TypedCase {"10 on a peak", [] { return QIndexFromText("10", true); }, 56},
        TypedCase {"garbage", [] { return QIndexFromText("wide", true); }, 0},
        TypedCase {"step up on a peak", [] { return QIndexFromText("1.00", true, 1); }, 17},
        TypedCase {"step past the peak top", [] { return QIndexFromText("128", true, 5); }, 100},
        TypedCase {"step past the shelf top", [] { return QIndexFromText("2.00", false, 1); }, 28},
        TypedCase {"step below zero", [] { return QIndexFromText("0.40", false, -1); }, 0}));

// Every text the three edit formatters can show must parse back to the value it came from,
// including the indexes where the number of decimals changes. The shelf loop stops at
// kShelfQMaxIndex.
TEST(TypedValue, EveryShownTextReadsBackAsItsValue)
{
    for (int v = kGainMinValue; v <= kGainMaxValue; ++v)
        EXPECT_EQ(GainValueFromText(GainEditText(v)), v) << v;
    for (int i = 0; i <= kFrequencyMaxIndex; ++i)
        EXPECT_EQ(FrequencyIndexFromText(FrequencyEditText(i)), i) << i;
    for (int i = 0; i <= kQMaxIndex; ++i)
        EXPECT_EQ(QIndexFromText(QFieldText(i), true), i) << i;
    for (int i = 0; i <= kShelfQMaxIndex; ++i)
        EXPECT_EQ(QIndexFromText(QFieldText(i), false), i) << i;
}

} // namespace
