#pragma once
// A small log facade for the core libraries. Core code writes records; whoever owns the process
// decides where they go (the program: a rotating file; tests: a capture). Without a sink, records
// go to stderr in debug builds and nowhere in release builds. Passwords never reach a log.

#include <functional>
#include <string>

namespace vlxlog {

// Numeric levels as the program's log file shows them.
enum Level : int {
    Trace = 0,
    Debug = 1,
    Info = 2,
    Warn = 3,
    Error = 4, // send failures and time-outs
    Notice = 5 // accepted connections
};

struct Record
{
    int level;
    const char* tag; // "soui" for link failures, "debug" for the device traces
    const char* file;
    int line;
    const char* function;
    std::string text;
};

using Sink = std::function<void(const Record&)>;

// Installs the sink for the whole process; an empty sink restores the default. Thread-safe.
void SetSink(Sink sink);
void Write(Record record);
// printf-style convenience used by the macros below.
void Writef(
    int level, const char* tag, const char* file, int line, const char* function, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 6, 7)))
#endif
    ;

} // namespace vlxlog

// A failure or event of the device or wireless link, tagged "soui".
#define VLX_LOG(level, ...) ::vlxlog::Writef((level), "soui", __FILE__, __LINE__, __func__, __VA_ARGS__)
// A device trace line ("VLXQ7: ..."), the debugger output of the program.
#define VLX_TRACE(...) ::vlxlog::Writef(::vlxlog::Debug, "debug", __FILE__, __LINE__, __func__, __VA_ARGS__)
