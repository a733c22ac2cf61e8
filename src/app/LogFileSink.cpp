/*
 * Opens a rotating spdlog file and, once installed, routes each record of the core log facade into
 * it. If spdlog throws, the constructor leaves the logger null; Install and Flush then do nothing.
 */
#include "app/LogFileSink.h"

#include "model/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <cstring>

namespace {

// Maps the facade's levels onto spdlog's; any unknown value is written as critical rather than
// dropped.
spdlog::level::level_enum SpdLevel(int level)
{
    switch (level) {
    case vlxlog::Trace:
        return spdlog::level::trace;
    case vlxlog::Debug:
        return spdlog::level::debug;
    case vlxlog::Info:
        return spdlog::level::info;
    case vlxlog::Warn:
        return spdlog::level::warn;
    case vlxlog::Error:
        return spdlog::level::err;
    default:
        return spdlog::level::critical;
    }
}

// Only '/' is searched, so a name without one is returned whole; null gives an empty name.
const char* BaseName(const char* path)
{
    if (path == nullptr)
        return "";
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

} // namespace

LogFileSink::LogFileSink(const std::filesystem::path& folder, std::size_t maxBytes, std::size_t maxFiles)
    : m_file(folder / "velvox.log")
{
    try {
        auto sink
            = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(m_file.string(), maxBytes, maxFiles);
        m_logger = std::make_shared<spdlog::logger>("velvox", std::move(sink));
        // Trace lets records of every level through to the file.
        m_logger->set_level(spdlog::level::trace);
        m_logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %v");
        m_logger->flush_on(spdlog::level::info); // device traces (debug) are flushed in batches
    } catch (const spdlog::spdlog_ex&) {
        m_logger.reset();
    }
}

LogFileSink::~LogFileSink()
{
    // Uninstalled first so no new record arrives, then what is still buffered below info is
    // written out.
    Uninstall();
    Flush();
}

void LogFileSink::Install()
{
    if (!m_logger)
        return;
    // The lambda captures its own copy of the shared pointer, so the sink keeps the logger alive
    // by itself.
    std::shared_ptr<spdlog::logger> logger = m_logger;
    vlxlog::SetSink([logger](const vlxlog::Record& record) {
        // The text is passed as an argument, never as a format string.
        logger->log(SpdLevel(record.level), "[{}:{}] {}:{} {}: {}", record.tag != nullptr ? record.tag : "",
            record.level, BaseName(record.file), record.line,
            record.function != nullptr ? record.function : "", record.text);
    });
    m_installed = true;
}

void LogFileSink::Uninstall()
{
    if (m_installed) {
        vlxlog::SetSink({});
        m_installed = false;
    }
}

void LogFileSink::Flush()
{
    if (m_logger)
        m_logger->flush();
}
