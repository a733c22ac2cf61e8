#pragma once
// The EqualizerAPO configuration lines that REW ("Export filter settings as text", equaliser
// "Generic") and AutoEq (ParametricEQ.txt) write, read line by line:
//
//   Preamp: -6.5 dB                         several add up
//   Filter 1: ON PK Fc 1000 Hz Gain 3.0 dB Q 1.41
//   Filter  2: ON  LS 6dB Fc   38,50 Hz  Gain -2.0 dB      REW's padding, a decimal comma
//   Filter 3: OFF HSC Fc 8000 Hz Gain 2 dB BW Oct 1.0     OFF is kept, BW Oct is turned into Q
//   Filter 4: ON None                                     an empty slot
//
// The number after "Filter" is only a label; the fields after the type come in any order. Every
// other line (Channel:, Device:, Include:, GraphicEQ:, REW's header, # comments) is ignored and
// listed. A line that does not read is listed with what is wrong with it and skipped; nothing
// aborts the whole text. Non-finite numbers, frequencies that are not above 0, absurd gains, Q
// and bandwidths are refused line by line.

#include "eqtext/EqTextDecode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eqtext {

enum class FilterKind : uint8_t { Peak, LowShelf, HighShelf, LowPass, HighPass, BandPass, Notch, AllPass };

struct ParsedFilter
{
    bool on = true;
    FilterKind kind = FilterKind::Peak;
    std::string typeName; // the type as written, upper case ("PK", "LSC", "HP1")
    double frequency = 0.0; // Hz; for LS/HS the corner, for every other type the centre
    double gain = 0.0; // dB
    double q = 0.0; // for shelves, the RBJ shelf Q; 0 when the line gives none
    double bandwidth = 0.0; // octaves when the line gave "BW Oct" (q holds its Q), else 0
    double slope = 0.0; // dB per octave written after the type ("LS 6dB"), 0 when none
    bool hasGain = false;
    bool hasQ = false; // Q or BW Oct given
    bool cornerFrequency = false; // LS / HS: the frequency is the shelf's corner
    int order = 2; // pass filters: 1 for LP1 / HP1, else 2
};

enum class LineKind : uint8_t {
    Blank, // nothing but white space
    Comment, // "# …"
    Preamp,
    Filter,
    EmptySlot, // "Filter n: ON None"
    Ignored, // a line of another kind (a command this EQ has no use for, a header line)
    Malformed, // a Preamp or Filter line that does not read; `issue` says why
};

enum class LineIssue : uint8_t {
    None,
    MissingState, // no ON / OFF after "Filter n:"
    UnknownType, // `detail` holds the type
    MissingNumber, // a field without its number; `detail` holds the field
    NotANumber, // `detail` holds the text
    NotFinite, // inf, nan, or a number too large to hold
    UnknownField, // `detail` holds the word
    MissingFrequency,
    MissingGain, // a peak or shelf without its gain
    MissingQ, // a peak (or band-pass, notch) without Q or BW Oct
    FrequencyNotPositive,
    GainAbsurd, // beyond ±100 dB
    QAbsurd, // Q not in (0, 1000], BW Oct not in (0, 10], or a slope not in (0, 48] dB/oct
    DuplicateField, // `detail` holds the field
};

struct ParsedLine
{
    int number = 0; // 1-based line number in the text
    std::string text; // the line without its line ending, valid UTF-8
    LineKind kind = LineKind::Blank;
    LineIssue issue = LineIssue::None;
    std::string detail; // Ignored: the command ("Include", "Channel") or empty; issues: see above
    std::string label; // Filter lines: the label between "Filter" and the colon
    double preamp = 0.0; // Preamp lines: dB
    ParsedFilter filter; // Filter lines
};

struct ParseResult
{
    DecodeStatus status = DecodeStatus::Ok;
    Encoding encoding = Encoding::Utf8;
    bool replacedBytes = false; // bytes not valid in the encoding were shown as U+FFFD
    std::vector<ParsedLine> lines; // every line but blank ones, in order
    double preamp = 0.0; // sum of all Preamp lines
    bool hasPreamp = false;
};

// Decodes the file's bytes (see EqTextDecode.h) and reads every line.
ParseResult ParseEqText(std::string_view bytes);
// Reads one line of already decoded text (no line ending).
ParsedLine ParseEqLine(std::string_view line, int number);

// The Q of a bandwidth in octaves: √(2^N) / (2^N − 1).
double QFromBandwidth(double octaves);

} // namespace eqtext
