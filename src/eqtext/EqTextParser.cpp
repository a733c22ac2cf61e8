/*
 * Reads decoded EQ text into ParsedLine records, one per non-blank line. ParseEqText decodes the
 * bytes, splits them at '\n', strips a trailing '\r' and numbers the lines from 1. ParseEqLine
 * sorts each line into comment, Preamp, Filter or ignored. Filter lines go through
 * ParseFilterFields: ON/OFF state, a type word looked up in kTypes, an optional shelf slope, then
 * keyword fields read by FieldNumber on top of ReadNumber. Any failure marks the line Malformed
 * through Refuse, with an issue and the offending token, and stops work on that line, so the first
 * problem is the one reported. Preamp values of all lines are summed into the result.
 */
#include "eqtext/EqTextParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace eqtext {

namespace {

// Limits beyond which a value is refused rather than clamped: gain ±100 dB for filters and Preamp,
// Q up to 1000, bandwidth up to 10 octaves, shelf slope up to 48 dB/octave.
constexpr double kMaxGainDb = 100.0;
constexpr double kMaxQ = 1000.0;
constexpr double kMaxBandwidthOct = 10.0;
constexpr double kMaxSlopeDbPerOct = 48.0;
constexpr double kButterworthQ = 0.70710678118654752;

// Newline is not among these characters, because ParseEqText has already split the text at '\n'; a
// stray '\r' counts as space.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Splits at runs of whitespace. The views point into s, so they live only as long as the text they
// were cut from; an all-space string gives no tokens.
std::vector<std::string_view> Tokens(std::string_view s)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i]))
            ++i;
        const size_t start = i;
        while (i < s.size() && !IsSpace(s[i]))
            ++i;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

enum class NumberStatus { Ok, NotANumber, NotFinite };

struct Number
{
    NumberStatus status = NumberStatus::NotANumber;
    double value = 0.0;
    std::string_view unit; // letters right after the digits ("Hz" of "1000Hz"), may be empty
};

// A decimal number with an optional sign and a decimal point or comma, followed by nothing or by
// letters (a unit written without a space). "inf", "nan" and numbers beyond a double are refused
// as not finite.
Number ReadNumber(std::string_view token)
{
    Number out;
    // The number is copied into digits with a comma turned into a point, so "1,5" reads as 1.5
    // through from_chars, which takes only a point. Only one point is accepted, and none after the
    // exponent.
    std::string digits;
    size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        digits.push_back(token[i++]);
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenExponent = false;
    while (i < token.size()) {
        const char c = token[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            digits.push_back(c);
        } else if ((c == '.' || c == ',') && !seenPoint && !seenExponent) {
            seenPoint = true;
            digits.push_back('.');
        } else if ((c == 'e' || c == 'E') && seenDigit && !seenExponent && i + 1 < token.size()
            && ((token[i + 1] >= '0' && token[i + 1] <= '9')
                || ((token[i + 1] == '+' || token[i + 1] == '-') && i + 2 < token.size()
                    && token[i + 2] >= '0' && token[i + 2] <= '9'))) {
            // An exponent is taken only after a digit, and only when a digit (or a sign and a
            // digit) follows. Otherwise the 'e' ends the number and becomes the unit: "2e" reads
            // as 2 with unit "e", while "2E3Hz" is 2000 with unit "Hz".
            seenExponent = true;
            digits.push_back('e');
            // Pushes the sign or first digit after the 'e' and steps onto it; the ++i below then
            // moves past it.
            digits.push_back(token[++i]);
        } else {
            break;
        }
        ++i;
    }
    const std::string_view rest = token.substr(i);
    if (!seenDigit) {
        // "inf", "-nan", "infinity": numbers a tool may print, never finite.
        std::string_view word = token;
        if (!word.empty() && (word.front() == '+' || word.front() == '-'))
            word.remove_prefix(1);
        if (EqualsNoCase(word, "inf") || EqualsNoCase(word, "infinity") || StartsWithNoCase(word, "nan"))
            out.status = NumberStatus::NotFinite;
        return out;
    }
    // Whatever follows the number must be letters only; it is returned as the unit.
    for (const char c : rest) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return out; // "1.2.3", "12%": not a number
    }
    double value = 0.0;
    const char* first = digits.data();
    // from_chars accepts a leading '-' but not '+', so the '+' is skipped.
    if (*first == '+')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, digits.data() + digits.size(), value);
    // A value beyond a double, such as "1e400", is reported as not finite rather than as not a
    // number.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(value))) {
        out.status = NumberStatus::NotFinite;
        return out;
    }
    // A digit string that from_chars does not consume whole is not a number.
    if (ec != std::errc() || ptr != digits.data() + digits.size())
        return out;
    out.status = NumberStatus::Ok;
    out.value = value;
    out.unit = rest;
    return out;
}

