/*
 * Formats a message straight to standard output: the four severities differ by the word they pass
 * to one shared print routine, which writes the severity and tag, then expands the format.
 */
#include "bonusengine/logging/ConsoleLogger.h"

#include <cstdio>

void ConsoleLogger::logDebug(const std::string& tag, const char* format, va_list arguments) {
    print("DEBUG", tag, format, arguments);
}

void ConsoleLogger::logError(const std::string& tag, const char* format, va_list arguments) {
    print("ERROR", tag, format, arguments);
}

void ConsoleLogger::logWarning(const std::string& tag, const char* format, va_list arguments) {
    print("WARNING", tag, format, arguments);
}

void ConsoleLogger::logInfo(const std::string& tag, const char* format, va_list arguments) {
    print("INFO", tag, format, arguments);
}

void ConsoleLogger::print(const char* severity, const std::string& tag, const char* format, va_list arguments) {
    // The tag is printed as text, never read as a format.
    std::fputs(severity, stdout);
    // The tag goes out by its length, so a percent sign or a zero byte in it is copied as it
    // stands.
    std::fputc('(', stdout);
    std::fwrite(tag.data(), 1, tag.size(), stdout);
    std::fputs("): ", stdout);
    va_list copy;
    // Walking a list uses it up, and the caller may pass the same list to another logger next.
    va_copy(copy, arguments);
    std::vfprintf(stdout, format, copy);
    va_end(copy);
}
