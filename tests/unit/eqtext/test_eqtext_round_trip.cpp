// A channel written as text and read back lands on exactly the same band indices, for every band
// of every channel and every value of every band field, and on the same filters.
#include "eqtext/EqText.h"
#include "model/ValueScales.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eqtext::Channel;

// Raw values for a band's five consecutive rows, in row order: mode, frequency index, gain, Q
// index, Q2 index.
struct BandValues
{
    int mode, freq, gain, q, q2;
};

// A band's rows start at firstBandMode + band * kEqBandRows, and the five values go to offsets 0
// to 4. Values are cast to uint16_t unchecked; callers keep them in range with modulo.
void StoreBand(ParamBlock& block, Channel channel, int band, const BandValues& v)
{
    const int base = eqtext::RowsOf(channel).firstBandMode + band * kEqBandRows;
    StoreParam(base, static_cast<uint16_t>(v.mode), block);
    StoreParam(base + 1, static_cast<uint16_t>(v.freq), block);
    StoreParam(base + 2, static_cast<uint16_t>(v.gain), block);
    StoreParam(base + 3, static_cast<uint16_t>(v.q), block);
    StoreParam(base + 4, static_cast<uint16_t>(v.q2), block);
}

// Exports `source`'s channel, imports the text into the factory block and compares every band:
// mode, frequency, gain, and the Q row the mode uses (Q for peaks and BYPASS, Q2 for shelves).
void ExpectBandsRoundTrip(Channel channel, const ParamBlock& source)
{
    // The import starts from the factory block, and WithRows lays the imported rows over a fresh
    // factory block. Any row the import failed to produce therefore stays at its factory value and
    // shows up as a mismatch.
    const std::string text = eqtext::Export(channel, source);
    const eqtext::ImportResult r = eqtext::Import(text, channel, FactoryDefaultBlock());
    const ParamBlock back = eqtext::WithRows(FactoryDefaultBlock(), r.rows);
    const EqChannelRows& rows = eqtext::RowsOf(channel);
    // Every band must be used, including bands whose mode writes an OFF line.
    EXPECT_EQ(r.bandsUsed, rows.bands);
    // No line of the exported text may be dropped on import; a failure prints the offending line.
    for (const eqtext::LineResult& l : r.lines)
        EXPECT_NE(l.outcome, eqtext::LineOutcome::Dropped) << l.line.text;
    for (int band = 0; band < rows.bands; ++band) {
        const int base = rows.firstBandMode + band * kEqBandRows;
        const int mode = ::GetParam(base, source);
        const std::string where = std::string(eqtext::Info(channel).name) + " band " + std::to_string(band);
        EXPECT_EQ(::GetParam(base, back), mode) << where;
        EXPECT_EQ(::GetParam(base + 1, back), ::GetParam(base + 1, source)) << where;
        EXPECT_EQ(::GetParam(base + 2, back), ::GetParam(base + 2, source)) << where;
        // Only the Q row the mode reads is compared; a line carries a single Q, so the other row
        // is not expected to survive.
        const int qRow = mode == 2 || mode == 3 ? base + 4 : base + 3;
        EXPECT_EQ(::GetParam(qRow, back), ::GetParam(qRow, source)) << where << "\n" << text;
    }
}

class RoundTrip : public testing::TestWithParam<Channel>
{
};

TEST_P(RoundTrip, EveryBandWithMixedValues)
{
    const Channel channel = GetParam();
    const int bands = eqtext::RowsOf(channel).bands;
    // Thirty sweeps give every band every mode and Q2 index and a spread of the other fields.
    for (int sweep = 0; sweep < 30; ++sweep) {
        ParamBlock block = FactoryDefaultBlock();
        for (int band = 0; band < bands; ++band) {
            // Each field is taken modulo its maximum plus one, keeping it in 0..max. For example,
            // band 3 in sweep 2 gets mode (3 + 2) % 4 = 1.
            StoreBand(block, channel, band,
                {(band + sweep) % 4, (band * 37 + sweep * 53) % (kFrequencyMaxIndex + 1),
                    (band * 71 + sweep * 29) % (kGainMaxValue + 1),
                    (band * 13 + sweep * 7) % (kQMaxIndex + 1),
                    (band * 5 + sweep * 3) % (kShelfQMaxIndex + 1)});
        }
        ExpectBandsRoundTrip(channel, block);
    }
}

TEST_P(RoundTrip, EveryValueOfEveryField)
{
    const Channel channel = GetParam();
    const int bands = eqtext::RowsOf(channel).bands;
    // Fills blocks of `bands` bands with the value (start + band) % count, so every value from 0
    // to count − 1 appears. With count 10 and 4 bands, starts are 0, 4 and 8, and the last block
    // wraps to 8, 9, 0, 1.
    auto run = [&](int count, auto&& valuesOf) {
        for (int start = 0; start < count; start += bands) {
            ParamBlock block = FactoryDefaultBlock();
            for (int band = 0; band < bands; ++band)
                StoreBand(block, channel, band, valuesOf((start + band) % count, band));
            ExpectBandsRoundTrip(channel, block);
        }
    };
    // Each sweep varies one field. Frequencies use modes 1 to 3. Gains use all four modes. Q uses
    // modes 0 and 1, whose Q row is base + 3. Q2 uses modes 2 and 3, whose Q row is base + 4.
    run(kFrequencyMaxIndex + 1, [](int v, int band) { return BandValues {1 + band % 3, v, 240, 16, 16}; });
    run(kGainMaxValue + 1, [](int v, int band) { return BandValues {band % 4, 200, v, 16, 16}; });
    run(kQMaxIndex + 1, [](int v, int band) { return BandValues {band % 2, 200, 250, v, 16}; });
    run(kShelfQMaxIndex + 1, [](int v, int band) { return BandValues {2 + band % 2, 200, 250, 16, v}; });
}

