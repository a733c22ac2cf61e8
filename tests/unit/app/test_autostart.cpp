// The XDG autostart entry: query and toggle against private config folders.
#include "TempDir.h"
#include "app/Autostart.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Writes a minimal desktop entry named nyvlx.desktop under configDir/autostart, with exec copied
// verbatim after "Exec=". The folder is created first because an ofstream cannot open a file in a
// missing folder, and its writes would then be dropped without error.
void WriteEntry(const std::filesystem::path& configDir, const std::string& exec)
{
    std::filesystem::create_directories(configDir / "autostart");
    std::ofstream(configDir / "autostart" / "nyvlx.desktop")
        << "[Desktop Entry]\nType=Application\nExec=" << exec << "\n";
}

} // namespace

TEST(Autostart, ToggleWritesAndRemovesTheUserEntry)
{
    TempDir dir;
    // The first argument is the user config folder, the list holds the system folders that are
    // only read, and the last argument is the executable this copy would start.
    AutostartEntry entry(dir.path() / "user", {dir.path() / "system"}, "/opt/velvox/bin/velvox");
    EXPECT_FALSE(entry.IsOn());
    ASSERT_TRUE(entry.Toggle());
    EXPECT_TRUE(entry.IsOn());
    std::ifstream in(entry.UserEntryPath());
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The test expects the Exec value to put the path in double quotes and add -hide after it.
    EXPECT_NE(content.find("Exec=\"/opt/velvox/bin/velvox\" -hide\n"), std::string::npos) << content;
    ASSERT_TRUE(entry.Toggle());
    EXPECT_FALSE(entry.IsOn());
    EXPECT_FALSE(std::filesystem::exists(entry.UserEntryPath()));
}

TEST(Autostart, AnotherCopysEntryCountsAsOffAndIsOverwritten)
{
    TempDir dir;
    // The existing user entry names a different executable.
    WriteEntry(dir.path() / "user", "\"/home/old/velvox\" -hide");
    AutostartEntry entry(dir.path() / "user", {}, "/opt/velvox/bin/velvox");
    // The test expects an entry for another executable to read as off, and Toggle to overwrite it
    // with this copy's entry.
    EXPECT_FALSE(entry.IsOn());
    ASSERT_TRUE(entry.Toggle());
    EXPECT_TRUE(entry.IsOn());
}

TEST(Autostart, ASystemEntryCountsAsOnButIsNeverRemoved)
{
    TempDir dir;
    WriteEntry(dir.path() / "system", "\"/opt/velvox/bin/velvox\" -hide");
    AutostartEntry entry(dir.path() / "user", {dir.path() / "system"}, "/opt/velvox/bin/velvox");
    EXPECT_TRUE(entry.IsOn());
    // With only a system entry present, the test expects Toggle to report success and leave the
    // system file in place, so IsOn stays true.
    EXPECT_TRUE(entry.Toggle());
    EXPECT_TRUE(entry.IsOn());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "system" / "autostart" / "nyvlx.desktop"));
}

TEST(Autostart, ExecLinesRoundTripAwkwardPaths)
{
    for (const char* path : {"/opt/velvox/velvox", "/home/a b/velvox", "/tmp/q\"uote$/back\\slash/velvox"}) {
        SCOPED_TRACE(path);
        // Each path must come back unchanged after ExecLineFor and ExecutableFromExecLine,
        // including paths with a space, a double quote, a dollar sign and a backslash.
        EXPECT_EQ(AutostartEntry::ExecutableFromExecLine(AutostartEntry::ExecLineFor(path)), path);
    }
    // An Exec value without quotes is read as the executable itself.
    EXPECT_EQ(AutostartEntry::ExecutableFromExecLine("/usr/bin/velvox"), "/usr/bin/velvox");
}

TEST(Autostart, NoUserFolderMeansTheToggleDoesNothing)
{
    // With an empty user folder nothing can be written, so Toggle returns false and the entry
    // stays off.
    AutostartEntry entry("", {}, "/opt/velvox/bin/velvox");
    EXPECT_FALSE(entry.IsOn());
    EXPECT_FALSE(entry.Toggle());
}
