#pragma once
// The parameter block: the box's 1414-byte image of every parameter, plus the passwords.

#include "model/ParamCatalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct ParamBlock
{
    std::array<uint8_t, kParamBlockSize> bytes {};

    bool operator==(const ParamBlock&) const = default;
};

// The value of one catalogue row: width 1 → the byte, width 2 → little-endian 16 bits, other → 0.
// `index` must be a catalogue index (0 … 1050).
uint16_t GetParam(int index, const ParamBlock& block);

// Stores one value into a block without any side effect (no trace, no pending change).
// Width 1 keeps the low byte, width 2 the low 16 bits little-endian; other widths write nothing.
void StoreParam(int index, uint16_t value, ParamBlock& block);

// Range-checked access for data that comes from outside the program (frames, files): refuses
// any range that does not lie inside the block instead of touching memory outside it.
bool ReadBlockBytes(const ParamBlock& block, int offset, std::span<uint8_t> out);
bool WriteBlockBytes(ParamBlock& block, int offset, std::span<const uint8_t> in);

// The factory default block: the catalogue's defaults over the first 1402 bytes, zero after.
const ParamBlock& FactoryDefaultBlock();
// The Disco default: the factory default with the four work-mode rows set to scene 1.
const ParamBlock& DiscoDefaultBlock();

// The four work-mode rows that always carry the same value (bit 7 flag, low 7 bits scene).
inline constexpr std::array<int, 4> kWorkModeRows
    = {epi_MainWorkMode, epi_SubWorkMode, epi_SCWorkMode, epi_Sur_WorkMode};