TEST_P(RoundTrip, TheFilters)
{
    const Channel channel = GetParam();
    const EqChannelRows& rows = eqtext::RowsOf(channel);
    // On these channels, each pass filter is a single index row. The low-pass index wraps with hp
    // % (kEchoLowPassMaxIndex + 1), so it also reaches 0.
    if (rows.effectFilters) {
        for (int hp = 1; hp <= kEchoHighPassMaxIndex; ++hp) {
            ParamBlock block = FactoryDefaultBlock();
            StoreParam(rows.highPassRow, static_cast<uint16_t>(hp), block);
            StoreParam(rows.lowPassRow, static_cast<uint16_t>(hp % (kEchoLowPassMaxIndex + 1)), block);
            const eqtext::ImportResult r
                = eqtext::Import(eqtext::Export(channel, block), channel, FactoryDefaultBlock());
            const ParamBlock back = eqtext::WithRows(FactoryDefaultBlock(), r.rows);
            EXPECT_EQ(::GetParam(rows.highPassRow, back), hp);
            EXPECT_EQ(::GetParam(rows.lowPassRow, back), hp % (kEchoLowPassMaxIndex + 1));
        }
        return;
    }
    // Elsewhere, each pass filter spans four rows: type, frequency, multiplier and Q. Types 0 to 4
    // and multipliers 0 to 2 are tried, frequencies step by 7, and multiplier 2 stops at index
    // 123.
    for (int type = 0; type <= 4; ++type) {
        for (int multiple = 0; multiple <= 2; ++multiple) {
            const int top = multiple == 2 ? 123 : kChannelFilterMaxIndex;
            for (int freq = 1; freq <= top; freq += 7) {
                ParamBlock block = FactoryDefaultBlock();
                const int q = (freq + type) % (kChannelFilterQMaxIndex + 1);
                for (const int row : {rows.highPassRow, rows.lowPassRow}) {
                    StoreParam(row, static_cast<uint16_t>(type), block);
                    StoreParam(row + 1, static_cast<uint16_t>(freq), block);
                    StoreParam(row + 2, static_cast<uint16_t>(multiple), block);
                    StoreParam(row + 3, static_cast<uint16_t>(q), block);
                }
                const std::string text = eqtext::Export(channel, block);
                const eqtext::ImportResult r = eqtext::Import(text, channel, FactoryDefaultBlock());
                const ParamBlock back = eqtext::WithRows(FactoryDefaultBlock(), r.rows);
                for (const int row : {rows.highPassRow, rows.lowPassRow}) {
                    EXPECT_EQ(::GetParam(row, back), type) << text;
                    // The same frequency, at the multiplier the import prefers for it.
                    EXPECT_EQ(FilterFrequencyHz(::GetParam(row + 1, back), ::GetParam(row + 2, back)),
                        FilterFrequencyHz(freq, multiple))
                        << text;
                    // Q is checked only for types from kUserQ12Type up; lower types are not
                    // expected to keep theirs.
                    if (type >= eqtext::kUserQ12Type) {
                        EXPECT_EQ(::GetParam(row + 3, back), q) << text;
                    }
                }
            }
        }
    }
}

// Only the text before "Filter 4" is compared. Gain indices sit 10 per dB around 240: 270 gives
// +3.0, 200 gives −4.0 and 240 gives 0.0. Lines end in CRLF, and mode 0 is written as an OFF peak.
TEST(RoundTripText, IsAutoEqsForm)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreBand(block, Channel::Center, 0, {1, 204, 270, 22, 16}); // 1000 Hz, +3.0 dB, Q 1.40
    StoreBand(block, Channel::Center, 1, {2, 94, 200, 16, 16}); // 120 Hz low shelf, −4.0 dB
    StoreBand(block, Channel::Center, 2, {0, 60, 240, 16, 16});
    const std::string text = eqtext::Export(Channel::Center, block);
    EXPECT_EQ(text.substr(0, text.find("Filter 4")),
        "Preamp: 0.0 dB\r\n"
        "Filter 1: ON PK Fc 1000 Hz Gain 3.0 dB Q 1.40\r\n"
        "Filter 2: ON LSC Fc 120 Hz Gain -4.0 dB Q 0.7071\r\n"
        "Filter 3: OFF PK Fc 62.5 Hz Gain 0.0 dB Q 1.00\r\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryChannel, RoundTrip, testing::Values(
    Channel::MusicL, Channel::MusicR, Channel::MicA, Channel::MicB, Channel::Echo, Channel::Reverb,
    Channel::MainL, Channel::MainR, Channel::Center, Channel::Sub, Channel::SurL, Channel::SurR),
    [](const testing::TestParamInfo<Channel>& param) {
        // gtest parameter names allow only letters, digits and underscores, so any '-' in a
        // channel name becomes '_'.
        std::string name = eqtext::Info(param.param).name;
        for (char& c : name)
            c = c == '-' ? '_' : c;
        return name;
    });
// clang-format on

} // namespace
