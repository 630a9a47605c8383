/*
 * Formats printf-style messages and hands them to one process-wide sink, or to stderr while none
 * is set. Formatting runs before the lock is taken; delivery and sink replacement share it, so
 * threads deliver one at a time.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}

LogSink& sinkSlot() {
    // Built on first use, so static initialisers elsewhere can already log.
    static LogSink sink;
    return sink;
}

std::string formatMessage(const char* fmt, va_list args) {
    va_list copy;
    // The first pass consumes its argument list, so it works on a copy and leaves args for the
    // second.
    va_copy(copy, args);
    char small[512];
    int needed = std::vsnprintf(small, sizeof(small), fmt, copy);
    va_end(copy);
    if (needed < 0) {
        return fmt;
    }
    // needed excludes the terminator: 511 characters fit in small, 512 take the second pass with
    // 513 bytes.
    if (static_cast<size_t>(needed) < sizeof(small)) {
        return std::string(small, static_cast<size_t>(needed));
    }
    std::vector<char> big(static_cast<size_t>(needed) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<size_t>(needed));
}

}  // namespace

char logLevelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return 'V';
        case LogLevel::Debug: return 'D';
        case LogLevel::Info: return 'I';
        case LogLevel::Warn: return 'W';
        case LogLevel::Error: return 'E';
    }
    // Reached only by a value outside the enumerators.
    return '?';
}

void log(LogLevel level, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string message = formatMessage(fmt, args);
    va_end(args);

    // Recursive so that a sink which itself logs (or asserts) cannot deadlock.
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    if (sinkSlot()) {
        sinkSlot()(level, tag ? tag : "", message);
        return;
    }
    std::fprintf(stderr, "%c/%s: %s\n", logLevelLetter(level), tag ? tag : "", message.c_str());
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

}  // namespace engine
