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
    const std::string plain = std::to_string(magnitude);
    // Built forwards rather than by inserting into the digits, which g++ 12 at -O3 misreads as an
    // overlapping copy (a false -Wrestrict).
    std::string grouped;
    grouped.reserve(plain.size() + plain.size() / 3 + 1);
    if (negative) grouped.push_back('-');
    for (size_t i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(plain[i]);
    }
    return grouped;
}
