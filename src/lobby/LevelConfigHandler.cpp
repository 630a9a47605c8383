#include "lobby/LevelConfigHandler.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/services/FileUtils.h"

namespace {
// The index of a folder named "level<i>" exactly as "level%d" writes it; -1 for any other name.
int levelIndexOf(const std::string& name) {
    static const std::string kPrefix = "level";
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) {
        return -1;
    }
    const std::string digits = name.substr(kPrefix.size());
    int index = -1;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (ec != std::errc() || ptr != digits.data() + digits.size() || index < 0 || std::to_string(index) != digits) {
        return -1;
    }
    return index;
}
}  // namespace

std::string LevelConfigHandler::getLevelPathByIndex(int levelIndex) {
    return engine::FileUtils::getInstance()->getWritablePath() + "ModuleLevelConfig/Level" + std::to_string(levelIndex) +
           "/";
}

int LevelConfigHandler::getTotalLevelCount() {
    const std::filesystem::path folder =
        std::filesystem::path(engine::FileUtils::getInstance()->getResourceRoot()) / "levels";
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return 0;
    }
    int highest = -1;
    // Error codes throughout: an unreadable entry ends the walk instead of throwing.
    for (auto end = std::filesystem::directory_iterator(); entries != end && !error; entries.increment(error)) {
        std::error_code typeError;
        if (entries->is_directory(typeError)) {
            highest = std::max(highest, levelIndexOf(entries->path().filename().string()));
        }
    }
    return highest + 1;
}

void LevelConfigHandler::removeParseConfiguration() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "ModuleLevelConfig/LevelsConfig.plist";
    if (files->fileExists(path)) {
        files->removeFile(path);
    }
}
