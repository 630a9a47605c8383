/*
 * Chooses the settings path by whether the downloaded copy exists, asking the file system again on
 * each call. The content is not looked at here; GameSettingsManager judges it while loading and
 * falls back to the default path.
 */
#include "level/settings/GameSettingsJsonPathProvider.h"

#include "engine/services/FileUtils.h"

std::string GameSettingsJsonPathProvider::getGameSettingsJsonPath() const {
    const std::string downloaded = getDownloadedGameSettingsJsonPath();
    return engine::FileUtils::getInstance()->fileExists(downloaded) ? downloaded : getDefaultGameSettingsJsonPath();
}

std::string GameSettingsJsonPathProvider::getDefaultGameSettingsJsonPath() const {
    static const std::string defaultPath = "data/GameSettings.json";
    return defaultPath;
}

std::string GameSettingsJsonPathProvider::getDownloadedGameSettingsJsonPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "GameSettingsFromParse.json";
}
