// The channel tab strip's settings: which order, names and selection a config.ini yields, and what
// is written back.
#include "TempDir.h"
#include "common/Ini/SettingsStore.h"
#include "ui/main/TabLayoutSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the file as raw bytes into a string, so the test sees exactly what was saved; if the file
// cannot be opened the stream yields nothing and the result is empty.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A settings store over a config.ini with this content (none at all for nullptr).
class StoredSettings
{
public:
    // A null content leaves no config.ini at all, while an empty string creates an empty file;
    // either way the content is on disk before Load runs, so Load sees it.
    explicit StoredSettings(const char* content)
        : m_store(m_dir.path() / "config.ini")
    {
        if (content != nullptr)
            std::ofstream(m_dir.path() / "config.ini", std::ios::binary) << content;
        m_store.Load();
    }
    SettingsStore& Store() { return m_store; }
    // Reads the file from disk, so it shows only what a Save has written, not what is held in the
    // store's memory.
    std::string File() const { return ReadFile(m_dir.path() / "config.ini"); }

private:
    // Must stay declared before m_store: members are initialised in declaration order, and
    // m_store's initializer already calls m_dir.path().
    TempDir m_dir;
    SettingsStore m_store;
};

// The order Read yields when no tab has a stored position: each of the seven ids sits at the
// position equal to itself.
const std::vector<int> kIndexOrder {0, 1, 2, 3, 4, 5, 6};

} // namespace

// selectedPage is the id of the tab whose stored position equals selectedPosition, or 0 when no
// tab stands there; in ReversedThirdSelected, index 2 finds tab 4 because of its entry 4=2.
struct ReadCase
{
    const char* name;
    const char* config; // nullptr: no file
    std::vector<int> order;
    int selectedPosition;
    int selectedPage;
};

class TabLayoutRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(TabLayoutRead, InsertsEveryTabByItsStoredPosition)
{
    StoredSettings settings(GetParam().config);
    const TabLayout layout = TabLayoutSettings::Read(settings.Store());
    EXPECT_EQ(layout.order, GetParam().order);
    EXPECT_EQ(layout.selectedPosition, GetParam().selectedPosition);
    EXPECT_EQ(layout.selectedPage, GetParam().selectedPage);
}

