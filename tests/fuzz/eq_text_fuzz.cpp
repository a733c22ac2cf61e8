// Fuzz entry over the EQ text import: decoding, the parser and the mapping onto a channel (the
// channel is picked by the input's length). Whatever the text holds, the import must not crash, may
// only write the chosen channel's band and filter rows with values inside their ranges, must show
// every line as valid UTF-8, and the channel it leaves must write out as text that reads back to
// the same bands. The file's curve must stay finite.
#include "eqtext/EqText.h"
#include "model/ValueScales.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool ValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        const size_t len = b < 0x80 ? 1
            : (b & 0xE0) == 0xC0    ? 2
            : (b & 0xF0) == 0xE0    ? 3
            : (b & 0xF8) == 0xF0    ? 4
                                    : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        if (b == 0)
            return false;
        i += len;
    }
    return true;
}

// The range of a row the import may write, or -1 when it must not write it.
int MaxValueOf(const EqChannelRows& rows, int row)
{
    const int firstBand = rows.firstBandMode;
    if (row >= firstBand && row < firstBand + rows.bands * kEqBandRows) {
        switch ((row - firstBand) % kEqBandRows) {
        case 0:
            return 3;
        case 1:
            return kFrequencyMaxIndex;
        case 2:
            return kGainMaxValue;
        case 3:
            return kQMaxIndex;
        default:
            return kShelfQMaxIndex;
        }
    }
    if (rows.effectFilters) {
        if (row == rows.highPassRow)
            return kEchoHighPassMaxIndex;
        return row == rows.lowPassRow ? kEchoLowPassMaxIndex : -1;
    }
    for (const int filter : {rows.highPassRow, rows.lowPassRow}) {
        if (row == filter)
            return 4;
        if (row == filter + 1)
            return kChannelFilterMaxIndex;
        if (row == filter + 2)
            return kMultipleMaxIndex;
        if (row == filter + 3)
            return kChannelFilterQMaxIndex;
    }
    return -1;
}

EqFrequencyTable& Table()
{
    static EqFrequencyTable table;
    table.Build(10.0);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto channel = static_cast<eqtext::Channel>(size % eqtext::kChannelCount);
    const EqChannelRows& rows = eqtext::RowsOf(channel);
    const ParamBlock& before = FactoryDefaultBlock();
    const eqtext::ImportResult r = eqtext::Import(bytes, channel, before);

    if (size > eqtext::kMaxTextBytes) {
        if (r.status != eqtext::DecodeStatus::TooLarge || !r.rows.empty())
            std::abort();
        return 0;
    }
    if (r.bandsUsed > rows.bands || !std::isfinite(r.preamp))
        std::abort();
    for (const eqtext::LineResult& l : r.lines) {
        if (!ValidUtf8(l.line.text) || !ValidUtf8(l.line.detail) || !ValidUtf8(l.line.label))
            std::abort();
        const bool placed
            = l.outcome == eqtext::LineOutcome::Band || l.outcome == eqtext::LineOutcome::BypassedBand;
        if (placed != (l.band >= 0) || l.band >= rows.bands)
            std::abort();
        if (placed
            && (!std::isfinite(l.FrequencyError()) || !std::isfinite(l.GainError())
                || !std::isfinite(l.QError())))
            std::abort();
    }
    for (const RowValue& v : r.rows) {
        const int max = MaxValueOf(rows, v.index);
        if (max < 0 || v.value > max)
            std::abort();
    }

    // What the import leaves writes out and reads back to the same bands.
    const ParamBlock after = eqtext::WithRows(before, r.rows);
    const eqtext::ImportResult back = eqtext::Import(eqtext::Export(channel, after), channel, after);
    for (const RowValue& v : back.rows) {
        const int band = (v.index - rows.firstBandMode) / kEqBandRows;
        if (v.index >= rows.firstBandMode && band < rows.bands)
            std::abort();
    }

    std::array<double, kEqPoints> curve {};
    eqtext::FileResponse(r.fileFilters, Table(), curve);
    for (const double v : curve) {
        if (!std::isfinite(v))
            std::abort();
    }
    return 0;
}
