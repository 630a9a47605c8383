#pragma once

#include <cstdarg>
#include <string>
#include <vector>

// The text of a simulation report, built line by line. Formats are literals checked by the
// compiler; names and composed lines always go in as "%s" arguments. A single line is cut at
// kMaxLineBytes, never written past its buffer.
class ReportText {
public:
    static constexpr size_t kMaxLineBytes = 102400;

    ReportText();

    // Formats one line (printf conventions) and appends it with a line feed.
    void appendLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void appendLineV(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    void appendText(const std::string& text) { m_text += text; }
    const std::string& text() const { return m_text; }
    void clear() { m_text.clear(); }

    // Writes the text as the whole file, atomically; false (one log line) on failure.
    bool writeTo(const std::string& fullPath) const;

    // Decimal text with "," every three digits from the right; the sign stands apart, so
    // -123456 reads "-123,456".
    static std::string groupDigits(long long value);

private:
    std::string m_text;
    std::vector<char> m_buffer;
};
