// config.ini: how values read back, and what a saved file looks like.
#include "TempDir.h"
#include "common/Ini/SettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Reads in binary mode so that the mark bytes and the line endings compare exactly.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes in binary mode, so the content reaches the file byte for byte.
void WriteFile(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace

// One stored text, paired with the value ReadInt must return for it when the default is 0.
struct IntCase
{
    const char* stored;
    long expected;
};

class SettingsIntegers : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(SettingsIntegers, ReadDecimalOrHexElseTheDefault)
{
    TempDir dir;
    const auto file = dir.path() / "config.ini";
    // The value is written with spaces around '=', the same layout a saved file uses.
    WriteFile(file, std::string("[Config]\nLang = ") + GetParam().stored + "\n");
    SettingsStore store(file);
    store.Load();
    EXPECT_EQ(store.ReadInt("Config", "Lang", 0), GetParam().expected);
}

// Decimal values and 0x/0X hex values parse. A trailing letter ("1a"), an empty value, a bare "0x"
// and letters all give the default 0. "-1" reads as negative, and "2 " still reads as 2.
INSTANTIATE_TEST_SUITE_P(Values, SettingsIntegers,
    ::testing::Values(IntCase {"1", 1}, IntCase {"0x1", 1}, IntCase {"0X1f", 31}, IntCase {"1a", 0},
        IntCase {"", 0}, IntCase {"0x", 0}, IntCase {"-1", -1}, IntCase {"abc", 0}, IntCase {"2 ", 2}));

struct BoolCase
{
    const char* stored;
    bool expected;
};

class SettingsBooleans : public ::testing::TestWithParam<BoolCase>
{
};

TEST_P(SettingsBooleans, TrueOnlyForTheYesWords)
{
    TempDir dir;
    const auto file = dir.path() / "config.ini";
    WriteFile(file, std::string("[EQCurveShowSetting]\n30 = ") + GetParam().stored + "\n");
    SettingsStore store(file);
    store.Load();
    // Reading once with each default shows that a stored value never falls back to the default. A
    // recognised word gives true, and anything else gives false.
    EXPECT_EQ(store.ReadBool("EQCurveShowSetting", "30", false), GetParam().expected);
    EXPECT_EQ(store.ReadBool("EQCurveShowSetting", "30", true), GetParam().expected);
}

// true, yes, Y, 1 and on count in any letter case. "once" starts like "on" but must read as false.
INSTANTIATE_TEST_SUITE_P(Values, SettingsBooleans,
    ::testing::Values(BoolCase {"true", true}, BoolCase {"True", true}, BoolCase {"yes", true},
        BoolCase {"Y", true}, BoolCase {"1", true}, BoolCase {"on", true}, BoolCase {"ON", true},
        BoolCase {"false", false}, BoolCase {"0", false}, BoolCase {"off", false}, BoolCase {"once", false},
        BoolCase {"x", false}));

TEST(SettingsStore, MissingFileOrKeysGiveDefaults)
{
    TempDir dir;
    SettingsStore store(dir.path() / "config.ini");
    // Load on a missing file leaves the store empty, so every read below gives its caller's
    // default.
    store.Load();
    EXPECT_EQ(store.ReadInt("Config", "Lang", 0), 0);
    EXPECT_EQ(store.ReadInt("TabOrder", "3", 3), 3);
    EXPECT_EQ(store.ReadText("TabName", "0", "Music"), "Music");
    EXPECT_FALSE(store.ReadBool("EQCurveShowSetting", "61", false));
    EXPECT_TRUE(store.ReadBool("EQCurveShowSetting", "61", true));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config.ini")); // nothing is written by reading
}

TEST(SettingsStore, EmptyTextReadsAsTheDefault)
{
    TempDir dir;
    const auto file = dir.path() / "config.ini";
    // Key 0 is present but empty, which must read the same as a missing key.
    WriteFile(file, "[TabName]\n0 =\n1 = Vocals\n");
    SettingsStore store(file);
    store.Load();
    EXPECT_EQ(store.ReadText("TabName", "0", "Music"), "Music");
    EXPECT_EQ(store.ReadText("TabName", "1", "MIC"), "Vocals");
}

TEST(SettingsStore, NamesAreCaseInsensitive)
{
    TempDir dir;
    const auto file = dir.path() / "config.ini";
    WriteFile(file, "[config]\nLANG = 1\n");
    SettingsStore store(file);
    store.Load();
    // The section and key are stored as config/LANG but found as Config/Lang.
    EXPECT_EQ(store.ReadInt("Config", "Lang", 0), 1);
    store.WriteInt("CONFIG", "lang", 0); // replaces, never duplicates
    ASSERT_TRUE(store.Save());
    const std::string saved = ReadFile(file);
    // No "1" may remain anywhere in the saved text, which shows that the old LANG = 1 line was
    // replaced and not kept beside the new one.
    EXPECT_EQ(saved.find("1"), std::string::npos) << saved;
}

TEST(SettingsStore, SavesTheWholeDocumentAsUtf8WithBom)
{
    TempDir dir;
    const auto file = dir.path() / "config.ini";
    SettingsStore store(file);
    store.Load();
    store.WriteBool("EQCurveShowSetting", "30", true); // in memory only, until the next save
    EXPECT_FALSE(std::filesystem::exists(file));
    store.WriteInt("Config", "Lang", 1);
    // Non-ASCII text, checked below to read back unchanged after the reload.
    store.WriteText("TabName", "2", "效果");
    ASSERT_TRUE(store.Save());

    const std::string saved = ReadFile(file);
    ASSERT_GE(saved.size(), 3u);
    // The saved file must start with the UTF-8 byte order mark.
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    // Values are written as "key = value", and booleans are written as true.
    EXPECT_NE(saved.find("Lang = 1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("30 = true"), std::string::npos) << saved;

    SettingsStore reloaded(file);
    reloaded.Load();
    EXPECT_EQ(reloaded.ReadInt("Config", "Lang", 0), 1);
    EXPECT_EQ(reloaded.ReadText("TabName", "2"), "效果");
    EXPECT_TRUE(reloaded.ReadBool("EQCurveShowSetting", "30"));
}

TEST(SettingsStore, GarbageFileGivesDefaultsAndAnUnwritableFileFailsQuietly)
{
    TempDir dir;
    const auto file = dir.path() / "config.ini";
    // The length of 12 is given explicitly because the literal holds a zero byte, which would
    // otherwise end the string early.
    WriteFile(file, std::string("\x00\x01\xff\xfe garbage", 12));
    SettingsStore store(file);
    store.Load();
    EXPECT_EQ(store.ReadInt("Config", "colorIndex", 0), 0);

    // The parent folder does not exist, so Save cannot create the file.
    SettingsStore nowhere(dir.path() / "missing-folder" / "config.ini");
    nowhere.WriteInt("Config", "Lang", 1);
    EXPECT_FALSE(nowhere.Save());
    // A failed save keeps the written value in memory.
    EXPECT_EQ(nowhere.ReadInt("Config", "Lang", 0), 1);
}
