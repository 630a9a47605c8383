#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

// Keeps every log line written while it lives, from any thread, instead of printing it.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string tag;
        std::string message;
    };

    LogCapture() {
        setLogSink([this](LogLevel level, const std::string& tag, const std::string& message) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(Line{level, tag, message});
        });
    }
    ~LogCapture() { setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // Lines whose message holds the text.
    size_t countContaining(const std::string& text) const {
        size_t count = 0;
        for (const Line& line : lines()) count += line.message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    // Whether any line holds the text in its message or its tag (so that a test asserting a
    // text never appears sees every place it could).
    bool anyContains(const std::string& text) const {
        for (const Line& line : lines()) {
            if (line.message.find(text) != std::string::npos || line.tag.find(text) != std::string::npos) return true;
        }
        return false;
    }
    size_t errorsContaining(const std::string& text) const {
        size_t count = 0;
        for (const Line& line : lines()) {
            count += line.level == LogLevel::Error && line.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    size_t errorCount() const {
        size_t count = 0;
        for (const Line& line : lines()) count += line.level == LogLevel::Error ? 1 : 0;
        return count;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

}  // namespace engine::testing
