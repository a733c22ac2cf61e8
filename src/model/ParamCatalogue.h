#pragma once
// The catalogue of the box's 1051 parameters: the vlx_param_index enumeration and the
// g_ParamDesc table, both generated from ParamList.def so they can never disagree.

#include <array>
#include <cstdint>

#define VLX_EQ_RUN11(run)                                                                                    \
    VLX_EQ_BAND(run, 0, 0)                                                                                   \
    VLX_EQ_BAND(run, 1, 40)                                                                                  \
    VLX_EQ_BAND(run, 2, 80)                                                                                  \
    VLX_EQ_BAND(run, 3, 120)                                                                                 \
    VLX_EQ_BAND(run, 4, 140)                                                                                 \
    VLX_EQ_BAND(run, 5, 180)                                                                                 \
    VLX_EQ_BAND(run, 6, 220)                                                                                 \
    VLX_EQ_BAND(run, 7, 260)                                                                                 \
    VLX_EQ_BAND(run, 8, 300)                                                                                 \
    VLX_EQ_BAND(run, 9, 340)                                                                                 \
    VLX_EQ_BAND(run, 10, 360)

enum vlx_param_index : int {
#define VLX_PARAM(name, bytes, def) epi_##name,
#define VLX_EQ_BAND(run, n, defaultFreq)                                                                     \
    epi_##run##n##mode, epi_##run##n##freq, epi_##run##n##gain, epi_##run##n##Q, epi_##run##n##Q2,
#include "ParamList.def"
#undef VLX_PARAM
#undef VLX_EQ_BAND
    epi_Param_Count
};

// One row of the catalogue, in block order.
struct ParamDesc
{
    int32_t index;
    int32_t offset; // byte offset of the value inside the block
    int32_t bytes; // 1 or 2; 2-byte values are little-endian
    const char* name;
};

using ParamCatalogue = std::array<ParamDesc, epi_Param_Count>;
extern const ParamCatalogue g_ParamDesc;

// Layout of the block around the catalogue.
inline constexpr int kParamBlockSize = 1414;
inline constexpr int kEffectBytes = 1394; // bytes 0..1393: exchanged in bulk and stored in mode files
inline constexpr int kDefaultBlockBytes = 1402; // the factory default block: effects and system rows
inline constexpr int kCatalogueBytes = 1404; // where the last row ends
inline constexpr int kOutputSectionBegin = 793; // Main L ... SUR R: what a scene switch exchanges
inline constexpr int kOutputSectionEnd = 1389; // one past the last byte (1388)
inline constexpr int kAdminPasswordOffset = 1404;
inline constexpr int kAdminPasswordDigits = 6;
inline constexpr int kKeyPasswordOffset = 1410;
inline constexpr int kKeyPasswordDigits = 4;

// An EQ band record is five rows: mode, freq (2 bytes), gain (2 bytes), Q, Q2.
inline constexpr int kEqBandRows = 5;
inline constexpr int kEqBandBytes = 7;

// The default value a row holds in the factory default block.
uint16_t ParamFactoryDefault(int index);
