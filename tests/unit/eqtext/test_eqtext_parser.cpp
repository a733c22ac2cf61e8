// The EqualizerAPO lines REW and AutoEq write, read one by one, and the decoding of whole files.
#include "eqtext/EqTextParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using eqtext::FilterKind;
using eqtext::LineIssue;
using eqtext::LineKind;

// One row of the ParseLine table, filled by position, so a row that sets `detail` must also spell
// out every field before it. The defaults describe an ON peak with nothing else checked, so rows
// for non-filter lines give only `kind` and, where needed, `issue`.
struct LineCase
{
    const char* name;
    const char* text;
    LineKind kind;
    LineIssue issue = LineIssue::None;
    FilterKind filterKind = FilterKind::Peak;
    bool on = true;
    double frequency = 0.0;
    double gain = 0.0;
    double q = 0.0; // 0: not checked
    double slope = 0.0;
    // Expected `cornerFrequency` flag; only the shelf rows without a Q expect it, whether or not
    // they name a slope.
    bool corner = false;
    // Expected filter order; 2 unless the row is LP1 or HP1, which expect 1.
    int order = 2;
    // Expected `detail`. For ignored lines it is the keyword before the colon. For malformed lines
    // it is the offending token or field name. Elsewhere it stays empty.
    const char* detail = "";
};

class ParseLine : public testing::TestWithParam<LineCase>
{
};

