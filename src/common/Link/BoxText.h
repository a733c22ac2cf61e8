#pragma once
// Texts that travel to and from the box: device-mode names and the Wi-Fi module's network names.
// The box keeps them as single-byte character fields in its Chinese code page; we read them as
// GB18030 (a superset of ASCII and of that code page) and show them as UTF-8. A text that goes back
// to the box unchanged (a network picked from the scan list) is sent as the raw bytes it came with.
//
// Names typed on the PC for the box (device-mode names, the access point's name, Wi-Fi passwords)
// must be printable ASCII, so every box reads them the same way.

#include <cstddef>
#include <string>
#include <string_view>

// A text as the box sent it: the field's bytes up to the first zero, and its display form.
struct BoxText
{
    std::string raw; // GB18030 bytes, to send back unchanged
    std::string text; // UTF-8, for display (as plain text)

    bool operator==(const BoxText&) const = default;
};

// The bytes of a fixed field up to its first zero byte, and their UTF-8 form.
BoxText BoxTextFromField(std::string_view field);

// A device-mode name field as the pages and the tool show it: its first kBoxModeNameChars bytes up
// to the first zero, decoded, with the box's space padding at the end removed.
std::string ShownModeName(std::string_view field);

// GB18030 bytes → UTF-8. A byte sequence that is not a character (also one cut off at the end of a
// field) becomes U+FFFD; decoding never fails. Zero bytes are kept.
std::string DecodeBoxText(std::string_view raw);
// UTF-8 → GB18030 bytes. GB18030 holds every Unicode character; malformed UTF-8 becomes the code
// page's substitution byte.
std::string EncodeBoxText(std::string_view utf8);

// The characters removed from both ends of a name typed for the box: space, tab, CR, LF.
std::string_view TrimBoxInput(std::string_view text);
// The first `maxChars` characters of UTF-8 text (a character: a lead byte and its continuation bytes).
std::string_view CutUtf8ToChars(std::string_view text, size_t maxChars);

// The longest device-mode name, in characters.
inline constexpr size_t kBoxModeNameChars = 20;

enum class BoxNameCheck {
    Ok = 0,
    Empty, // nothing left after trimming: "Name cannot be empty"
    IllegalCharacters, // a character outside 0x20 … 0x7E: "Name contains illegal charactors"
};

// A name typed for the box (UTF-8 from the edit): trimmed (TrimBoxInput), cut to `maxChars`
// characters, then refused when empty or when any character is not printable ASCII. On Ok `bytes`
// holds what to send; otherwise it is left empty.
BoxNameCheck PrepareBoxName(std::string_view input, size_t maxChars, std::string& bytes);
