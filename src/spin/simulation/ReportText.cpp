/*
 * Formats report lines through one reusable buffer and collects them in a string that is written
 * to disk in a single call.
 */
#include "spin/simulation/ReportText.h"

#include <cstdarg>
#include <cstdio>

#include "engine/services/FileUtils.h"

ReportText::ReportText() : m_buffer(kMaxLineBytes) {}

void ReportText::appendLine(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    appendLineV(format, arguments);
    va_end(arguments);
}

void ReportText::appendLineV(const char* format, va_list arguments) {
    // vsnprintf returns the length the full line would have had, not what fitted, so the result is
    // clamped below; a negative result means a formatting error and adds no line.
    const int written = std::vsnprintf(m_buffer.data(), m_buffer.size(), format, arguments);
    if (written < 0) {
        return;
    }
    const size_t length = static_cast<size_t>(written) < m_buffer.size() ? static_cast<size_t>(written)
                                                                         : m_buffer.size() - 1;
    m_text.append(m_buffer.data(), length);
    m_text.push_back('\n');
}

bool ReportText::writeTo(const std::string& fullPath) const {
    return engine::FileUtils::getInstance()->writeText(fullPath, m_text);
}

std::string ReportText::groupDigits(long long value) {
    const bool negative = value < 0;
    // Unsigned magnitude: the most negative value has no positive counterpart.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    // Works from the right so earlier insertions don't shift later positions: "1234567" becomes
    // "1234,567", then "1,234,567". Three digits or fewer stay as they are.
    for (size_t point = digits.size(); point > 3;) {
        point -= 3;
        digits.insert(point, ",");
    }
    return negative ? "-" + digits : digits;
}
