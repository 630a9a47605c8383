#pragma once

#include <cstdarg>
#include <string>

// One destination of the bonus engine's diagnostic log. `arguments` belongs to the caller: a
// logger that walks it more than once works on its own va_copy each time.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void logDebug(const std::string& tag, const char* format, va_list arguments) = 0;
    virtual void logError(const std::string& tag, const char* format, va_list arguments) = 0;
    virtual void logWarning(const std::string& tag, const char* format, va_list arguments) = 0;
    virtual void logInfo(const std::string& tag, const char* format, va_list arguments) = 0;
};
