#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

// Small rules the catalogue and its downloaders share. Static only.
class LevelConfigHelper {
public:
    // A row for this device's own store replaces one meant for every platform: true exactly when
    // `storedPlatform` is "all" and `newPlatform` is "Amazon" or "Android" (case-sensitive).
    static bool shouldLevelConfigModelBeUpdated(const std::string& storedPlatform, const std::string& newPlatform);
    // Whether an archive entry's path names a folder: an empty path or one without "/" does, and
    // otherwise one with no "." after its last "/".
    static bool isDirectory(const std::string& path);
    // A download URL as analytics may see it: without query and fragment, where signatures live.
    static std::string urlForLog(const std::string& url);
    // A download outcome as an analytics error event: "category" "error", "severity" "warning".
    static void postDownloadErrorEvent(const std::string& message);

    // Every file the button and jackpot downloaders store goes through here: true only when the
    // whole file was written. The default is the engine's atomic write (temporary + rename).
    using FileWriter = std::function<bool(const std::string& fullPath, const engine::Bytes& data)>;
    static bool writeFile(const std::string& fullPath, const engine::Bytes& data);
    // Seam for tests that make a write fail; an empty writer restores the default.
    static void setFileWriter(FileWriter writer);
};
