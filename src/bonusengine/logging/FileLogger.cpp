/*
 * Turns a log call into one complete line in memory, then writes and flushes it in a single step.
 * The line is built in a buffer the logger owns and reuses from call to call, so two calls must
 * not run on the same logger at once. A line that cannot be built is dropped and the next call
 * starts afresh.
 */
#include "bonusengine/logging/FileLogger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"

FileLogger::FileLogger(const std::string& path) : m_file(path, std::ios::out | std::ios::binary | std::ios::trunc) {
    if (!m_file.is_open()) {
        engine::log(engine::LogLevel::Error, "BonusGameEngine", "cannot create/open file for logging");
    }
    allocBuffer(kInitialBufferSize);
}

FileLogger::~FileLogger() { std::free(m_buffer); }

void FileLogger::logDebug(const std::string& tag, const char* format, va_list arguments) {
    writeLine("DEBUG", tag, format, arguments);
}

void FileLogger::logError(const std::string& tag, const char* format, va_list arguments) {
    writeLine("ERROR", tag, format, arguments);
}

void FileLogger::logWarning(const std::string& tag, const char* format, va_list arguments) {
    writeLine("WARNING", tag, format, arguments);
}

void FileLogger::logInfo(const std::string& tag, const char* format, va_list arguments) {
    writeLine("INFO", tag, format, arguments);
}

bool FileLogger::allocBuffer(uint32_t size) {
    if (size == m_bufferSize) {
        return true;
    }
    // With a null buffer this acts as a plain allocation. On failure the old block stays valid, so
    // the member is replaced after the test and the memory is not lost.
    void* grown = std::realloc(m_buffer, size);
    if (grown == nullptr) {
        return false;
    }
    m_buffer = static_cast<char*>(grown);
    m_bufferSize = size;
    return true;
}

uint32_t FileLogger::fillBuffer(std::string_view prefix, const char* format, va_list arguments) {
    while (true) {
        // Room for the prefix, the line end and the terminating zero, whatever the message.
        if (m_buffer != nullptr && prefix.size() + 2 <= m_bufferSize) {
            std::memcpy(m_buffer, prefix.data(), prefix.size());
            // A 256-byte buffer and an 11-byte prefix leave room for 244 bytes, the terminating
            // zero included.
            const size_t room = m_bufferSize - prefix.size() - 1;  // keeps one byte for "\n"
            va_list copy;  // every attempt formats the arguments from their start
            va_copy(copy, arguments);
            const int written = std::vsnprintf(m_buffer + prefix.size(), room, format, copy);
            va_end(copy);
            if (written < 0) {
                return 0;
            }
            // vsnprintf returns the full length even when it cut the text. With that prefix, a
            // message of 300 gives 312, which does not fit 256, so the buffer grows to 512 and the
            // next attempt succeeds.
            const size_t length = prefix.size() + static_cast<size_t>(written) + 1;
            if (length < m_bufferSize) {
                m_buffer[length - 1] = '\n';
                m_buffer[length] = '\0';
                return static_cast<uint32_t>(length);
            }
        }
        // The test comes before the doubling so that the size cannot wrap around 32 bits. Size 0
        // means the first allocation failed, and it is tried again here.
        if (m_bufferSize > std::numeric_limits<uint32_t>::max() / 2 ||
            !allocBuffer(m_bufferSize == 0 ? kInitialBufferSize : m_bufferSize * 2)) {
            return 0;
        }
    }
}

void FileLogger::writeLine(const char* severity, const std::string& tag, const char* format, va_list arguments) {
    if (!m_file.is_open()) {
        return;
    }
    const std::string prefix = std::string(severity) + "(" + tag + "): ";
    const uint32_t length = fillBuffer(prefix, format, arguments);
    if (length > 0) {
        m_file.write(m_buffer, length);
        m_file.flush();
    }
}
