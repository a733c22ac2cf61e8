// Which names a PC mode may have: a name becomes a file name in the mode folder.
#include "presets/PcModeName.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

std::string Repeat(const std::string& text, int times)
{
    std::string result;
    // A count of zero or less gives an empty string.
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

} // namespace

struct NameCase
{
    const char* what;
    std::string input;
    PcModeNameCheck check;
    std::string name; // what a save uses, when Ok

    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }
};

class PcModeNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(PcModeNames, PreparedAsTheDialogSavesThem)
{
    // Preset to "stale", so each case shows that the output is overwritten, with "" for a refused
    // name.
    std::string name = "stale";
    EXPECT_EQ(PreparePcModeName(GetParam().input, name), GetParam().check);
    EXPECT_EQ(name, GetParam().name);
}

// Blanks, tabs, CR and LF are trimmed at both ends. The result is then cut to 20 characters, not
// bytes: 21 copies of the three-byte UTF-8 "音" (63 bytes) keep 20 (60 bytes). The listed Illegal
// inputs are separators, "." and "..", a leading dot, a NUL, and the tab, newline, ESC, DEL and C1
// controls inside a name. A colon is kept.
INSTANTIATE_TEST_SUITE_P(Names, PcModeNames,
    ::testing::Values(NameCase {"Plain", "Live", PcModeNameCheck::Ok, "Live"},
        NameCase {"Trimmed", " \t Party\r\n ", PcModeNameCheck::Ok, "Party"},
        NameCase {"InnerSpacesKept", "Live Set 2", PcModeNameCheck::Ok, "Live Set 2"},
        NameCase {"CutTo20", "abcdefghijklmnopqrstuvwxy", PcModeNameCheck::Ok, "abcdefghijklmnopqrst"},
        NameCase {"Chinese", "演唱会", PcModeNameCheck::Ok, "演唱会"},
        NameCase {"ChineseCutTo20Characters", Repeat("音", 21), PcModeNameCheck::Ok, Repeat("音", 20)},
        NameCase {"DotsInside", "v1.2..final", PcModeNameCheck::Ok, "v1.2..final"},
        NameCase {"WindowsPunctuation", "a:b", PcModeNameCheck::Ok, "a:b"},
        NameCase {"Empty", "", PcModeNameCheck::Empty, ""},
        NameCase {"OnlyBlanks", " \t\r\n", PcModeNameCheck::Empty, ""},
        NameCase {"Slash", "a/b", PcModeNameCheck::Illegal, ""},
        NameCase {"ParentPath", "../evil", PcModeNameCheck::Illegal, ""},
        NameCase {"AbsolutePath", "/etc/passwd", PcModeNameCheck::Illegal, ""},
        NameCase {"Backslash", "..\\evil", PcModeNameCheck::Illegal, ""},
        NameCase {"BackslashInside", "a\\b", PcModeNameCheck::Illegal, ""},
        NameCase {"Dot", ".", PcModeNameCheck::Illegal, ""},
        NameCase {"DotDot", "..", PcModeNameCheck::Illegal, ""},
        NameCase {"DotDotAfterTrim", "  ..  ", PcModeNameCheck::Illegal, ""},
        NameCase {"Hidden", ".hidden", PcModeNameCheck::Illegal, ""},
        NameCase {"Nul", std::string("a\0b", 3), PcModeNameCheck::Illegal, ""},
        NameCase {"TabInside", "a\tb", PcModeNameCheck::Illegal, ""},
        NameCase {"NewlineInside", "a\nb", PcModeNameCheck::Illegal, ""},
        NameCase {"Escape", "a\x1B[31m", PcModeNameCheck::Illegal, ""},
        NameCase {"Delete", "a\x7F", PcModeNameCheck::Illegal, ""},
        NameCase {"C1Control", "a\xC2\x85", PcModeNameCheck::Illegal, ""}),
    [](const auto& param) { return std::string(param.param.what); });

TEST(PcModeName, CheckDoesNotTrim)
{
    EXPECT_EQ(CheckPcModeName(" Live"), PcModeNameCheck::Ok); // a plain file name; the dialog trims first
    EXPECT_EQ(CheckPcModeName(""), PcModeNameCheck::Empty);
    // A separator is refused here just as in the prepared path.
    EXPECT_EQ(CheckPcModeName("a/b"), PcModeNameCheck::Illegal);
}
