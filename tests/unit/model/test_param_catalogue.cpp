// The catalogue and the block layout the box and the PC share.
#include "model/ParamBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

// Inserting each name into a set reports a duplicate through insert's second member being false,
// and the failing row's name is streamed with the failure.
TEST(ParamCatalogue, NamesAreUnique)
{
    std::set<std::string> names;
    for (const ParamDesc& row : g_ParamDesc)
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

// One expected catalogue row: its index into g_ParamDesc, its name, its byte offset in the block
// and its width in bytes.
struct RowCase
{
    int index;
    const char* name;
    int offset;
    int bytes;
};

class ParamCatalogueRows : public ::testing::TestWithParam<RowCase>
{
};

// Offsets run ahead of indices once two-byte rows appear: row 18 (MicEQInfo0freq) takes bytes 18
// and 19, so row 19 starts at 20, and by row 146 the offset has reached 198.
TEST_P(ParamCatalogueRows, MatchesTheBoxLayout)
{
    const RowCase& c = GetParam();
    const ParamDesc& row = g_ParamDesc[c.index];
    EXPECT_STREQ(row.name, c.name);
    EXPECT_EQ(row.offset, c.offset);
    EXPECT_EQ(row.bytes, c.bytes);
}

// Each case's test name is its row name, so the sample names must be unique and usable as
// identifiers; the last sample, SavetoMode, is one byte at 1403.
INSTANTIATE_TEST_SUITE_P(Samples, ParamCatalogueRows,
    ::testing::Values(RowCase {epi_Musicvolume, "Musicvolume", 0, 1}, RowCase {3, "Mic_LinkAdjust", 3, 1},
        RowCase {17, "MicEQInfo0mode", 17, 1}, RowCase {18, "MicEQInfo0freq", 18, 2},
        RowCase {19, "MicEQInfo0gain", 20, 2}, RowCase {146, "MicEQInfo25Q2", 198, 1},
        RowCase {154, "Mic_Exp_Ratio", 206, 1}, RowCase {155, "MicB_Vol", 207, 1},
        RowCase {303, "MicNoiseGate_AT", 407, 2}, RowCase {308, "OutNoiseGate_CT", 417, 2},
        RowCase {309, "EchoEFFLevel", 419, 1}, RowCase {383, "ReverbLevel", 516, 1},
        RowCase {455, "Music_LinkAdjust", 610, 1}, RowCase {526, "MusicR_HPF_Type", 703, 1},
        RowCase {594, "Main_LinkAdjust", 793, 1}, RowCase {595, "MainWorkMode", 794, 1},
        RowCase {672, "MainR_HPF_Type", 899, 1}, RowCase {740, "SubWorkMode", 989, 1},
        RowCase {815, "SCWorkMode", 1091, 1}, RowCase {890, "Sur_LinkAdjust", 1193, 1},
        RowCase {891, "Sur_WorkMode", 1194, 1}, RowCase {968, "SurR_HPF_Type", 1299, 1},
        RowCase {1035, "SurR_Cmp_Ratio", 1388, 1}, RowCase {1036, "SysMusicInPort_Gain", 1389, 1},
        RowCase {1041, "SysControl_Mode", 1394, 1}, RowCase {1048, "SysEffLimterVolume", 1401, 1},
        RowCase {1049, "RecallMode", 1402, 1}, RowCase {1050, "SavetoMode", 1403, 1}),
    [](const ::testing::TestParamInfo<RowCase>& testCase) { return std::string(testCase.param.name); });

// GetParam reads each row at its catalogue width, so these checks compare whole values, whether
// the row is one byte or two.
TEST(ParamBlockDefaults, FactoryBlockHoldsTheListedDefaults)
{
    const ParamBlock& b = FactoryDefaultBlock();
    EXPECT_EQ(GetParam(epi_Musicvolume, b), 30);
    EXPECT_EQ(GetParam(epi_MicFeedBackMode, b), 8);
    EXPECT_EQ(GetParam(epi_MicLPF_FREQ, b), 143);
    EXPECT_EQ(GetParam(epi_EchoDelay, b), 250);
    EXPECT_EQ(GetParam(epi_MicNoiseGate_AT, b), 200);
    EXPECT_EQ(GetParam(epi_SubHPF_FREQ, b), 60);
    EXPECT_EQ(GetParam(epi_SubLPF_FREQ, b), 64);
    EXPECT_EQ(GetParam(epi_SysControl_Mode, b), 0x80);
    EXPECT_EQ(GetParam(epi_SysEffLimterVolume, b), 70);
    // Nothing after the 1402 default bytes: mode rows and passwords start at zero.
    for (int i = kDefaultBlockBytes; i < kParamBlockSize; ++i)
        EXPECT_EQ(b.bytes[i], 0) << "byte " << i;
}

// Each band occupies kEqBandRows consecutive rows starting at its mode row: mode, frequency, gain,
// Q, Q2. For example, band 2 of the mic starts at epi_MicEQInfo0mode + 2 * kEqBandRows.
TEST(ParamBlockDefaults, EqBandsDefaultToFlatPeakingBands)
{
    const ParamBlock& b = FactoryDefaultBlock();
    struct Run
    {
        int band0;
        int bands;
        std::vector<int> freqs;
    };
    // One run per EQ: the mic's 26 bands and 11 bands each for reverb and surround R, with the
    // frequency of each band in band order.
    const std::vector<Run> runs = {
        {epi_MicEQInfo0mode, 26,
            {0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 350, 360,
                280, 300, 320, 340, 350, 360}},
        {epi_Rev_EQ0mode, 11, {20, 100, 180, 260, 340, 20, 100, 180, 260, 340, 360}},
        {epi_SurR_EQ_INFO0mode, 11, {0, 40, 80, 120, 140, 180, 220, 260, 300, 340, 360}},
    };
    for (const Run& run : runs) {
        for (int n = 0; n < run.bands; ++n) {
            const int row = run.band0 + n * kEqBandRows;
            // Tracing with the mode row's name lets a failure name the band it belongs to.
            SCOPED_TRACE(g_ParamDesc[row].name);
            EXPECT_EQ(GetParam(row, b), 1);
            EXPECT_EQ(GetParam(row + 1, b), run.freqs[n]);
            EXPECT_EQ(GetParam(row + 2, b), 240);
            EXPECT_EQ(GetParam(row + 3, b), 16);
            EXPECT_EQ(GetParam(row + 4, b), 16);
        }
    }
}

// Rows are compared as values, so a two-byte row counts once; only the four work-mode rows may
// differ, and in Disco they must read 1.
TEST(ParamBlockDefaults, DiscoDiffersOnlyInTheWorkModeRows)
{
    const ParamBlock& sing = FactoryDefaultBlock();
    const ParamBlock& disco = DiscoDefaultBlock();
    for (int i = 0; i < epi_Param_Count; ++i) {
        const bool workMode
            = i == epi_MainWorkMode || i == epi_SubWorkMode || i == epi_SCWorkMode || i == epi_Sur_WorkMode;
        EXPECT_EQ(GetParam(i, disco), workMode ? 1 : GetParam(i, sing)) << g_ParamDesc[i].name;
    }
}

// A two-byte row stores its low byte first: 0x1234 at offset 18 puts 0x34 in byte 18 and 0x12 in
// byte 19.
TEST(ParamBlockAccess, TwoByteValuesAreLittleEndian)
{
    ParamBlock b;
    ASSERT_EQ(g_ParamDesc[epi_MicEQInfo0freq].offset, 18);
    StoreParam(epi_MicEQInfo0freq, 0x1234, b);
    EXPECT_EQ(b.bytes[18], 0x34);
    EXPECT_EQ(b.bytes[19], 0x12);
    EXPECT_EQ(GetParam(epi_MicEQInfo0freq, b), 0x1234);
    StoreParam(epi_Musicvolume, 0x1FF, b); // a one-byte row keeps the low byte only
    EXPECT_EQ(b.bytes[0], 0xFF);
    // Byte 1 belongs to the next row, so the one-byte store does not spill the high byte 0x01 into
    // it.
    EXPECT_EQ(b.bytes[1], 0);
}

// A range is accepted only if start plus length stays within kParamBlockSize: 58 bytes fit at size
// - 58 but not at size - 57, and a negative start is refused.
TEST(ParamBlockAccess, OutsideRangesAreRefusedWithoutTouchingTheBlock)
{
    ParamBlock b = FactoryDefaultBlock();
    uint8_t buffer[58] = {};
    std::memset(buffer, 0xAB, sizeof buffer);
    EXPECT_TRUE(ReadBlockBytes(b, 0, buffer));
    EXPECT_TRUE(ReadBlockBytes(b, kParamBlockSize - 58, buffer));
    EXPECT_FALSE(ReadBlockBytes(b, kParamBlockSize - 57, buffer));
    EXPECT_FALSE(ReadBlockBytes(b, -1, buffer));
    EXPECT_FALSE(WriteBlockBytes(b, kParamBlockSize, std::span<const uint8_t>(buffer, 1)));
    // 1400 + 58 runs past the end of the block, so nothing is written.
    EXPECT_FALSE(WriteBlockBytes(b, 1400, buffer));
    // An empty write starting exactly at the end is accepted.
    EXPECT_TRUE(WriteBlockBytes(b, kParamBlockSize, std::span<const uint8_t>(buffer, 0)));
    // The block still equals the factory block, so the refused writes changed nothing and the
    // reads only filled the buffer.
    EXPECT_EQ(b, FactoryDefaultBlock());
}
