#pragma once

#include <string>

// Two small rules the catalogue and its downloaders share. Static only.
class LevelConfigHelper {
public:
    // A row for this device's own store replaces one meant for every platform: true exactly when
    // `storedPlatform` is "all" and `newPlatform` is "Amazon" or "Android" (case-sensitive).
    static bool shouldLevelConfigModelBeUpdated(const std::string& storedPlatform, const std::string& newPlatform);
    // Whether an archive entry's path names a folder: an empty path or one without "/" does, and
    // otherwise one with no "." after its last "/".
    static bool isDirectory(const std::string& path);
};
