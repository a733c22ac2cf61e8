#pragma once
// The two curves of an import: the file's own response, computed from its exact values, and the
// response of the channel as the box will hold it. Both at the 1024 points of a frequency table.

#include "eqtext/EqTextChannels.h"
#include "eqtext/EqTextParser.h"
#include "model/EqFrequencyTable.h"
#include "model/ParamBlock.h"

#include <span>

namespace eqtext {

// The sum of every filter's response in dB: peaks and shelves as the box's response model draws
// them (RBJ), pass filters as RBJ second-order sections (LP1 / HP1 first order), band-pass and
// notch as RBJ; all-pass filters are flat. `table` must be built. Frequencies at or above
// Nyquist, or below 1 Hz, are left out; each point is kept within ±200 dB.
void FileResponse(
    std::span<const ParsedFilter> filters, const EqFrequencyTable& table, std::span<double, kEqPoints> out);

// The channel's bands and its HPF and LPF in `block`, summed as the EQ graph shows them.
void ChannelResponse(
    Channel channel, const ParamBlock& block, EqFrequencyTable& table, std::span<double, kEqPoints> out);

} // namespace eqtext