// One known type word. corner is set only for LS and HS, whose frequency is a corner; LSC, HSC,
// LSQ and HSQ give the centre. order is 1 only for LP1 and HP1.
struct TypeEntry
{
    std::string_view name;
    FilterKind kind;
    bool corner; // shelf by corner frequency
    int order;
};

// clang-format off
constexpr std::array<TypeEntry, 20> kTypes = {{
    {"PK",    FilterKind::Peak,      false, 2},
    {"PEQ",   FilterKind::Peak,      false, 2},
    {"MODAL", FilterKind::Peak,      false, 2},
    {"LS",    FilterKind::LowShelf,  true,  2},
    {"HS",    FilterKind::HighShelf, true,  2},
    {"LSC",   FilterKind::LowShelf,  false, 2},
    {"HSC",   FilterKind::HighShelf, false, 2},
    {"LSQ",   FilterKind::LowShelf,  false, 2},
    {"HSQ",   FilterKind::HighShelf, false, 2},
    {"LP",    FilterKind::LowPass,   false, 2},
    {"HP",    FilterKind::HighPass,  false, 2},
    {"LPQ",   FilterKind::LowPass,   false, 2},
    {"HPQ",   FilterKind::HighPass,  false, 2},
    {"LP1",   FilterKind::LowPass,   false, 1},
    {"HP1",   FilterKind::HighPass,  false, 1},
    {"BP",    FilterKind::BandPass,  false, 2},
    {"NO",    FilterKind::Notch,     false, 2},
    {"AP",    FilterKind::AllPass,   false, 2},
    {"LPF",   FilterKind::LowPass,   false, 2},
    {"HPF",   FilterKind::HighPass,  false, 2},
}};
// clang-format on

const TypeEntry* FindType(std::string_view name)
{
    // A case-insensitive linear search; a word not in kTypes gives nullptr.
    for (const TypeEntry& t : kTypes) {
        if (EqualsNoCase(t.name, name))
            return &t;
    }
    return nullptr;
}

bool IsShelf(FilterKind kind)
{
    return kind == FilterKind::LowShelf || kind == FilterKind::HighShelf;
}

std::string UpperCopy(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = Upper(c);
    return out;
}

// The detail is copied into the line because the token views point into the decoded text, which is
// local to ParseEqText.
void Refuse(ParsedLine& line, LineIssue issue, std::string_view detail = {})
{
    line.kind = LineKind::Malformed;
    line.issue = issue;
    line.detail = std::string(detail);
}

