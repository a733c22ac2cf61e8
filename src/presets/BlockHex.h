#pragma once
// A block as text in a mode file: its bytes as upper-case hexadecimal digits, two per byte, then
// two digits of the frame check byte over those bytes. A written block is bytes 0 … 1393 (2790
// characters); a reader takes any even length up to 2830 (1414 bytes and the check byte).

#include "model/ParamCatalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr size_t kBlockHexChars = 2 * (kEffectBytes + 1); // what a save writes: 2790
inline constexpr size_t kMaxBlockHexBytes = kParamBlockSize; // a reader decodes at most 1414 bytes
inline constexpr size_t kMaxBlockHexChars = 2 * (kMaxBlockHexBytes + 1); // 2830

// Upper-case hex of `bytes` followed by the hex of their check byte.
std::string EncodeBlockHex(std::span<const uint8_t> bytes);

enum class BlockHexError {
    Ok = 0,
    Empty,
    OddLength,
    TooLong, // more than 2830 characters
    BadDigit, // anything but 0-9 and A-F (lower-case letters too)
    BadCheck, // the last two digits are not the check byte of the bytes before them
};

// The bytes a text holds, without its check byte.
struct DecodedBlockHex
{
    std::array<uint8_t, kMaxBlockHexBytes> bytes {};
    size_t count = 0;
};

// On anything but Ok, `out` is left with count 0.
BlockHexError DecodeBlockHex(std::string_view text, DecodedBlockHex& out);
