#include "lobby/LevelJackpotJsonDownloader.h"

#include "engine/services/FileUtils.h"

std::string LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(int levelId) {
    return engine::FileUtils::getInstance()->getWritablePath() + "ModuleLevelConfig/Jackpot" + std::to_string(levelId) +
           ".json";
}
