/*
 * Converts the box's text fields between GB18030 and UTF-8 with ICU's ucnv_convert, and checks
 * names typed on the PC before they go to the box. Field readers cut the bytes at the first zero
 * before decoding; ShownModeName also limits the field to kBoxModeNameChars bytes and drops
 * trailing spaces after decoding. PrepareBoxName chains TrimBoxInput, then CutUtf8ToChars, then a
 * byte-wise printable-ASCII test, so what it accepts needs no encoding.
 */
#include "common/Link/BoxText.h"

#include <unicode/ucnv.h>

#include <algorithm>

namespace {

constexpr const char* kBoxCodePage = "GB18030";
constexpr const char* kUtf8 = "UTF-8";

// One conversion with ICU's default substitution for what the source cannot express. Every
// character grows to at most four bytes either way (an illegal byte becomes U+FFFD, three bytes).
std::string Convert(const char* to, const char* from, std::string_view source)
{
    if (source.empty())
        return {};
    std::string target(source.size() * 4 + 4, '\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_convert(to, from, target.data(), static_cast<int32_t>(target.size()),
        source.data(), static_cast<int32_t>(source.size()), &error);
    // Any ICU failure, including a buffer that turns out too small, gives an empty string rather
    // than partial text, so a caller cannot tell failed input from empty input.
    if (U_FAILURE(error) || length < 0)
        return {};
    target.resize(static_cast<size_t>(length));
    return target;
}

bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

BoxText BoxTextFromField(std::string_view field)
{
    // find returns npos when the field has no zero byte, and min then keeps the whole field. For
    // example, the bytes "AB\0C" give raw "AB".
    const std::string_view raw = field.substr(0, std::min(field.find('\0'), field.size()));
    return BoxText {std::string(raw), DecodeBoxText(raw)};
}

std::string ShownModeName(std::string_view field)
{
    // The 20-byte cut comes before the zero search, so bytes past kBoxModeNameChars are never
    // shown even when no zero ends the name. Only spaces are stripped, and only from the end.
    std::string shown = BoxTextFromField(field.substr(0, kBoxModeNameChars)).text;
    while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    return shown;
}

std::string DecodeBoxText(std::string_view raw)
{
    return Convert(kUtf8, kBoxCodePage, raw);
}

std::string EncodeBoxText(std::string_view utf8)
{
    return Convert(kBoxCodePage, kUtf8, utf8);
}

std::string_view TrimBoxInput(std::string_view text)
{
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view CutUtf8ToChars(std::string_view text, size_t maxChars)
{
    size_t chars = 0;
    // Only lead bytes are counted. The text is cut just before the lead byte that would be
    // character maxChars + 1. For "héllo" with maxChars 2: h counts 1, é's lead byte counts 2, its
    // continuation byte is skipped, and at l the count is already 2, so the result is "hé". A
    // maxChars of 0 gives an empty view unless the text starts with continuation bytes.
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsUtf8Continuation(text[i]))
            continue;
        if (chars == maxChars)
            return text.substr(0, i);
        ++chars;
    }
    return text;
}

BoxNameCheck PrepareBoxName(std::string_view input, size_t maxChars, std::string& bytes)
{
    bytes.clear();
    const std::string_view name = CutUtf8ToChars(TrimBoxInput(input), maxChars);
    if (name.empty())
        return BoxNameCheck::Empty;
    // The test looks at bytes, so every multibyte UTF-8 character fails it. Because the cut
    // happens first, a non-ASCII character beyond maxChars is dropped rather than refused.
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte <= 0x7E;
    });
    if (!printable)
        return BoxNameCheck::IllegalCharacters;
    bytes = name;
    return BoxNameCheck::Ok;
}
