/*
 * Decides whether a UTF-8 string may serve as a PC mode's file name, and turns raw dialog text
 * into such a name. PreparePcModeName trims the input, cuts it, and passes the result to
 * CheckPcModeName. CheckPcModeName rejects an empty name, a leading dot, and any slash, backslash,
 * C0 control, DEL or C1 control.
 */
#include "presets/PcModeName.h"

#include "common/Link/BoxText.h"

namespace {

bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// U+0080 … U+009F, the C1 controls, are C2 80 … C2 9F in UTF-8.
bool IsC1Control(std::string_view name, size_t i)
{
    // The i + 1 test keeps a lone 0xC2 at the very end from reading past the string.
    return static_cast<unsigned char>(name[i]) == 0xC2 && i + 1 < name.size()
        && static_cast<unsigned char>(name[i + 1]) >= 0x80 && static_cast<unsigned char>(name[i + 1]) <= 0x9F;
}

} // namespace

PcModeNameCheck CheckPcModeName(std::string_view name)
{
    if (name.empty())
        return PcModeNameCheck::Empty;
    if (name.front() == '.') // also "." and ".."
        return PcModeNameCheck::Illegal;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\' || IsControl(c) || IsC1Control(name, i))
            return PcModeNameCheck::Illegal;
    }
    return PcModeNameCheck::Ok;
}

PcModeNameCheck PreparePcModeName(std::string_view input, std::string& name)
{
    name.clear();
    const std::string_view cut = CutUtf8ToChars(TrimBoxInput(input), kPcModeNameChars);
    const PcModeNameCheck check = CheckPcModeName(cut);
    if (check == PcModeNameCheck::Ok)
        name = cut;
    return check;
}
