/*
 * Routes log records to one process-wide sink guarded by a mutex. Writef formats the message into
 * a Record. Write copies the current sink under the lock and calls it after the lock is released,
 * so a sink can itself log or call SetSink without deadlocking.
 */
#include "model/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace vlxlog {
namespace {

std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

Sink& CurrentSink()
{
    static Sink sink;
    return sink;
}

void DefaultSink([[maybe_unused]] const Record& record)
{
#ifndef NDEBUG
    std::fprintf(stderr, "[%s:%d] %s", record.tag, record.level, record.text.c_str());
    // A newline is added only when the text does not already end with one.
    if (record.text.empty() || record.text.back() != '\n')
        std::fputc('\n', stderr);
#endif
}

} // namespace

void SetSink(Sink sink)
{
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void Write(Record record)
{
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink)
        sink(record);
    else
        DefaultSink(record);
}

void Writef(
    int level, const char* tag, const char* file, int line, const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf only measures, and it needs its own copy because it consumes the
    // argument list that the second call still reads. The extra byte holds the terminator, which
    // is trimmed afterwards; a length of 0 or an error leaves the text empty.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    Write(Record {level, tag, file, line, function, std::move(text)});
}

} // namespace vlxlog
