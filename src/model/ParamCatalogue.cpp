/*
 * Builds the parameter catalogue at compile time from ParamList.def, whose X-macros turn each
 * plain entry into a name, width and factory default and each EQ band into five rows.
 * BuildCatalogue lays the rows end to end in list order, so each row's offset is the sum of the
 * widths before it. The static asserts tie the row count, the widths and the section boundaries to
 * the layout constants of the header, so an edit of the list that moves them stops the build.
 */
#include "model/ParamCatalogue.h"

namespace {

// The factory default stays here, outside ParamDesc; ParamFactoryDefault reads it by the same
// index.
struct RowSpec
{
    const char* name;
    int32_t bytes;
    uint16_t factoryDefault;
};

// EQ band defaults common to every run: peaking, 0 dB (gain code 240), Q and Q2 index 16.
constexpr uint16_t kEqDefaultMode = 1;
constexpr uint16_t kEqDefaultGain = 240;
constexpr uint16_t kEqDefaultQ = 16;

// #run #n "mode" joins string literals: a run X with band 3 gives the name "X3mode", and the
// band's five rows follow the order mode, freq, gain, Q, Q2.
constexpr RowSpec kRows[] = {
#define VLX_PARAM(name, bytes, def) {#name, bytes, def},
#define VLX_EQ_BAND(run, n, defaultFreq)                                                                     \
    {#run #n "mode", 1, kEqDefaultMode}, {#run #n "freq", 2, defaultFreq},                                   \
        {#run #n "gain", 2, kEqDefaultGain}, {#run #n "Q", 1, kEqDefaultQ}, {#run #n "Q2", 1, kEqDefaultQ},
#include "model/ParamList.def"
#undef VLX_PARAM
#undef VLX_EQ_BAND
};

static_assert(std::size(kRows) == epi_Param_Count, "the enumeration and the table come from one list");

constexpr ParamCatalogue BuildCatalogue()
{
    ParamCatalogue rows {};
    int32_t offset = 0;
    for (int32_t i = 0; i < epi_Param_Count; ++i) {
        // Offsets accumulate: a 1-byte row at offset 10 followed by a 2-byte row puts that row at
        // 11 and the next one at 13.
        rows[i] = ParamDesc {i, offset, kRows[i].bytes, kRows[i].name};
        offset += kRows[i].bytes;
    }
    return rows;
}

constexpr ParamCatalogue kCatalogue = BuildCatalogue();

constexpr int CountRowsOfWidth(int bytes)
{
    int n = 0;
    for (const auto& row : kRows)
        n += row.bytes == bytes ? 1 : 0;
    return n;
}

static_assert(epi_Param_Count == 1051);
// 698 one-byte rows plus 353 two-byte rows take 698 + 706 = 1404 bytes, the kCatalogueBytes
// checked next.
static_assert(CountRowsOfWidth(1) == 698 && CountRowsOfWidth(2) == 353);
static_assert(
    kCatalogue[epi_Param_Count - 1].offset + kCatalogue[epi_Param_Count - 1].bytes == kCatalogueBytes);
static_assert(kCatalogue[epi_SysControl_Mode].offset == kEffectBytes);
static_assert(kCatalogue[epi_RecallMode].offset == kDefaultBlockBytes);
static_assert(kCatalogue[epi_Main_LinkAdjust].offset == kOutputSectionBegin);
static_assert(kCatalogue[epi_SysMusicInPort_Gain].offset == kOutputSectionEnd);

} // namespace

const ParamCatalogue g_ParamDesc = kCatalogue;

// No range check: index must be 0 … epi_Param_Count − 1.
uint16_t ParamFactoryDefault(int index)
{
    return kRows[index].factoryDefault;
}