// In PositionsWithGapsKeepTheirOrder, tabs 3 to 6 keep their own ids as positions, so sorting -3,
// 3, 4, 5, 6, 40, 50 gives ids 2, 3, 4, 5, 6, 1, 0, and index 40 selects page 1. In
// NonNumericPositionReadsAsTheId, both entries end up at position 0, so the tie rule puts tab 1
// first and it is also the page at the default position 0.
INSTANTIATE_TEST_SUITE_P(Files, TabLayoutRead,
    ::testing::Values(ReadCase {"NoFile", nullptr, kIndexOrder, 0, 0},
        ReadCase {"EmptyFile", "", kIndexOrder, 0, 0},
        // Tab 1 comes before tab 0: among equals, the later id is inserted first.
        ReadCase {"TwoTabsShareAPosition", "[TabOrder]\n0 = 1\n1 = 1\n", {1, 0, 2, 3, 4, 5, 6}, 0, 0},
        ReadCase {"AllTabsShareAPosition", "[TabOrder]\n0=3\n1=3\n2=3\n3=3\n4=3\n5=3\n6=3\n",
            {6, 5, 4, 3, 2, 1, 0}, 0, 0},
        ReadCase {"ReversedThirdSelected",
            "[TabSel]\nindex = 2\n[TabOrder]\n0=6\n1=5\n2=4\n3=3\n4=2\n5=1\n6=0\n", {6, 5, 4, 3, 2, 1, 0}, 2,
            4},
        ReadCase {"PositionsWithGapsKeepTheirOrder", "[TabSel]\nindex = 40\n[TabOrder]\n0=50\n1=40\n2=-3\n",
            {2, 3, 4, 5, 6, 1, 0}, 40, 1},
        ReadCase {
            "NonNumericPositionReadsAsTheId", "[TabOrder]\n0 = x\n1 = 0x0\n", {1, 0, 2, 3, 4, 5, 6}, 0, 1},
        ReadCase {"NoTabAtTheSelectedPosition", "[TabSel]\nindex = 9\n", kIndexOrder, 9, 0},
        ReadCase {"NoSelection", "[TabSel]\nindex = -1\n", kIndexOrder, -1, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& testCase) { return std::string(testCase.param.name); });

// Tab 0's empty value and the absent entries for tabs 1 and 6 both read as default names, while
// the multi-byte name for tab 5 comes back byte for byte.
TEST(TabLayoutNames, EmptyOrMissingNamesReadAsTheDefaultNames)
{
    StoredSettings settings("[TabName]\n0 =\n3 = Stage\n5 = \xe8\x88\x9e\xe5\x8f\xb0\n");
    const TabLayout layout = TabLayoutSettings::Read(settings.Store());
    EXPECT_EQ(layout.names[0], "Music");
    EXPECT_EQ(layout.names[1], "MIC");
    EXPECT_EQ(layout.names[3], "Stage");
    EXPECT_EQ(layout.names[5], "\xe8\x88\x9e\xe5\x8f\xb0");
    EXPECT_EQ(layout.names[6], "SUR output");
}

TEST(TabLayoutNames, AnEmptiedNameFallsBackToTheDefault)
{
    EXPECT_EQ(TabLayoutSettings::NameOrDefault(2, ""), "Effect");
    EXPECT_EQ(TabLayoutSettings::NameOrDefault(2, "Echo"), "Echo");
}

TEST(TabLayoutDefault, IsWhatAFirstStartReads)
{
    StoredSettings settings(nullptr);
    const TabLayout read = TabLayoutSettings::Read(settings.Store());
    const TabLayout fresh = TabLayout::Default();
    EXPECT_EQ(read.order, fresh.order);
    EXPECT_EQ(read.names, fresh.names);
    EXPECT_EQ(read.selectedPosition, fresh.selectedPosition);
    // IdAt returns the id at a position in order, and -1 for any position outside 0 to 6.
    EXPECT_EQ(fresh.IdAt(6), 6);
    EXPECT_EQ(fresh.IdAt(7), -1);
    EXPECT_EQ(fresh.IdAt(-1), -1);
}

// Write stores, under each id, that id's index in order. Here id 3 is first and gets 0, id 0 gets
// 1, and id 4 is last and gets 6. The default of -9 makes a missing key fail the check instead of
// passing by chance.
TEST(TabLayoutWrite, WritesPositionsByIdNamesAndSelectionAndReadsBackTheSame)
{
    StoredSettings settings(nullptr);
    TabLayout layout = TabLayout::Default();
    layout.order = {3, 0, 6, 1, 5, 2, 4};
    layout.names[3] = "Stage";
    layout.selectedPosition = 2;
    TabLayoutSettings::Write(settings.Store(), layout);

    EXPECT_EQ(settings.Store().ReadInt("TabOrder", "3", -9), 0);
    EXPECT_EQ(settings.Store().ReadInt("TabOrder", "0", -9), 1);
    EXPECT_EQ(settings.Store().ReadInt("TabOrder", "4", -9), 6);
    EXPECT_EQ(settings.Store().ReadText("TabName", "3"), "Stage");
    EXPECT_EQ(settings.Store().ReadText("TabName", "0"), "Music");
    EXPECT_EQ(settings.Store().ReadInt("TabSel", "index", -9), 2);

    const TabLayout again = TabLayoutSettings::Read(settings.Store());
    EXPECT_EQ(again.order, layout.order);
    EXPECT_EQ(again.names, layout.names);
    EXPECT_EQ(again.selectedPosition, 2);
    // Id 6 is at index 2 of the written order, so reading back a selected position of 2 gives page
    // 6.
    EXPECT_EQ(again.selectedPage, 6);
}

TEST(TabLayoutWrite, NoSelectionIsWrittenAsMinusOneAndSavedWithTheDocument)
{
    StoredSettings settings(nullptr);
    TabLayout layout = TabLayout::Default();
    layout.selectedPosition = -1;
    TabLayoutSettings::Write(settings.Store(), layout);
    // The file is checked only after Save, because File reads the disk rather than the store.
    ASSERT_TRUE(settings.Store().Save());
    const std::string file = settings.File();
    EXPECT_NE(file.find("[TabSel]"), std::string::npos);
    EXPECT_NE(file.find("-1"), std::string::npos);
    EXPECT_NE(file.find("[TabOrder]"), std::string::npos);
    EXPECT_NE(file.find("[TabName]"), std::string::npos);
}