// Reads the number of a field from tokens[i] (advancing i), with an optional unit either attached
// or as the next token. Returns nothing after refusing the line.
std::optional<double> FieldNumber(ParsedLine& line, const std::vector<std::string_view>& tokens, size_t& i,
    std::string_view field, std::initializer_list<std::string_view> units)
{
    // A field keyword at the end of the line has no number to read.
    if (i >= tokens.size()) {
        Refuse(line, LineIssue::MissingNumber, field);
        return std::nullopt;
    }
    const Number n = ReadNumber(tokens[i]);
    if (n.status == NumberStatus::NotFinite) {
        Refuse(line, LineIssue::NotFinite, tokens[i]);
        return std::nullopt;
    }
    if (n.status != NumberStatus::Ok) {
        Refuse(line, LineIssue::NotANumber, tokens[i]);
        return std::nullopt;
    }
    auto isUnit = [&](std::string_view word) {
        for (std::string_view u : units) {
            if (EqualsNoCase(word, u))
                return true;
        }
        return false;
    };
    double scale = 1.0;
    // An attached unit must be one of the field's units, or the whole token is refused: "Q 2Hz"
    // fails because Q takes no unit. A separate unit token is optional and consumed only when it
    // matches, so in "Fc 1000 Gain 3" the Gain keyword is left for the loop. Only kHz scales: "Fc
    // 2.5kHz" and "Fc 2.5 kHz" both give 2500.
    if (!n.unit.empty()) {
        if (!isUnit(n.unit)) {
            Refuse(line, LineIssue::NotANumber, tokens[i]);
            return std::nullopt;
        }
        if (EqualsNoCase(n.unit, "kHz"))
            scale = 1000.0;
        ++i;
    } else {
        ++i;
        if (i < tokens.size() && isUnit(tokens[i])) {
            if (EqualsNoCase(tokens[i], "kHz"))
                scale = 1000.0;
            ++i;
        }
    }
    return n.value * scale;
}

