/*
 * Turns a text file's bytes into UTF-8. A byte order mark selects UTF-8 or UTF-16 in either byte
 * order, and text without one is read as UTF-8. Every malformed sequence, lone surrogate, odd
 * trailing byte or NUL becomes U+FFFD and sets `replaced`, so the output text is always valid
 * UTF-8.
 */
#include "eqtext/EqTextDecode.h"

namespace eqtext {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Encodes by range into one to four bytes; for example U+00E9 gives 0xC3 0xA9. The callers pass
// only values up to 0x10FFFF outside the surrogate range.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A NUL would cut the text short wherever it is handed on as a C string; it is shown as U+FFFD.
void AppendChar(DecodedText& out, char32_t c)
{
    if (c == 0) {
        c = kReplacement;
        out.replaced = true;
    }
    AppendUtf8(out.text, c);
}

void DecodeUtf8(std::string_view in, DecodedText& out)
{
    out.text.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        const auto b0 = static_cast<uint8_t>(in[i]);
        if (b0 < 0x80) {
            AppendChar(out, b0);
            ++i;
            continue;
        }
        // The lead byte sets how many continuation bytes follow and the smallest value that length
        // may encode. A stray continuation byte or a byte of 0xF8 or above is replaced on its own.
        int extra = 0;
        char32_t c = 0;
        char32_t min = 0;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            c = b0 & 0x1F;
            min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            c = b0 & 0x0F;
            min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            c = b0 & 0x07;
            min = 0x10000;
        } else {
            AppendChar(out, kReplacement);
            out.replaced = true;
            ++i;
            continue;
        }
        // Continuation bytes are taken only while they are present and well formed, so a truncated
        // sequence stops at the first foreign byte.
        int taken = 0;
        while (taken < extra && i + 1 + static_cast<size_t>(taken) < in.size()
            && (static_cast<uint8_t>(in[i + 1 + static_cast<size_t>(taken)]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<uint8_t>(in[i + 1 + static_cast<size_t>(taken)]) & 0x3F);
            ++taken;
        }
        // Overlong forms, surrogates and values beyond Unicode are not characters.
        if (taken < extra || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            AppendChar(out, kReplacement);
            out.replaced = true;
            i += 1 + static_cast<size_t>(taken);
            continue;
        }
        AppendChar(out, c);
        i += 1 + static_cast<size_t>(extra);
    }
}

void DecodeUtf16(std::string_view in, bool bigEndian, DecodedText& out)
{
    out.text.reserve(in.size());
    const size_t units = in.size() / 2;
    auto unit = [&](size_t k) -> char32_t {
        const auto a = static_cast<uint8_t>(in[2 * k]);
        const auto b = static_cast<uint8_t>(in[2 * k + 1]);
        return bigEndian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
    };
    size_t k = 0;
    while (k < units) {
        const char32_t u = unit(k);
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600. A high surrogate at the end, or before a unit that is
        // not a low surrogate, falls through and is replaced.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t low = unit(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendChar(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                k += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF) {
            AppendChar(out, kReplacement);
            out.replaced = true;
        } else {
            AppendChar(out, u);
        }
        ++k;
    }
    // An odd byte count leaves one byte outside every unit; it adds a single U+FFFD at the end.
    if (in.size() % 2 != 0) {
        AppendChar(out, kReplacement);
        out.replaced = true;
    }
}

} // namespace

DecodedText DecodeText(std::string_view bytes)
{
    DecodedText out;
    // The size cap is checked before any decoding, so oversized input returns with empty text and
    // TooLarge.
    if (bytes.size() > kMaxTextBytes) {
        out.status = DecodeStatus::TooLarge;
        return out;
    }
    // The mark itself is stripped and recorded in `encoding`. Text with no mark keeps the default
    // encoding and is decoded as UTF-8 from its first byte.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        out.encoding = Encoding::Utf8Bom;
        DecodeUtf8(bytes.substr(3), out);
    } else if (bytes.starts_with("\xFF\xFE")) {
        out.encoding = Encoding::Utf16Le;
        DecodeUtf16(bytes.substr(2), false, out);
    } else if (bytes.starts_with("\xFE\xFF")) {
        out.encoding = Encoding::Utf16Be;
        DecodeUtf16(bytes.substr(2), true, out);
    } else {
        DecodeUtf8(bytes, out);
    }
    return out;
}

} // namespace eqtext
