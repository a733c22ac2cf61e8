#pragma once
// The PC-mode file: one preset as an INI text, UTF-8 with a byte-order mark, in this order:
//
//   [mode]       sing = true | false        which scene was active (missing: Sing)
//   [data]       version = 2                a reader takes 1 or 2; other files are not mode files
//   [SingData]   data = <block hex text>    the Sing scene, bytes 0 … 1393 (BlockHex.h)
//   [DiscoData]  data = <block hex text>    the Disco scene
//
// Lines end with "\n" (the INI document's layout); files with "\r\n" read the same. Only the
// parameter bytes 0 … 1393 of each scene travel through a file: the system rows and the passwords
// behind them never come from one.

#include "model/ParamBlock.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class ParamModel;

inline constexpr long kModeFileVersion = 2;

using SceneBytes = std::array<uint8_t, kEffectBytes>;

// One preset: the parameter bytes of both scenes and which of them is active.
struct PcModeData
{
    SceneBytes sing {};
    SceneBytes disco {};
    bool singActive = true;

    bool operator==(const PcModeData&) const = default;
};

// What a save stores: Sing is active when the scene number (low 7 bits of MainWorkMode) of the
// current block is 0; the active scene's bytes come from the current block, the other scene's from
// its image.
PcModeData PcModeFromBlocks(
    const ParamBlock& current, const ParamBlock& singImage, const ParamBlock& discoImage);
PcModeData PcModeFromModel(const ParamModel& model);

// The three blocks a recall writes (LinkFacade::WriteBlocks or the wireless worker, which import
// them with ParamModel::ImportForWrite, keeping the PC's master volumes): bytes 0 … 1393 from the
// preset, the current block being the active scene's, everything behind them zero (never written).
struct PcModeBlocks
{
    ParamBlock current;
    ParamBlock sing;
    ParamBlock disco;
};
PcModeBlocks BlocksForWrite(const PcModeData& data);

// The file's bytes.
std::string WriteModeFileText(const PcModeData& data);

enum class ModeFileError {
    Ok = 0,
    BadVersion, // data/version missing or not 1 or 2
    BadSingText, // SingData/data missing or not a valid block text
    BadDiscoText,
    ShortSingBlock, // a valid text with fewer than the 1394 parameter bytes
    ShortDiscoBlock,
};

// Reads a file's bytes. On anything but Ok, `out` is unchanged.
ModeFileError ReadModeFileText(std::string_view text, PcModeData& out);

// True when the text carries version 1 or 2 (only such files are listed).
bool HasModeFileVersion(std::string_view text);
