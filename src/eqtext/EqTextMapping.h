#pragma once
// Parsed EQ text onto one EQ channel of the box: which band or filter each line goes to, the value
// the box will hold with its error against the file, why a line was dropped, and the rows to
// write. Nothing is written here: the caller hands `rows` to the edit path (ParamEditor::WriteRows)
// as one edit, once the user has seen the report.
//
// Peaks go to peak bands ("Band Pass", mode 1), shelves to the low or high shelf modes, in the
// file's order, band 0 first; OFF lines are kept as bypassed bands (mode 0) with their values.
// The frequency is the nearest entry of the band frequency table, the gain the nearest 0.1 dB step
// within −24 … +12 dB, the Q the nearest entry of the mode's Q table (peak: 0.40 … 128; shelf:
// the shelf slope 0.40 … 2.00, which is the RBJ shelf Q × √2). Bands the file does not use are set
// to BYPASS. HP and LP lines go to the channel's HPF and LPF: two equal second-order lines in a row
// make one 24 dB/octave filter; the nearest slope type and, for the channel filters, the nearest
// frequency over the multipliers' ranges (x1 19.7 … 303 Hz, x10 197 … 3030 Hz, x100 1970 …
// 20600 Hz; of two equally near, the smaller multiplier). A filter the file does not name is
// left as it is. A Preamp has no place on the box; it is reported.
//
// A shelf by its corner (LS, HS, optionally "6dB" / "12dB") is turned into a shelf by its centre:
// the corner lies on the shelf's plateau side, half the transition (|gain| / 2 / slope octaves)
// away from the centre. A shelf slope S (slope / 12) gives the RBJ Q 1 / √((A + 1/A)(1/S − 1) + 2).

#include "eqtext/EqTextChannels.h"
#include "eqtext/EqTextParser.h"
#include "model/ParamBlock.h"
#include "model/ParamModel.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace eqtext {

enum class LineOutcome : uint8_t {
    Band, // an ON peak or shelf placed on band `band`
    BypassedBand, // an OFF peak or shelf kept on band `band` as BYPASS
    Filter, // placed on the HPF or LPF
    Merged, // the second line of a 24 dB/octave pair, placed with the line before it
    Dropped, // `reason` says why
    Preamp, // no place on the box
    Ignored, // a line of another kind, a comment or an empty slot
    Malformed, // the line does not read (line.issue)
};

enum class DropReason : uint8_t {
    None,
    NoBandLeft, // more filters than the channel has bands
    TypeNotHeld, // band-pass, notch, all-pass: no band of the box draws them
    FrequencyOutOfRange, // outside the band frequency table or the filter's range
    NoFilterLeft, // a second high-pass (or low-pass): the channel has one of each
    FilterOff, // an OFF high-pass or low-pass
};

enum class Target : uint8_t { None, Band, HighPass, LowPass };

// The shelf a line describes, as a centre frequency and an RBJ Q.
struct ShelfShape
{
    double centre = 0.0;
    double q = 0.0;
};
ShelfShape ShelfShapeOf(const ParsedFilter& filter);

// The box's filter design types (the HPF/LPF type row): 0 … 2 fixed-Q 24 dB/octave, 3 user Q
// 12 dB/octave, 4 user Q 24 dB/octave. The fixed types' Q as the response model draws them.
inline constexpr double kFilterTypeQ[3] = {0.57735026918962576, 0.859, 0.70710678118654752};
inline constexpr int kUserQ12Type = 3;
inline constexpr int kUserQ24Type = 4;

struct LineResult
{
    ParsedLine line;
    LineOutcome outcome = LineOutcome::Ignored;
    DropReason reason = DropReason::None;
    Target target = Target::None;
    int band = -1; // Band, BypassedBand

    // What the file asks for: centre frequency (a corner already turned into the centre), gain, Q
    // (for shelves the RBJ Q; for pass filters their Q), slope in dB/octave for pass filters.
    double fileFrequency = 0.0;
    double fileGain = 0.0;
    double fileQ = 0.0;
    double fileSlope = 0.0;
    // What the box will hold, in the same units, and the stored codes.
    double boxFrequency = 0.0;
    double boxGain = 0.0;
    double boxQ = 0.0;
    double boxSlope = 0.0;
    int mode = 0; // band mode 0 … 3
    int frequencyIndex = 0; // band: FrequencyTable; channel filter: FREQ row; echo/reverb: its row
    int gainValue = 0;
    int qIndex = 0; // band: Q (peak) or Q2 row; filters: Q row (user types)
    int filterType = -1; // channel filters: 0 … 4; echo/reverb: -1 (fixed)
    int multiple = 0; // channel filters: 0 x1, 1 x10, 2 x100

    double FrequencyError() const { return boxFrequency - fileFrequency; }
    double GainError() const { return boxGain - fileGain; }
    double QError() const { return boxQ - fileQ; }
};

struct ImportResult
{
    Channel channel = Channel::MusicL;
    DecodeStatus status = DecodeStatus::Ok;
    Encoding encoding = Encoding::Utf8;
    bool replacedBytes = false;
    std::vector<LineResult> lines; // every non-blank line, in order
    double preamp = 0.0;
    bool hasPreamp = false;
    int bandCount = 0; // the channel's bands
    int bandsUsed = 0;
    std::vector<int> bypassedBands; // bands the file does not use: set to BYPASS
    bool highPassKept = true; // the file names no HPF (or none that fits): left as it is
    bool lowPassKept = true;
    bool eqBypassed = false; // the channel's "EQ PASS" is on: the bands sound once it is off
    std::vector<RowValue> rows; // to write, in order
    std::vector<ParsedFilter> fileFilters; // every ON filter of the file, for its exact curve
};

ImportResult MapToChannel(const ParseResult& parsed, Channel channel, const ParamBlock& block);
// Parse and map in one: the API of the window's dialog and the command-line tool.
ImportResult Import(std::string_view bytes, Channel channel, const ParamBlock& block);

// `block` with `rows` stored into it (what the box will hold after the edit).
ParamBlock WithRows(const ParamBlock& block, std::span<const RowValue> rows);

} // namespace eqtext
