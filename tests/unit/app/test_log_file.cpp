// The program's log file: one line per record of the core log facade, rotated at its size limit.
#include "TempDir.h"
#include "app/LogFileSink.h"
#include "model/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads a whole file into a string. A missing file yields an empty string because the stream never
// opens, and the find checks below then fail.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(LogFile, RecordLineCarriesTagLevelSourceAndTextVerbatim)
{
    TempDir dir;
    {
        // The inner scope destroys the sink before the file is read, so every record is already on
        // disk.
        LogFileSink sink(dir.path());
        ASSERT_TRUE(sink.IsOpen());
        sink.Install();
        // The text goes in through %s, so its braces and format signs must reach the file
        // unchanged instead of being expanded a second time.
        VLX_LOG(vlxlog::Error, "%s", "VLXQ7: send failed {} %s %d");
        // A record built by hand with level, tag, source path, line, function and text. The
        // expected line shows that only the file name of the path is kept.
        vlxlog::Write(
            {vlxlog::Notice, "soui", "/src/common/NetWork/TcpServer.cpp", 77, "OnAccept", "accepted"});
    }
    const std::string text = ReadAll(dir.path() / "velvox.log");
    // Each line starts with [tag:level] and then file:line. In this test Error is written as level
    // 4 and Notice as level 5.
    EXPECT_NE(text.find("[soui:4] test_log_file.cpp:"), std::string::npos) << text;
    EXPECT_NE(text.find("VLXQ7: send failed {} %s %d\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[soui:5] TcpServer.cpp:77 OnAccept: accepted\n"), std::string::npos) << text;
}

TEST(LogFile, UninstalledSinkWritesNothingMore)
{
    TempDir dir;
    LogFileSink sink(dir.path());
    sink.Install();
    VLX_LOG(vlxlog::Info, "first");
    sink.Uninstall();
    VLX_LOG(vlxlog::Info, "second");
    // Flush, not destruction, makes the records readable while the sink is still alive.
    sink.Flush();
    const std::string text = ReadAll(dir.path() / "velvox.log");
    EXPECT_NE(text.find("first"), std::string::npos);
    EXPECT_EQ(text.find("second"), std::string::npos);
}

TEST(LogFile, RotatesAtTheSizeLimitAndKeepsAFixedNumberOfFiles)
{
    TempDir dir;
    constexpr std::size_t kMaxBytes = 2048;
    {
        // The size limit is 2048 bytes, and two rotated files are kept beside the current one.
        LogFileSink sink(dir.path(), kMaxBytes, 2);
        sink.Install();
        // Two hundred records of roughly 70 bytes each come to well over three times the 2048-byte
        // limit. Several rotations happen, so the oldest records fall off the end.
        for (int i = 0; i < 200; ++i)
            VLX_LOG(vlxlog::Info, "record %03d with some padding to fill the file faster", i);
    }
    const auto current = dir.path() / "velvox.log";
    const auto first = dir.path() / "velvox.1.log";
    const auto second = dir.path() / "velvox.2.log";
    ASSERT_TRUE(std::filesystem::exists(current));
    ASSERT_TRUE(std::filesystem::exists(first));
    ASSERT_TRUE(std::filesystem::exists(second));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "velvox.3.log"));
    for (const auto& file : {current, first, second})
        EXPECT_LE(std::filesystem::file_size(file), kMaxBytes);
    // The newest record is in the current file; the oldest ones are gone.
    EXPECT_NE(ReadAll(current).find("record 199"), std::string::npos);
    // The oldest file kept no longer holds the first record, so rotation dropped it rather than
    // growing the number of files.
    EXPECT_EQ(ReadAll(second).find("record 000"), std::string::npos);
    EXPECT_NE(ReadAll(first).find("record"), std::string::npos);
}

TEST(LogFile, UnwritableFolderLeavesTheSinkClosed)
{
    // No folder can be created under /proc, so the sink never opens. Install and the log call
    // below must then do nothing and must not fail.
    LogFileSink sink("/proc/velvox-no-such-folder");
    EXPECT_FALSE(sink.IsOpen());
    sink.Install(); // harmless
    VLX_LOG(vlxlog::Info, "dropped");
}
