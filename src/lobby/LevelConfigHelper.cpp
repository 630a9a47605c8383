#include "lobby/LevelConfigHelper.h"

bool LevelConfigHelper::shouldLevelConfigModelBeUpdated(const std::string& storedPlatform,
                                                        const std::string& newPlatform) {
    return storedPlatform == "all" && (newPlatform == "Amazon" || newPlatform == "Android");
}

bool LevelConfigHelper::isDirectory(const std::string& path) {
    const size_t lastSlash = path.rfind('/');
    if (lastSlash == std::string::npos) {
        return true;
    }
    return path.find('.', lastSlash) == std::string::npos;
}
