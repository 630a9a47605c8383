/*
 * Declares the logger that funnels the four severities into one static print routine. Its objects
 * hold no data of their own, so two of them differ in nothing but their address.
 */
#pragma once

#include "bonusengine/logging/ILogger.h"

// Prints "SEVERITY(tag): message" to standard output; no line end is added.
class ConsoleLogger : public ILogger {
public:
    void logDebug(const std::string& tag, const char* format, va_list arguments) override;
    void logError(const std::string& tag, const char* format, va_list arguments) override;
    void logWarning(const std::string& tag, const char* format, va_list arguments) override;
    void logInfo(const std::string& tag, const char* format, va_list arguments) override;

private:
    static void print(const char* severity, const std::string& tag, const char* format, va_list arguments);
};
