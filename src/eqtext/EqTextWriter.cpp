/*
 * Writes one channel as EqualizerAPO text. Bands come first, then the pass filters, each added
 * through Lines, which numbers filter lines from 1 after a zero preamp line. Band modes 2 and 3
 * become LSC and HSC shelves, with Q equal to the box's slope divided by √2. Every other mode is
 * written as a peak, switched on only for mode 1. Echo and reverb channels end with one HP line
 * (only when its row is above 0) and one LP line. Other channels write HPQ and LPQ lines, two per
 * filter unless its type is kUserQ12Type.
 */
#include "eqtext/EqTextWriter.h"

#include "eqtext/EqTextMapping.h"
#include "model/ParamCatalogue.h"
#include "model/ValueScales.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace eqtext {

namespace {

constexpr int kLpfOffIndex = 124; // at x100

// Tenths of a hertz as the shortest exact text: "1000", "63.7".
std::string Hz(double hz)
{
    char buf[32];
    // Rounded to tenths: 63.66 Hz is 637 tenths and is printed as "63.7", while 999.96 Hz is 10000
    // tenths and is printed as "1000".
    const long tenths = std::lround(hz * 10.0);
    if (tenths % 10 == 0)
        std::snprintf(buf, sizeof buf, "%ld", tenths / 10);
    else
        std::snprintf(buf, sizeof buf, "%.1f", hz);
    return buf;
}

std::string Fixed(double value, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

class Lines
{
public:
    // Numbers follow call order, so filters that are skipped leave no gaps in the numbering.
    void Add(bool on, const std::string& body)
    {
        ++m_number;
        m_text += "Filter " + std::to_string(m_number) + ": " + (on ? "ON " : "OFF ") + body + "\r\n";
    }
    // Starts with the preamp line, so a channel with no bands and no filters still gives readable
    // text.
    std::string m_text = "Preamp: 0.0 dB\r\n";

private:
    int m_number = 0;
};

// A filter written as `sections` equal second-order lines, which the importer sums as a cascade.
void WritePass(Lines& lines, const char* type, double hz, double q, int sections)
{
    for (int i = 0; i < sections; ++i)
        lines.Add(true, std::string(type) + " Fc " + Hz(hz) + " Hz Q " + Fixed(q, 4));
}

} // namespace

std::string Export(Channel channel, const ParamBlock& block)
{
    const EqChannelRows& rows = RowsOf(channel);
    Lines lines;
    for (int band = 0; band < rows.bands; ++band) {
        const int base = rows.firstBandMode + band * kEqBandRows;
        const int mode = GetParam(base, block);
        const std::string fc = "Fc " + Hz(EqFrequencyHz(GetParam(base + 1, block))) + " Hz";
        const std::string gain = " Gain " + Fixed(EqGainDb(GetParam(base + 2, block)), 1) + " dB";
        if (mode == 2 || mode == 3) {
            // Shelves take the slope row (base + 4) and divide it by √2: a slope of 1.0 is written
            // as Q 0.7071, which FileResponse multiplies back.
            const double q = QValue(GetParam(base + 4, block)) / std::numbers::sqrt2;
            lines.Add(true, std::string(mode == 2 ? "LSC " : "HSC ") + fc + gain + " Q " + Fixed(q, 4));
        } else {
            // A peak, or BYPASS (mode 0, or a code no radio shows) with its peak values.
            lines.Add(mode == 1, "PK " + fc + gain + " Q " + Fixed(QValue(GetParam(base + 3, block)), 2));
        }
    }

    // Effect channels return here and never reach the HPQ/LPQ loop below.
    if (rows.effectFilters) {
        const int hp = GetParam(rows.highPassRow, block);
        // The plain types are the Butterworth sections these filters are.
        if (hp > 0)
            lines.Add(true, "HP Fc " + Hz(EchoReverbHighPassHz(hp)) + " Hz");
        lines.Add(true, "LP Fc " + Hz(EchoReverbLowPassHz(GetParam(rows.lowPassRow, block))) + " Hz");
        return lines.m_text;
    }

    // The HPF is written before the LPF.
    for (const bool high : {true, false}) {
        const int row = high ? rows.highPassRow : rows.lowPassRow;
        const int type = GetParam(row, block);
        const int freq = GetParam(row + 1, block);
        const int multiple = GetParam(row + 2, block);
        // Index 0 turns either filter off; the LPF is also off at kLpfOffIndex once its multiple
        // row is 2 or more.
        if (freq == 0 || (!high && multiple >= 2 && freq >= kLpfOffIndex))
            continue;
        const double hz = FilterFrequencyHz(freq, multiple);
        // Types 0 to 2 take a fixed Q, with a negative type read as 0. Higher types read the user
        // Q from row + 3.
        const double q = type <= 2 ? kFilterTypeQ[type < 0 ? 0 : type] : QValue(GetParam(row + 3, block));
        WritePass(lines, high ? "HPQ" : "LPQ", hz, q, type == kUserQ12Type ? 1 : 2);
    }
    return lines.m_text;
}

} // namespace eqtext
