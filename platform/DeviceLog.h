#pragma once

#include <string>

namespace platform {

// Priorities as the phone's system log numbers them.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// The device log: one line on stderr per call, "<priority letter>/<tag>: <message>".
void deviceLog(LogPriority priority, const std::string& tag, const std::string& message);

}  // namespace platform