// Each row goes through ParseEqLine alone, so every line kind and every malformed reason is
// checked without any file decoding in the way.
TEST_P(ParseLine, ReadsTheLineAsTheToolsWriteIt)
{
    const LineCase& c = GetParam();
    // The number 7 is arbitrary. It is checked below to show that the line number is taken from
    // the caller, not counted.
    const eqtext::ParsedLine line = eqtext::ParseEqLine(c.text, 7);
    EXPECT_EQ(line.number, 7);
    EXPECT_EQ(line.text, c.text);
    // ASSERT rather than EXPECT: a line of the wrong kind has no meaningful `filter` to compare,
    // so the test stops here.
    ASSERT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.issue, c.issue);
    EXPECT_EQ(line.detail, c.detail);
    // Only filter lines carry a ParsedFilter, so every other row is judged by kind, issue and
    // detail alone.
    if (c.kind != LineKind::Filter)
        return;
    const eqtext::ParsedFilter& f = line.filter;
    EXPECT_EQ(f.kind, c.filterKind);
    EXPECT_EQ(f.on, c.on);
    // Exact comparison: "2kHz" must give exactly 2000 and "38,50" exactly 38.5, so unit suffixes
    // and decimal commas may not introduce rounding.
    EXPECT_DOUBLE_EQ(f.frequency, c.frequency);
    EXPECT_DOUBLE_EQ(f.gain, c.gain);
    // Q is compared within 1e-4 because bandwidth rows yield a derived Q written to four places
    // (BW Oct 0.3333 gives 4.3189). A row Q of 0 skips the check, as for shelves given by slope or
    // corner.
    if (c.q > 0.0) {
        EXPECT_NEAR(f.q, c.q, 1e-4);
    }
    EXPECT_DOUBLE_EQ(f.slope, c.slope);
    EXPECT_EQ(f.cornerFrequency, c.corner);
    EXPECT_EQ(f.order, c.order);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Grammar, ParseLine, testing::Values(
    // AutoEq's exact form.
    LineCase {"autoeq_peak", "Filter 1: ON PK Fc 105 Hz Gain 3.8 dB Q 0.70", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 105, 3.8, 0.70},
    LineCase {"autoeq_low_shelf", "Filter 2: ON LSC Fc 105 Hz Gain 5.9 dB Q 0.70", LineKind::Filter, LineIssue::None, FilterKind::LowShelf, true, 105, 5.9, 0.70},
    LineCase {"autoeq_high_shelf", "Filter 10: ON HSC Fc 10000 Hz Gain -1.2 dB Q 0.70", LineKind::Filter, LineIssue::None, FilterKind::HighShelf, true, 10000, -1.2, 0.70},
    // REW's padded columns.
    LineCase {"rew_padded_peak", "Filter  1: ON  PK       Fc   63.00 Hz  Gain  -5.90 dB  Q  4.170", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 63, -5.9, 4.17},
    LineCase {"rew_tabs", "Filter\t3:\tON\tPK\tFc\t1000\tHz\tGain\t2\tdB\tQ\t1", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 1000, 2, 1},
    LineCase {"rew_shelf_12db", "Filter  3: ON  LS 12dB  Fc   35.00 Hz  Gain   3.00 dB", LineKind::Filter, LineIssue::None, FilterKind::LowShelf, true, 35, 3, 0, 12, true},
    LineCase {"rew_shelf_6db_spaced", "Filter 4: ON HS 6 dB Fc 8000 Hz Gain -2 dB", LineKind::Filter, LineIssue::None, FilterKind::HighShelf, true, 8000, -2, 0, 6, true},
    LineCase {"shelf_by_corner", "Filter 5: ON LS Fc 100 Hz Gain 4 dB", LineKind::Filter, LineIssue::None, FilterKind::LowShelf, true, 100, 4, 0, 0, true},
    LineCase {"shelf_lsq", "Filter 5: ON HSQ Fc 5000 Hz Gain 4 dB Q 0.9", LineKind::Filter, LineIssue::None, FilterKind::HighShelf, true, 5000, 4, 0.9},
    LineCase {"peq_alias", "Filter: ON PEQ Fc 500 Hz Gain 1 dB Q 2", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 500, 1, 2},
    LineCase {"modal_alias", "Filter 9: ON Modal Fc 42.5 Hz Gain -8.0 dB Q 12.0", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 42.5, -8, 12},
    // Fields in any order, the label only a label, units stuck to the number, any case.
    LineCase {"fields_any_order", "Filter 99: ON PK Q 2.5 Gain -3 dB Fc 250 Hz", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 250, -3, 2.5},
    LineCase {"label_not_a_number", "Filter A7: on pk fc 2kHz gain +1.5dB q 3", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 2000, 1.5, 3},
    LineCase {"units_attached", "Filter 1: ON PK Fc 1000Hz Gain -2.5dB Q 1.41", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 1000, -2.5, 1.41},
    LineCase {"units_left_out", "Filter 1: ON PK Fc 1000 Gain -2.5 Q 1.41", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 1000, -2.5, 1.41},
    // A decimal comma.
    LineCase {"decimal_comma", "Filter 1: ON PK Fc 38,50 Hz Gain -4,5 dB Q 2,25", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 38.5, -4.5, 2.25},
    // BW Oct instead of Q: one octave is Q 1.4142.
    LineCase {"bandwidth_one_octave", "Filter 1: ON PK Fc 1000 Hz Gain 3 dB BW Oct 1.0", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 1000, 3, 1.414214},
    LineCase {"bandwidth_third_octave", "Filter 1: ON PK Fc 1000 Hz Gain 3 dB BW Oct 0.3333", LineKind::Filter, LineIssue::None, FilterKind::Peak, true, 1000, 3, 4.3189},
    // OFF lines are read; what becomes of them is the mapping's business.
    LineCase {"off_peak", "Filter 2: OFF PK Fc 200 Hz Gain 3 dB Q 1", LineKind::Filter, LineIssue::None, FilterKind::Peak, false, 200, 3, 1},
    // Pass filters: plain ones are Butterworth, Q ones take their Q, LP1/HP1 are first order.
    LineCase {"high_pass", "Filter 1: ON HP Fc 30 Hz", LineKind::Filter, LineIssue::None, FilterKind::HighPass, true, 30, 0, 0.707107},
    LineCase {"high_pass_q", "Filter 1: ON HPQ Fc 30 Hz Q 0.5", LineKind::Filter, LineIssue::None, FilterKind::HighPass, true, 30, 0, 0.5},
    LineCase {"low_pass_q_without_q", "Filter 1: ON LPQ Fc 12000 Hz", LineKind::Filter, LineIssue::None, FilterKind::LowPass, true, 12000, 0, 0.707107},
    LineCase {"low_pass_first_order", "Filter 1: ON LP1 Fc 15000 Hz", LineKind::Filter, LineIssue::None, FilterKind::LowPass, true, 15000, 0, 0.707107, 0, false, 1},
    LineCase {"high_pass_first_order", "Filter 1: ON HP1 Fc 20 Hz", LineKind::Filter, LineIssue::None, FilterKind::HighPass, true, 20, 0, 0.707107, 0, false, 1},
    LineCase {"band_pass", "Filter 1: ON BP Fc 1000 Hz Q 2", LineKind::Filter, LineIssue::None, FilterKind::BandPass, true, 1000, 0, 2},
    LineCase {"notch", "Filter 1: ON NO Fc 60 Hz Q 30", LineKind::Filter, LineIssue::None, FilterKind::Notch, true, 60, 0, 30},
    LineCase {"all_pass", "Filter 1: ON AP Fc 300 Hz Q 0.7", LineKind::Filter, LineIssue::None, FilterKind::AllPass, true, 300, 0, 0.7},
    // Empty slots, preamps, comments, other lines.
    LineCase {"none_slot", "Filter  4: ON  None", LineKind::EmptySlot},
    LineCase {"preamp", "Preamp: -6.5 dB", LineKind::Preamp},
    LineCase {"comment", "# Sennheiser HD 650 — réglage", LineKind::Comment},
    LineCase {"include", "Include: headphones.txt", LineKind::Ignored, LineIssue::None, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "Include"},
    LineCase {"channel", "Channel: L", LineKind::Ignored, LineIssue::None, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "Channel"},
    LineCase {"device", "Device: Speakers Realtek", LineKind::Ignored, LineIssue::None, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "Device"},
    LineCase {"graphic_eq", "GraphicEQ: 20 -1; 40 2", LineKind::Ignored, LineIssue::None, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "GraphicEQ"},
    LineCase {"rew_header", "Filter Settings file", LineKind::Ignored},
    LineCase {"rew_equaliser", "Equaliser: Generic", LineKind::Ignored, LineIssue::None, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "Equaliser"},
    LineCase {"rew_dated", "Dated: 14-Dec-2026 10:15:02", LineKind::Ignored, LineIssue::None, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "Dated"},
    LineCase {"non_ascii_text", "Hörraum 2 – 低音 Messung", LineKind::Ignored},
    // Malformed lines, each with its reason.
    LineCase {"unknown_type", "Filter 1: ON XYZ Fc 100 Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::UnknownType, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "XYZ"},
    LineCase {"no_state", "Filter 1: PK Fc 100 Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::MissingState},
    LineCase {"no_frequency", "Filter 1: ON PK Gain 1 dB Q 1", LineKind::Malformed, LineIssue::MissingFrequency},
    LineCase {"no_gain", "Filter 1: ON PK Fc 100 Hz Q 1", LineKind::Malformed, LineIssue::MissingGain},
    LineCase {"no_q", "Filter 1: ON PK Fc 100 Hz Gain 1 dB", LineKind::Malformed, LineIssue::MissingQ},
    LineCase {"number_missing", "Filter 1: ON PK Fc", LineKind::Malformed, LineIssue::MissingNumber, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "Fc"},
    LineCase {"not_a_number", "Filter 1: ON PK Fc abc Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::NotANumber, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "abc"},
    LineCase {"infinite", "Filter 1: ON PK Fc inf Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::NotFinite, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "inf"},
    LineCase {"nan_gain", "Filter 1: ON PK Fc 100 Hz Gain nan dB Q 1", LineKind::Malformed, LineIssue::NotFinite, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "nan"},
    LineCase {"huge", "Filter 1: ON PK Fc 1e999 Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::NotFinite, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "1e999"},
    LineCase {"negative_frequency", "Filter 1: ON PK Fc -100 Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::FrequencyNotPositive},
    LineCase {"zero_frequency", "Filter 1: ON PK Fc 0 Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::FrequencyNotPositive},
    LineCase {"zero_q", "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 0", LineKind::Malformed, LineIssue::QAbsurd, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "0"},
    LineCase {"absurd_q", "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 50000", LineKind::Malformed, LineIssue::QAbsurd, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "50000"},
    LineCase {"absurd_bandwidth", "Filter 1: ON PK Fc 100 Hz Gain 1 dB BW Oct 0", LineKind::Malformed, LineIssue::QAbsurd, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "0"},
    LineCase {"absurd_gain", "Filter 1: ON PK Fc 100 Hz Gain 400 dB Q 1", LineKind::Malformed, LineIssue::GainAbsurd},
    LineCase {"unknown_field", "Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1 Phase 90", LineKind::Malformed, LineIssue::UnknownField, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "Phase"},
    LineCase {"duplicate_field", "Filter 1: ON PK Fc 100 Hz Fc 200 Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::DuplicateField, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "Fc"},
    LineCase {"wrong_unit", "Filter 1: ON PK Fc 100dB Gain 1 dB Q 1", LineKind::Malformed, LineIssue::NotANumber, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "100dB"},
    LineCase {"two_decimal_points", "Filter 1: ON PK Fc 1.000.0 Hz Gain 1 dB Q 1", LineKind::Malformed, LineIssue::NotANumber, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "1.000.0"},
    LineCase {"preamp_without_number", "Preamp: loud", LineKind::Malformed, LineIssue::NotANumber, FilterKind::Peak, true, 0, 0, 0, 0, false, 2, "loud"},
    LineCase {"preamp_absurd", "Preamp: -500 dB", LineKind::Malformed, LineIssue::GainAbsurd}
), [](const testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(ParseLine, KeepsTheLabelAndTheTypeAsWritten)
{
    // The label is not a number and not ASCII, yet it is expected back byte for byte. The type was
    // written in lower case, "hsc", and is expected in upper case.
    const eqtext::ParsedLine line = eqtext::ParseEqLine("Filter Höhe: ON hsc Fc 8000 Hz Gain 2 dB Q 0.7", 1);
    ASSERT_EQ(line.kind, LineKind::Filter);
    EXPECT_EQ(line.label, "Höhe");
    EXPECT_EQ(line.filter.typeName, "HSC");
}

// Both expected values fit Q = sqrt(2^N) / (2^N − 1). For N = 1 that is sqrt(2) / 1 ≈ 1.4142. For
// N = 2 it is 2 / 3. For N = 0.3333, 2^N ≈ 1.2599, giving 1.1225 / 0.2599 ≈ 4.319, the value the
// third-octave row expects.
TEST(QFromBandwidth, MatchesTheOctaveFormula)
{
    EXPECT_NEAR(eqtext::QFromBandwidth(1.0), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(eqtext::QFromBandwidth(2.0), 2.0 / 3.0, 1e-12);
}

// --- whole files ------------------------------------------------------------------------------

std::string Utf16(const std::u16string& text, bool bigEndian)
{
    // Writes the byte order mark first, then each UTF-16 code unit as two bytes, high byte first
    // only for big endian. It works unit by unit, so a lone surrogate passes through unchanged,
    // which the surrogate test relies on.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
        const char hi = static_cast<char>(c >> 8);
        const char lo = static_cast<char>(c & 0xFF);
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    }
    return out;
}

// One whole file as raw bytes, which may hold a BOM or NULs, with the encoding the parser is
// expected to report for it.
struct FileCase
{
    const char* name;
    std::string bytes;
    eqtext::Encoding encoding;
};

class ParseFile : public testing::TestWithParam<FileCase>
{
};

// Every case carries the same four lines: a comment, a preamp, a blank line and a filter. The
// blank line is expected to be left out of `lines` while still being counted, so the filter
// carries number 4.
TEST_P(ParseFile, DecodesEveryEncodingAndLineEnding)
{
    const FileCase& c = GetParam();
    const eqtext::ParseResult r = eqtext::ParseEqText(c.bytes);
    ASSERT_EQ(r.status, eqtext::DecodeStatus::Ok);
    EXPECT_EQ(r.encoding, c.encoding);
    EXPECT_FALSE(r.replacedBytes);
    // Three lines, not four, because the blank line produces no entry.
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].kind, LineKind::Comment);
    EXPECT_EQ(r.lines[0].text, "# Raum \xC3\xA4 \xE4\xBD\x8E"); // "# Raum ä 低", kept as text
    EXPECT_EQ(r.lines[1].kind, LineKind::Preamp);
    EXPECT_EQ(r.lines[1].number, 2);
    EXPECT_EQ(r.lines[2].kind, LineKind::Filter);
    EXPECT_EQ(r.lines[2].number, 4); // line 3 is blank
    EXPECT_DOUBLE_EQ(r.lines[2].filter.frequency, 250.0);
    // The total preamp equals the single preamp line here, since nothing else adds to it.
    EXPECT_DOUBLE_EQ(r.preamp, -3.0);
}

// The comment's non-ASCII characters are already UTF-8, so the UTF-8 cases expect those bytes back
// unchanged.
const std::string kLf
    = "# Raum \xC3\xA4 \xE4\xBD\x8E\nPreamp: -3 dB\n\nFilter 1: ON PK Fc 250 Hz Gain 2 dB Q 1\n";
const std::string kCrLf
    = "# Raum \xC3\xA4 \xE4\xBD\x8E\r\nPreamp: -3 dB\r\n\r\nFilter 1: ON PK Fc 250 Hz Gain 2 dB Q 1\r\n";
// The same four lines as UTF-16 source text, with no line ending after the last line, so a final
// unterminated line must still be read.
const std::u16string kText16 = u"# Raum ä 低\r\nPreamp: -3 dB\r\n\r\nFilter 1: ON PK Fc 250 Hz Gain 2 dB Q 1";

INSTANTIATE_TEST_SUITE_P(Encodings, ParseFile,
    testing::Values(FileCase {"utf8_lf", kLf, eqtext::Encoding::Utf8},
        FileCase {"utf8_crlf", kCrLf, eqtext::Encoding::Utf8},
        FileCase {"utf8_bom", "\xEF\xBB\xBF" + kCrLf, eqtext::Encoding::Utf8Bom},
        FileCase {"utf16_le_bom", Utf16(kText16, false), eqtext::Encoding::Utf16Le},
        FileCase {"utf16_be_bom", Utf16(kText16, true), eqtext::Encoding::Utf16Be}),
    [](const testing::TestParamInfo<FileCase>& param) { return std::string(param.param.name); });

// Preamp lines accumulate: −3 + (−2.5) + 1 = −4.5.
TEST(ParseFile, PreampsAddUp)
{
    const eqtext::ParseResult r = eqtext::ParseEqText("Preamp: -3 dB\nPreamp: -2.5 dB\nPreamp: 1 dB\n");
    EXPECT_TRUE(r.hasPreamp);
    EXPECT_DOUBLE_EQ(r.preamp, -4.5);
}

// The loop stops as soon as the text exceeds kMaxTextBytes by at least one byte. The oversized
// input must yield no lines at all, not a truncated parse. Cut to exactly kMaxTextBytes, it
// parses, so the limit itself is allowed.
TEST(ParseFile, RefusesMoreThan64KiB)
{
    std::string text = "Filter 1: ON PK Fc 250 Hz Gain 2 dB Q 1\n";
    while (text.size() <= eqtext::kMaxTextBytes)
        text += "# padding padding padding padding padding padding padding padding\n";
    const eqtext::ParseResult r = eqtext::ParseEqText(text);
    EXPECT_EQ(r.status, eqtext::DecodeStatus::TooLarge);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(eqtext::ParseEqText(text.substr(0, eqtext::kMaxTextBytes)).status, eqtext::DecodeStatus::Ok);
}

TEST(ParseFile, ShowsBytesThatAreNotUtf8AsReplacementCharacters)
{
    // Built from a plain C string, so the std::string ends at the embedded \x00. " end" and the
    // filter line never reach the parser.
    const eqtext::ParseResult r
        = eqtext::ParseEqText("# Caf\xE9 \xC0\xAF\x00 end\nFilter 1: ON PK Fc 250 Hz Gain 2 dB Q 1");
    // `replacedBytes` reports that at least one byte was substituted during decoding.
    EXPECT_TRUE(r.replacedBytes);
    ASSERT_EQ(r.lines.size(), 1u); // the literal ends at its NUL: one line
    // A lone lead byte, then an overlong '/' (two bytes, one character).
    EXPECT_EQ(r.lines[0].text, "# Caf\xEF\xBF\xBD \xEF\xBF\xBD");
}

TEST(ParseFile, ReplacesANulAndAnUnpairedSurrogate)
{
    // An array with an embedded NUL; subtracting one from its size drops only the literal's own
    // terminator, so the NUL inside is kept.
    static constexpr char kWithNul[] = "# a\0b\nFilter 1: ON PK Fc 250 Hz Gain 2 dB Q 1";
    const std::string bytes(kWithNul, sizeof kWithNul - 1);
    eqtext::ParseResult r = eqtext::ParseEqText(bytes);
    ASSERT_EQ(r.lines.size(), 2u);
    // The literal is split so that "b" is not read as part of the \xBD hex escape. The NUL becomes
    // one replacement character and the line continues past it.
    EXPECT_EQ(r.lines[0].text,
        "# a\xEF\xBF\xBD"
        "b");
    EXPECT_EQ(r.lines[1].kind, LineKind::Filter);

    // 0xD800 is a high surrogate followed by 'y', not by a low surrogate. It is expected to become
    // one replacement character, with 'y' kept.
    r = eqtext::ParseEqText(Utf16(std::u16string(u"# x") + char16_t(0xD800) + u"y", false));
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].text, "# x\xEF\xBF\xBDy");
    EXPECT_TRUE(r.replacedBytes);
}

} // namespace
