/*
 * Fans one printf-style message out to a list of loggers fixed at construction. The four severity
 * methods open the variable arguments, pass them to a shared helper with the matching logger
 * method, and close them again.
 */
#include "bonusengine/logging/LogManager.h"

#include "bonusengine/logging/ConsoleLogger.h"
#include "bonusengine/logging/FileLogger.h"
#include "engine/services/FileUtils.h"

namespace {

// Hands the one argument list to every logger; each logger copies it before walking it.
template <typename Operation>
void toEveryLogger(const std::vector<std::shared_ptr<ILogger>>& loggers, Operation operation, const std::string& tag,
                   const char* format, va_list arguments) {
    // The member pointer names a virtual method of the interface, so the call lands in the
    // override of the logger at hand. List order is output order.
    for (const std::shared_ptr<ILogger>& logger : loggers) {
        ((*logger).*operation)(tag, format, arguments);
    }
}

}  // namespace

LogManager::LogManager() {
    m_loggers.push_back(std::make_shared<ConsoleLogger>());
    // Constructing the file logger already creates or empties the file. If opening failed, the
    // object is released when this constructor ends.
    auto file = std::make_shared<FileLogger>(engine::FileUtils::getInstance()->getWritablePath() + "bonusgame.log");
    if (file->isOpen()) {
        m_loggers.push_back(std::move(file));
    }
}

void LogManager::e(const std::string& tag, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The list is opened and closed in this same function, as the language demands, which is why
    // the helper takes a va_list and the four methods repeat the frame.
    toEveryLogger(m_loggers, &ILogger::logError, tag, format, arguments);
    va_end(arguments);
}

void LogManager::i(const std::string& tag, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    toEveryLogger(m_loggers, &ILogger::logInfo, tag, format, arguments);
    va_end(arguments);
}

void LogManager::w(const std::string& tag, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    toEveryLogger(m_loggers, &ILogger::logWarning, tag, format, arguments);
    va_end(arguments);
}

void LogManager::d(const std::string& tag, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    toEveryLogger(m_loggers, &ILogger::logDebug, tag, format, arguments);
    va_end(arguments);
}
