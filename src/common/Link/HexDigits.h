#pragma once
// Hexadecimal numbers in device ids: Windows interface paths ("#VID_2B53&PID_0016") and udev's
// HID_ID ("0003:00002B53:00000016").

#include <cstdint>
#include <string_view>

// True when `text` is 1 … 8 hexadecimal digits (either case) and nothing else.
inline bool ParseHexDigits(std::string_view text, uint32_t& value)
{
    if (text.empty() || text.size() > 8)
        return false;
    uint32_t result = 0;
    for (const char c : text) {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        result = result * 16 + digit;
    }
    value = result;
    return true;
}
