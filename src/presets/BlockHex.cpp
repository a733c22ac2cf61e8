/*
 * Writes a block's bytes as upper-case hex text with a trailing check byte, and reads such text
 * back. Decoding checks the length, each digit and the check byte in a local buffer, so `out` gets
 * bytes only when every check passes.
 */
#include "presets/BlockHex.h"

#include "common/Link/Frame.h"

#include <algorithm>

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Upper-case digits only: a file with lower-case letters was not written by this format.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendHexByte(std::string& text, uint8_t byte)
{
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
}

} // namespace

std::string EncodeBlockHex(std::span<const uint8_t> bytes)
{
    std::string text;
    // Two characters per byte plus two for the check byte, for example 2790 for 1394 bytes.
    text.reserve(2 * (bytes.size() + 1));
    for (const uint8_t byte : bytes)
        AppendHexByte(text, byte);
    AppendHexByte(text, CheckByte(bytes));
    return text;
}

BlockHexError DecodeBlockHex(std::string_view text, DecodedBlockHex& out)
{
    out.count = 0;
    if (text.empty())
        return BlockHexError::Empty;
    if (text.size() % 2 != 0)
        return BlockHexError::OddLength;
    if (text.size() > kMaxBlockHexChars)
        return BlockHexError::TooLong;

    // One slot more than the largest block holds the check byte. The TooLong test above keeps
    // `total` within this size.
    std::array<uint8_t, kMaxBlockHexBytes + 1> decoded {};
    const size_t total = text.size() / 2; // the bytes and the check byte
    for (size_t i = 0; i < total; ++i) {
        const int high = DigitValue(text[2 * i]);
        const int low = DigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return BlockHexError::BadDigit;
        decoded[i] = static_cast<uint8_t>(high * 16 + low);
    }
    // The text is non-empty and of even length, so `total` is at least 1. A two-character text is
    // just a check byte over zero bytes.
    const size_t count = total - 1;
    if (CheckByte(std::span<const uint8_t>(decoded.data(), count)) != decoded[count])
        return BlockHexError::BadCheck;
    // Bytes reach `out` only after the check byte has matched.
    std::copy_n(decoded.begin(), count, out.bytes.begin());
    out.count = count;
    return BlockHexError::Ok;
}
