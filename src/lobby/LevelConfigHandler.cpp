#include "lobby/LevelConfigHandler.h"

#include "engine/services/FileUtils.h"

std::string LevelConfigHandler::getLevelPathByIndex(int levelIndex) {
    return engine::FileUtils::getInstance()->getWritablePath() + "ModuleLevelConfig/Level" + std::to_string(levelIndex) +
           "/";
}
