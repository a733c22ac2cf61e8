#pragma once
// A block hex text built without the code under test: the check byte from its eight single-bit
// table entries, the digits with printf.

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

inline uint8_t ReferenceCheckByte(std::span<const uint8_t> bytes)
{
    constexpr std::array<uint8_t, 8> bitEntries = {0x31, 0x62, 0xC4, 0x88, 0x21, 0x73, 0xE6, 0xCC};
    uint8_t c = 0;
    for (const uint8_t b : bytes) {
        const uint8_t index = b ^ c;
        c = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (index & (1u << bit))
                c ^= bitEntries[static_cast<size_t>(bit)];
        }
    }
    return static_cast<uint8_t>(~c);
}

inline std::string ReferenceHex(std::span<const uint8_t> bytes)
{
    std::string text;
    char digits[3];
    for (const uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
    }
    std::snprintf(digits, sizeof digits, "%02X", ReferenceCheckByte(bytes));
    return text + digits;
}
