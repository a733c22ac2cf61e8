#pragma once
// The name of a PC mode is the name of its file in the mode folder, so it must stay a plain file
// name there: no path separator of either system, no NUL or control character, not "." or "..",
// and no leading "." (which would also hide the file). Any other character, Chinese included, is
// fine.

#include <cstddef>
#include <string>
#include <string_view>

// The longest name the PC-mode dialog takes, in characters.
inline constexpr size_t kPcModeNameChars = 20;

enum class PcModeNameCheck {
    Ok = 0,
    Empty, // "Name cannot be empty"
    Illegal, // "Name contains illegal charactors"
};

// Whether `name` (UTF-8) can be a mode file's name as it is.
PcModeNameCheck CheckPcModeName(std::string_view name);

// The name edit's text as the dialog saves it: trimmed of spaces, tabs, CR and LF at both ends, cut
// to 20 characters, then checked. On Ok `name` holds the name; otherwise it is left empty.
PcModeNameCheck PreparePcModeName(std::string_view input, std::string& name);
