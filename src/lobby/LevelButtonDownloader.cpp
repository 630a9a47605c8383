#include "lobby/LevelButtonDownloader.h"

#include "engine/services/FileUtils.h"

std::string LevelButtonDownloader::getLevelButtonGraphicsPath(int levelId) {
    return getLevelButtonPartsGraphicsDirectoryPath(levelId) + "Base_Sprite.png";
}

std::string LevelButtonDownloader::getLevelButtonPartsGraphicsPath(int levelId) {
    return getLevelButtonPartsGraphicsDirectoryPath(levelId) + "Level_Button_Parts_Info.json";
}

std::string LevelButtonDownloader::getLevelButtonPartsGraphicsDirectoryPath(int levelId) {
    return engine::FileUtils::getInstance()->getWritablePath() + "ModuleLevelConfig/LevelParts_" +
           std::to_string(levelId) + "/";
}
