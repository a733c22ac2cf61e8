#pragma once
// The program's log file: the records of the core log facade go to "velvox.log" in the app-data
// folder, which rotates at a size limit (velvox.log → velvox.1.log → … up to a number of files).
// One line per record: time, tag and numeric level, source file, line and function, text.

#include <cstddef>
#include <filesystem>
#include <memory>

namespace spdlog {
class logger;
}

class LogFileSink
{
public:
    static constexpr std::size_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr std::size_t kDefaultMaxFiles = 3;

    LogFileSink(const std::filesystem::path& folder, std::size_t maxBytes = kDefaultMaxBytes,
        std::size_t maxFiles = kDefaultMaxFiles);
    ~LogFileSink();
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;

    // False when the file could not be opened; records are then dropped.
    bool IsOpen() const { return m_logger != nullptr; }
    std::filesystem::path FilePath() const { return m_file; }

    // Makes this the sink of the core log facade until Uninstall() or destruction.
    void Install();
    void Uninstall();
    void Flush();

private:
    std::filesystem::path m_file;
    std::shared_ptr<spdlog::logger> m_logger;
    bool m_installed = false;
};
