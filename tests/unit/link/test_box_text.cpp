// Texts from and for the box: GB18030 to UTF-8 and back, and the names the PC may send.
#include "common/Link/BoxText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

// Raw bytes as the box sends them and the UTF-8 text expected from them; PrintTo shows only the
// case name, so failures do not print raw bytes.
struct DecodeCase
{
    const char* what;
    std::string raw;
    std::string text;

    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what; }
};

class BoxTextDecoding : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(BoxTextDecoding, DecodesGb18030ToUtf8)
{
    EXPECT_EQ(DecodeBoxText(GetParam().raw), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bytes, BoxTextDecoding,
    ::testing::Values(DecodeCase {"Ascii", "Party 1", "Party 1"}, DecodeCase {"Empty", "", ""},
        DecodeCase {"TwoByteChinese", "\xD6\xD0\xCE\xC4", "中文"},
        DecodeCase {"Mixed", "Wi-Fi \xCD\xF8\xC2\xE7", "Wi-Fi 网络"},
        DecodeCase {"Latin", "Caf\xA8\xA6", "Café"}, DecodeCase {"Euro", "\xA2\xE3", "€"},
        DecodeCase {"FourByte", "\x94\x39\xFC\x36", "😀"},
        // A field of the box may cut a character in two; the rest still shows.
        DecodeCase {"CutAtTheEnd", "AB\xD6", "AB\xEF\xBF\xBD"},
        DecodeCase {"InvalidByte",
            "A\xFF"
            "B",
            "A\xEF\xBF\xBD"
            "B"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(BoxText, FieldsKeepTheirRawBytesUpToTheFirstZero)
{
    // The length 20 keeps the NUL padding inside the string. BoxText is expected to hold the raw
    // bytes up to the first zero together with their decoded text.
    const std::string wifiField("\xCD\xF8\xC2\xE7-5G\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
    EXPECT_EQ(BoxTextFromField(wifiField), (BoxText {"\xCD\xF8\xC2\xE7-5G", "网络-5G"}));

    const std::string modeField = "Party               "; // as the PC names a device mode: space padded
    EXPECT_EQ(BoxTextFromField(modeField), (BoxText {modeField, modeField}));
    // A field of zeros only is expected to give a default BoxText.
    EXPECT_EQ(BoxTextFromField(std::string(20, '\0')), BoxText {});
}

TEST(BoxText, EncodesForTheBoxAndBack)
{
    EXPECT_EQ(EncodeBoxText("中文"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(EncodeBoxText("Home-AP"), "Home-AP");
    // Encoding and then decoding must return the text unchanged, including a four-byte character,
    // an accent and the euro sign.
    for (const std::string text : {"网络-5G", "😀 Café €"})
        EXPECT_EQ(DecodeBoxText(EncodeBoxText(text)), text);
}

// A name as the user types it, the expected check result, and the bytes expected out, which stay
// empty on any failure.
struct NameCase
{
    const char* what;
    std::string input;
    BoxNameCheck check;
    std::string bytes;

    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }
};

class BoxNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(BoxNames, PreparedForTheBox)
{
    // Preset to "stale" so the test shows that the output is overwritten, and cleared when the
    // check fails.
    std::string bytes = "stale";
    // With kBoxModeNameChars, the CutTo20 row shows that names are cut to 20 bytes after trimming.
    // A non-ASCII character past the cut is removed before it can fail the check.
    EXPECT_EQ(PrepareBoxName(GetParam().input, kBoxModeNameChars, bytes), GetParam().check);
    EXPECT_EQ(bytes, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Names, BoxNames,
    ::testing::Values(NameCase {"Plain", "Party", BoxNameCheck::Ok, "Party"},
        NameCase {"Trimmed", "  Party  ", BoxNameCheck::Ok, "Party"},
        NameCase {"TrimmedTabsAndLineEnds", "\t\r\nParty\r\n\t", BoxNameCheck::Ok, "Party"},
        NameCase {"CutTo20", "abcdefghijklmnopqrstuvwxy", BoxNameCheck::Ok, "abcdefghijklmnopqrst"},
        NameCase {"AllPrintable", " !~}|{z ", BoxNameCheck::Ok, "!~}|{z"},
        NameCase {
            "AccentBeyond20IsCutAway", "abcdefghijklmnopqrstCafé", BoxNameCheck::Ok, "abcdefghijklmnopqrst"},
        NameCase {"Empty", "", BoxNameCheck::Empty, ""},
        NameCase {"Blanks", " \t\r\n ", BoxNameCheck::Empty, ""},
        NameCase {"Accent", "Café", BoxNameCheck::IllegalCharacters, ""},
        NameCase {"Chinese", "演唱会", BoxNameCheck::IllegalCharacters, ""},
        NameCase {"TabInside", "a\tb", BoxNameCheck::IllegalCharacters, ""},
        NameCase {"Delete", "ab\x7F", BoxNameCheck::IllegalCharacters, ""}),
    [](const auto& param) { return std::string(param.param.what); });
