#pragma once
// The bytes of an EQ text file to UTF-8 text: a UTF-8 file with or without its byte-order mark,
// or UTF-16 (either byte order) with its mark. Bytes that are not valid in the encoding become
// U+FFFD, so that what follows always holds valid UTF-8 to show. Files above 64 KiB are refused
// whole: the tools that write these files never come near that size.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eqtext {

inline constexpr size_t kMaxTextBytes = 64 * 1024;

enum class Encoding : uint8_t { Utf8, Utf8Bom, Utf16Le, Utf16Be };
enum class DecodeStatus : uint8_t { Ok, TooLarge };

struct DecodedText
{
    DecodeStatus status = DecodeStatus::Ok;
    Encoding encoding = Encoding::Utf8;
    std::string text; // UTF-8 without a byte-order mark; empty when refused
    bool replaced = false; // some bytes were not valid and became U+FFFD
};

DecodedText DecodeText(std::string_view bytes);

} // namespace eqtext
