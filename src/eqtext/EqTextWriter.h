#pragma once
// One EQ channel of a block as AutoEq-style text, which the importer turns back into the same
// bands:
//
//   Preamp: 0.0 dB
//   Filter 1: ON PK Fc 1000 Hz Gain 3.0 dB Q 1.41
//   Filter 2: ON LSC Fc 105 Hz Gain 4.5 dB Q 0.7071      a shelf: Q is the box's slope / √2
//   Filter 3: OFF PK Fc 63.7 Hz Gain 0.0 dB Q 1.00       a BYPASS band, with its peak Q
//   Filter 4: ON HPQ Fc 20.3 Hz Q 0.7071                 a 24 dB/octave filter is written as two
//   Filter 5: ON HPQ Fc 20.3 Hz Q 0.7071                 equal second-order lines
//
// Every band is written, in band order. An HPF that is off (frequency 0) and an LPF that is off
// (x100 at its "OFF" position) are not written. Lines end with CRLF, as the Windows tools write
// them.

#include "eqtext/EqTextChannels.h"
#include "model/ParamBlock.h"

#include <string>

namespace eqtext {

std::string Export(Channel channel, const ParamBlock& block);

} // namespace eqtext
