#include "shell/tasks/PreloadBonusGameAssets.h"

#include <string>
#include <vector>

#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "level/progress/PlayerProgressManager.h"
#include "minigames/BonusGamesManager.h"

void PreloadBonusGameAssets::process() {
    const int level = m_playerProgressManager.currentLevelIndex;
    if (!m_bonusGamesManager.isBonusGameDefinedForLevel(level)) {
        return;
    }
    std::vector<std::vector<std::string>> groups;
    m_bonusGamesManager.fillPreLoadingResources(level, groups);
    for (const auto& group : groups) {
        for (const std::string& base : group) {
            engine::TextureCache::getInstance()->addImageAsync(base + ".png");
            engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(base + ".plist");
        }
    }
}