// Reads the part after the colon in a fixed order: the state word, the type word, an optional
// shelf slope, then keyword fields in any order, then the checks that need all the fields. Only a
// line that passes every check becomes LineKind::Filter.
void ParseFilterFields(ParsedLine& line, std::string_view rest)
{
    const std::vector<std::string_view> tokens = Tokens(rest);
    if (tokens.empty() || !(EqualsNoCase(tokens[0], "ON") || EqualsNoCase(tokens[0], "OFF"))) {
        Refuse(line, LineIssue::MissingState);
        return;
    }
    ParsedFilter& f = line.filter;
    f.on = EqualsNoCase(tokens[0], "ON");
    if (tokens.size() < 2) {
        Refuse(line, LineIssue::UnknownType);
        return;
    }
    // A slot of type None is an empty slot, not an error; its state is still recorded, but no
    // further fields are read.
    if (EqualsNoCase(tokens[1], "None")) {
        line.kind = LineKind::EmptySlot;
        return;
    }
    const TypeEntry* type = FindType(tokens[1]);
    if (type == nullptr) {
        Refuse(line, LineIssue::UnknownType, tokens[1]);
        return;
    }
    f.kind = type->kind;
    // typeName is kept upper-case so the LPQ/HPQ test below can compare exactly.
    f.typeName = UpperCopy(tokens[1]);
    f.cornerFrequency = type->corner;
    f.order = type->order;

    size_t i = 2;
    // A shelf's slope in dB per octave may follow its type: "LS 6dB", "LSC 12 dB".
    if (IsShelf(f.kind) && i < tokens.size()) {
        const Number n = ReadNumber(tokens[i]);
        const bool attached = n.status == NumberStatus::Ok && EqualsNoCase(n.unit, "dB");
        const bool separate = n.status == NumberStatus::Ok && n.unit.empty() && i + 1 < tokens.size()
            && EqualsNoCase(tokens[i + 1], "dB");
        if (attached || separate) {
            // The slope must satisfy 0 < slope ≤ 48; otherwise the line is refused with QAbsurd.
            if (!(n.value > 0.0 && n.value <= kMaxSlopeDbPerOct)) {
                Refuse(line, LineIssue::QAbsurd, tokens[i]);
                return;
            }
            f.slope = n.value;
            i += attached ? 1 : 2;
        }
    }

    bool hasFrequency = false;
    // Each field is a keyword followed by its number, and any other word refuses the line. Q and
    // BW both set hasQ, so giving both, in either order, is refused as a duplicate.
    while (i < tokens.size()) {
        const std::string_view word = tokens[i++];
        if (EqualsNoCase(word, "Fc")) {
            if (hasFrequency) {
                Refuse(line, LineIssue::DuplicateField, word);
                return;
            }
            const auto v = FieldNumber(line, tokens, i, word, {"Hz", "kHz"});
            if (!v)
                return;
            f.frequency = *v;
            hasFrequency = true;
        } else if (EqualsNoCase(word, "Gain")) {
            if (f.hasGain) {
                Refuse(line, LineIssue::DuplicateField, word);
                return;
            }
            const auto v = FieldNumber(line, tokens, i, word, {"dB"});
            if (!v)
                return;
            f.gain = *v;
            f.hasGain = true;
        } else if (EqualsNoCase(word, "Q")) {
            if (f.hasQ) {
                Refuse(line, LineIssue::DuplicateField, word);
                return;
            }
            const auto v = FieldNumber(line, tokens, i, word, {});
            if (!v)
                return;
            if (!(*v > 0.0 && *v <= kMaxQ)) {
                Refuse(line, LineIssue::QAbsurd, tokens[i - 1]);
                return;
            }
            f.q = *v;
            f.hasQ = true;
        } else if (EqualsNoCase(word, "BW")) {
            if (f.hasQ) {
                Refuse(line, LineIssue::DuplicateField, word);
                return;
            }
            // "Oct" may come before the number as well as after it, so "BW Oct 1.5" and "BW 1.5
            // Oct" both read 1.5.
            if (i < tokens.size() && EqualsNoCase(tokens[i], "Oct"))
                ++i;
            const auto v = FieldNumber(line, tokens, i, word, {"Oct"});
            if (!v)
                return;
            if (!(*v > 0.0 && *v <= kMaxBandwidthOct)) {
                Refuse(line, LineIssue::QAbsurd, tokens[i - 1]);
                return;
            }
            f.bandwidth = *v;
            f.q = QFromBandwidth(*v);
            f.hasQ = true;
        } else {
            Refuse(line, LineIssue::UnknownField, word);
            return;
        }
    }

    if (!hasFrequency) {
        Refuse(line, LineIssue::MissingFrequency);
        return;
    }
    // Zero and negative frequencies are refused. Gain stays 0 when no Gain field is given, and it
    // is checked against ±100 dB either way.
    if (!(f.frequency > 0.0)) {
        Refuse(line, LineIssue::FrequencyNotPositive);
        return;
    }
    if (std::abs(f.gain) > kMaxGainDb) {
        Refuse(line, LineIssue::GainAbsurd);
        return;
    }
    // Peaks and shelves need a gain; peaks, band-pass and notch need a Q. A shelf without a Q gets
    // one from its slope later, in ShelfShapeOf.
    const bool needsGain = f.kind == FilterKind::Peak || IsShelf(f.kind);
    if (needsGain && !f.hasGain) {
        Refuse(line, LineIssue::MissingGain);
        return;
    }
    const bool needsQ
        = f.kind == FilterKind::Peak || f.kind == FilterKind::BandPass || f.kind == FilterKind::Notch;
    if (needsQ && !f.hasQ) {
        Refuse(line, LineIssue::MissingQ);
        return;
    }
    // The plain pass types are Butterworth; LPQ / HPQ without a Q are taken as the same.
    if (f.kind == FilterKind::LowPass || f.kind == FilterKind::HighPass) {
        const bool withQ = (f.typeName == "LPQ" || f.typeName == "HPQ") && f.hasQ;
        if (!withQ) {
            f.q = kButterworthQ;
            f.hasQ = false;
        }
    }
    // An all-pass without a Q takes 1/√2, but hasQ stays false.
    if (f.kind == FilterKind::AllPass && !f.hasQ)
        f.q = kButterworthQ;
    line.kind = LineKind::Filter;
}

