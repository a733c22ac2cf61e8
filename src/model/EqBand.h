#pragma once
// One slot of an EQ response model: a band or a filter, described in physical units.

#include <cstdint>
#include <vector>

// Filter design types of a slot.
enum EqFilterType : int32_t {
    EqPeaking = 0,
    EqPassQ0707 = 1,
    EqPassQ0577 = 2,
    EqPassQ0859 = 3,
    EqShelving = 4,
    EqPassUserQ = 5,
};

struct EqBand
{
    // Supplied by the caller.
    int32_t kind
        = 0; // band: 0 bypass, 1 peaking, 2 low shelf, 3 high shelf; filter slot: 1 high-pass, 2 low-pass
    int32_t type = EqPeaking;
    double frequency = 1000.0; // Hz
    double gain = 0.0; // dB; for pass filters the slope in dB per octave (-12, -24)
    double q = 1.0;
    double shelfQ = 1.0; // slope value of shelving bands
    // Computed by the model: normalised biquad coefficients (a0 is 1 after a computation).
    double a0 = 1.0, a1 = 0.0, a2 = 0.0, b0 = 1.0, b1 = 0.0, b2 = 0.0;
};

// A channel filter (HPF or LPF) converted for SetHighPass / SetLowPass.
struct FilterCurve
{
    int32_t designType = EqPassQ0707;
    double slope = -12.0; // dB per octave, negative
    double q = 1.0;
    double frequency = 0.0; // Hz
};
