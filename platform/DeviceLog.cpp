/*
 * Maps a device log priority to the matching engine level and hands the message to the engine's
 * logger.
 */
#include "platform/DeviceLog.h"

#include "engine/base/Log.h"

namespace platform {

void deviceLog(LogPriority priority, const std::string& tag, const std::string& message) {
    // This start value remains when priority matches no case, so such a message goes out as Info.
    engine::LogLevel level = engine::LogLevel::Info;
    switch (priority) {
        case LogPriority::Verbose: level = engine::LogLevel::Verbose; break;
        case LogPriority::Debug: level = engine::LogLevel::Debug; break;
        case LogPriority::Info: level = engine::LogLevel::Info; break;
        case LogPriority::Warn: level = engine::LogLevel::Warn; break;
        case LogPriority::Error: level = engine::LogLevel::Error; break;
    }
    // Passing the message as an argument keeps a percent sign in it from being read as a format.
    engine::log(level, tag.c_str(), "%s", message.c_str());
}

}  // namespace platform
