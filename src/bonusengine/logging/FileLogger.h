#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "bonusengine/logging/ILogger.h"

// Writes "SEVERITY(tag): message\n" lines to a file it creates anew. Each line is formatted into
// one heap buffer that doubles until the line fits and never shrinks, and is flushed at once, so
// the file holds every line even after a crash. A file that cannot be opened is reported once
// in the device log; the logger then writes nothing (see `isOpen`).
class FileLogger : public ILogger {
public:
    static constexpr uint32_t kInitialBufferSize = 256;

    explicit FileLogger(const std::string& path);
    ~FileLogger() override;
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    bool isOpen() const { return m_file.is_open(); }

    void logDebug(const std::string& tag, const char* format, va_list arguments) override;
    void logError(const std::string& tag, const char* format, va_list arguments) override;
    void logWarning(const std::string& tag, const char* format, va_list arguments) override;
    void logInfo(const std::string& tag, const char* format, va_list arguments) override;

    // Reallocates the buffer to `size` bytes; false (buffer unchanged) when that fails.
    bool allocBuffer(uint32_t size);
    // Formats `prefix`, the message and "\n" into the buffer, growing it as needed; the line's
    // length, or 0 when the buffer cannot grow (the line is dropped).
    uint32_t fillBuffer(std::string_view prefix, const char* format, va_list arguments);

    uint32_t bufferSize() const { return m_bufferSize; }

private:
    void writeLine(const char* severity, const std::string& tag, const char* format, va_list arguments);

    std::ofstream m_file;
    char* m_buffer = nullptr;
    uint32_t m_bufferSize = 0;
};
