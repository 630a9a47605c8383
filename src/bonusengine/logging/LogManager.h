#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bonusengine/logging/ILogger.h"

// The bonus engine's diagnostic log: every message goes to standard output first, then as a line
// to "bonusgame.log" in the writable folder, which each manager creates anew. When the file
// cannot be opened the manager goes on with standard output only. The formats are checked like
// printf's, so content text is always passed as an argument ("%s"), never as the format.
class LogManager {
public:
    LogManager();
    virtual ~LogManager() = default;
    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

    void e(const std::string& tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void i(const std::string& tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void w(const std::string& tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void d(const std::string& tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // In the order each message reaches them.
    const std::vector<std::shared_ptr<ILogger>>& loggers() const { return m_loggers; }

private:
    std::vector<std::shared_ptr<ILogger>> m_loggers;
};
