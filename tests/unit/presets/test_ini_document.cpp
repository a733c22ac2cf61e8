// The INI document beneath config.ini and the mode files: the saved layout, and reading what other
// writers (Windows, editors) produce.
#include "TempDir.h"
#include "common/Ini/IniDocument.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <iterator>

TEST(IniDocument, SavesWithBomSpacesAroundEqualsAndSectionsInOrder)
{
    IniDocument doc;
    doc.SetText("Zeta", "b", "2");
    doc.SetInt("alpha", "n", -7);
    doc.SetBool("Zeta", "a", false);
    // Keys and sections match regardless of case; the value is replaced in place, keeping the
    // first spelling Zeta and b and the key's position.
    doc.SetText("ZETA", "B", "3"); // the same key: replaced where it stands

    // Sections come out in the order they were first set, not sorted, with keys written as name =
    // value.
    EXPECT_EQ(doc.SaveToText(), "\xEF\xBB\xBF[Zeta]\nb = 3\na = false\n\n\n[alpha]\nn = -7\n");
}

TEST(IniDocument, ReadsCrLfFilesWithOrWithoutBomInAnyCase)
{
    // The same text is read both without and with a UTF-8 byte order mark.
    for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
        IniDocument doc;
        ASSERT_TRUE(
            doc.LoadText(bom + "[Config]\r\nLang = 0x1F\r\nName = 效果 \r\n\r\n[Other]\r\nOn = yes\r\n"));
        // Lookups ignore case, and 0x1F is read as hexadecimal, giving 31.
        EXPECT_EQ(doc.GetInt("config", "LANG", 0), 31);
        // The trailing space is trimmed and the UTF-8 text is kept as it was.
        EXPECT_EQ(doc.GetText("CONFIG", "name"), "效果");
        EXPECT_TRUE(doc.GetBool("other", "on", false));
        EXPECT_EQ(doc.GetText("Config", "missing"), std::nullopt);
    }
}

TEST(IniDocument, ASectionsKeysComeInFileOrder)
{
    IniDocument doc;
    ASSERT_TRUE(doc.LoadText("[Network]\nAddress = 10.0.0.1\n\n[Rooms]\n192.168.1.31 = Room 8\n"
                             "192.168.1.4 = Lobby\n10.0.0.2 =\n"));
    // Keys keep file order rather than sorted order, and an empty value is returned as an empty
    // string.
    const std::vector<std::pair<std::string, std::string>> rooms {
        {"192.168.1.31", "Room 8"}, {"192.168.1.4", "Lobby"}, {"10.0.0.2", ""}};
    EXPECT_EQ(doc.GetSection("rooms"), rooms);
    EXPECT_TRUE(doc.GetSection("Missing").empty());
}

struct BoolCase
{
    const char* stored;
    bool whenDefaultFalse;
    bool whenDefaultTrue;

    // Shows the stored word as the case's name in test output.
    friend void PrintTo(const BoolCase& c, std::ostream* os) { *os << c.stored; }
};

class IniBooleans : public ::testing::TestWithParam<BoolCase>
{
};

// SimpleIni's own rule (config.ini's store is stricter and says false for unknown words).
TEST_P(IniBooleans, KnownWordsDecideOtherwiseTheDefault)
{
    IniDocument doc;
    ASSERT_TRUE(doc.LoadText(std::string("[s]\nk = ") + GetParam().stored + "\n"));
    EXPECT_EQ(doc.GetBool("s", "k", false), GetParam().whenDefaultFalse);
    EXPECT_EQ(doc.GetBool("s", "k", true), GetParam().whenDefaultTrue);
}

// Words not on either list, including the empty value, return whichever default was passed.
INSTANTIATE_TEST_SUITE_P(Values, IniBooleans,
    ::testing::Values(BoolCase {"true", true, true}, BoolCase {"Yes", true, true}, BoolCase {"1", true, true},
        BoolCase {"on", true, true}, BoolCase {"false", false, false}, BoolCase {"No", false, false},
        BoolCase {"0", false, false}, BoolCase {"OFF", false, false}, BoolCase {"", false, true},
        BoolCase {"x", false, true}));

TEST(IniDocument, ALineBreakInAValueCannotAddKeys)
{
    IniDocument doc;
    doc.SetText("TabName", "0", "Music\n[Config]\r\nLang = 1");
    IniDocument reloaded;
    ASSERT_TRUE(reloaded.LoadText(doc.SaveToText()));
    EXPECT_EQ(reloaded.GetText("Config", "Lang"), std::nullopt);
    // Each line-break character turns into a space, so "\n" gives one space and "\r\n" gives two,
    // and no Config section is created.
    EXPECT_EQ(reloaded.GetText("TabName", "0"), "Music [Config]  Lang = 1");
}

TEST(IniDocument, FilesRoundTripAndAMissingFileLeavesItEmpty)
{
    TempDir dir;
    IniDocument doc;
    doc.SetText("a", "b", "c");
    ASSERT_TRUE(doc.SaveFile(dir.path() / "x.ini"));
    std::ifstream in(dir.path() / "x.ini", std::ios::binary);
    // The saved file's bytes equal SaveToText exactly.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), doc.SaveToText());

    IniDocument loaded;
    ASSERT_TRUE(loaded.LoadFile(dir.path() / "x.ini"));
    EXPECT_EQ(loaded.GetText("a", "b"), "c");
    // A failed load still clears what was loaded before, as the next check shows.
    EXPECT_FALSE(loaded.LoadFile(dir.path() / "missing.ini"));
    EXPECT_EQ(loaded.GetText("a", "b"), std::nullopt);
    // Saving fails when the folder does not exist; no folders are created.
    EXPECT_FALSE(doc.SaveFile(dir.path() / "no-folder" / "x.ini"));
}