// Reads exactly one number with an optional dB and nothing after it: "Preamp: -6 dB" gives -6,
// while "Preamp: -6 dB extra" is refused.
void ParsePreamp(ParsedLine& line, std::string_view rest)
{
    const std::vector<std::string_view> tokens = Tokens(rest);
    size_t i = 0;
    const auto v = FieldNumber(line, tokens, i, "Preamp", {"dB"});
    if (!v)
        return;
    if (i != tokens.size()) {
        Refuse(line, LineIssue::UnknownField, tokens[i]);
        return;
    }
    if (std::abs(*v) > kMaxGainDb) {
        Refuse(line, LineIssue::GainAbsurd);
        return;
    }
    line.kind = LineKind::Preamp;
    line.preamp = *v;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

// Q from a bandwidth of N octaves is √(2^N) / (2^N − 1): one octave gives √2 ≈ 1.414, two octaves
// give 2 / 3 ≈ 0.667.
double QFromBandwidth(double octaves)
{
    const double p = std::exp2(octaves);
    return std::sqrt(p) / (p - 1.0);
}

// text keeps the line as written, while every test runs on the trimmed copy. A line that is
// neither a Preamp nor a well-formed Filter header falls through to Ignored.
ParsedLine ParseEqLine(std::string_view raw, int number)
{
    ParsedLine line;
    line.number = number;
    line.text = std::string(raw);
    const std::string_view s = Trim(raw);
    if (s.empty()) {
        line.kind = LineKind::Blank;
        return line;
    }
    if (s.front() == '#') {
        line.kind = LineKind::Comment;
        return line;
    }
    const size_t colon = s.find(':');
    // Matches "Preamp" followed by nothing but spaces up to the colon, as in "Preamp:" or "Preamp
    // :"; "PreampX:" is ignored. The colon cannot come before index 6, because s starts with the
    // word.
    if (StartsWithNoCase(s, "Preamp") && colon != std::string_view::npos
        && Trim(s.substr(6, colon - 6)).empty()) {
        ParsePreamp(line, s.substr(colon + 1));
        return line;
    }
    // The word after "Filter" must not continue with a letter, so "Filter 3:", "Filter3:" and
    // "Filter:" qualify, while "Filters:" does not. The trimmed label must be at most 32
    // characters with no inner space: "Filter 1:" gives label "1", while "Filter 1 2:" is ignored.
    if (StartsWithNoCase(s, "Filter") && (s.size() == 6 || !IsLetter(s[6]))
        && colon != std::string_view::npos) {
        const std::string_view label = Trim(s.substr(6, colon - 6));
        bool plainLabel = label.size() <= 32;
        for (const char c : label)
            plainLabel = plainLabel && !IsSpace(c);
        if (plainLabel) {
            line.label = std::string(label);
            ParseFilterFields(line, s.substr(colon + 1));
            return line;
        }
    }
    line.kind = LineKind::Ignored;
    // The command of an ignored configuration line ("Include", "Channel"), when it has the form.
    if (colon != std::string_view::npos && colon > 0 && colon <= 32) {
        const std::string_view word = s.substr(0, colon);
        bool isWord = true;
        for (const char c : word)
            isWord = isWord && (IsLetter(c) || (c >= '0' && c <= '9'));
        if (isWord)
            line.detail = std::string(word);
    }
    return line;
}

// A refused decode returns with no lines. The loop runs while start ≤ size, so a last line without
// '\n' is read; text ending in '\n' yields one more empty line, which is blank and not kept. Blank
// lines still count, so the numbers match the file's line numbers.
ParseResult ParseEqText(std::string_view bytes)
{
    ParseResult result;
    DecodedText decoded = DecodeText(bytes);
    result.status = decoded.status;
    result.encoding = decoded.encoding;
    result.replacedBytes = decoded.replaced;
    if (decoded.status != DecodeStatus::Ok)
        return result;
    const std::string_view text = decoded.text;
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++number;
        std::string_view raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        ParsedLine line = ParseEqLine(raw, number);
        // Every Preamp line adds to one total: lines of -3 and -2 give -5.
        if (line.kind == LineKind::Preamp) {
            result.preamp += line.preamp;
            result.hasPreamp = true;
        }
        if (line.kind != LineKind::Blank)
            result.lines.push_back(std::move(line));
        start = end + 1;
    }
    return result;
}

} // namespace eqtext
