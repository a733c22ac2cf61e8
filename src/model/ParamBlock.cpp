/*
 * Reads and writes single catalogue values and raw byte ranges of a parameter block, and builds
 * each of the two default blocks once, on first use. GetParam and StoreParam find a value through
 * the offset and width of its g_ParamDesc row. ReadBlockBytes and WriteBlockBytes copy spans only
 * after InsideBlock accepts the range. DiscoDefaultBlock copies FactoryDefaultBlock, so its first
 * call builds the factory block as well.
 */
#include "model/ParamBlock.h"

#include <algorithm>

uint16_t GetParam(int index, const ParamBlock& block)
{
    const ParamDesc& row = g_ParamDesc[index];
    const auto* at = block.bytes.data() + row.offset;
    switch (row.bytes) {
    case 1:
        return at[0];
    case 2:
        // Little-endian: bytes 0x34 then 0x12 read as 0x1234.
        return static_cast<uint16_t>(at[0] | (at[1] << 8));
    default:
        return 0;
    }
}

void StoreParam(int index, uint16_t value, ParamBlock& block)
{
    const ParamDesc& row = g_ParamDesc[index];
    auto* at = block.bytes.data() + row.offset;
    switch (row.bytes) {
    case 1:
        at[0] = static_cast<uint8_t>(value & 0xFF);
        break;
    case 2:
        at[0] = static_cast<uint8_t>(value & 0xFF);
        at[1] = static_cast<uint8_t>(value >> 8);
        break;
    default:
        break;
    }
}

namespace {
// An offset equal to kParamBlockSize passes only with length 0. The length is compared with the
// room left rather than offset + length, so a huge size_t cannot wrap the sum; e.g. offset 1410
// allows at most 4 bytes.
bool InsideBlock(int offset, size_t length)
{
    return offset >= 0 && offset <= kParamBlockSize
        && length <= static_cast<size_t>(kParamBlockSize - offset);
}
} // namespace

bool ReadBlockBytes(const ParamBlock& block, int offset, std::span<uint8_t> out)
{
    if (!InsideBlock(offset, out.size()))
        return false;
    std::copy_n(block.bytes.begin() + offset, out.size(), out.begin());
    return true;
}

bool WriteBlockBytes(ParamBlock& block, int offset, std::span<const uint8_t> in)
{
    if (!InsideBlock(offset, in.size()))
        return false;
    std::copy(in.begin(), in.end(), block.bytes.begin() + offset);
    return true;
}

const ParamBlock& FactoryDefaultBlock()
{
    static const ParamBlock block = [] {
        ParamBlock b;
        for (int i = 0; i < epi_Param_Count; ++i) {
            // Rows starting at byte 1402 or later, from epi_RecallMode on, keep the zero of the
            // fresh block, and so do the password bytes after the catalogue.
            if (g_ParamDesc[i].offset < kDefaultBlockBytes)
                StoreParam(i, ParamFactoryDefault(i), b);
        }
        return b;
    }();
    return block;
}

const ParamBlock& DiscoDefaultBlock()
{
    static const ParamBlock block = [] {
        ParamBlock b = FactoryDefaultBlock();
        // Value 1 has bit 7 clear (Manual) and scene 1 in the low bits.
        for (int row : kWorkModeRows)
            StoreParam(row, 1, b);
        return b;
    }();
    return block;
}
