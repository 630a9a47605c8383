#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Verbose, Debug, Info, Warn, Error };

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;

// printf-style; safe from any thread (the sink is called under a lock).
void log(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

// Empty restores the default sink: "<V|D|I|W|E>/<tag>: <message>" on stderr.
void setLogSink(LogSink sink);

char logLevelLetter(LogLevel level);

}  // namespace engine
