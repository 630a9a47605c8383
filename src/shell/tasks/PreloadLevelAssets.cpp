/*
 * Loads the presentation of the player's current level in one pass. process() picks the level's
 * data by the current index and gives each spine name to preloadSpineFile(), then preloads the
 * sounds and the HUD sheet. A name is checked before any path is built from it, and problems go to
 * the crash log without stopping the loop.
 */
#include "shell/tasks/PreloadLevelAssets.h"

#include <string>

#include "commonui/CommonModuleUtils.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/SoundEngine.h"
#include "services/analytics/AnalyticsHandler.h"
#include "shell/tasks/SpineFileName.h"

void PreloadLevelAssets::process() {
    const LevelAssetsData& assets =
        m_levelAssetsManager.getLevelAssetsData(m_playerProgressManager.currentLevelIndex);
    for (const std::string& name : assets.preloadingSpineAnimationFileNames) {
        preloadSpineFile(name);
    }
    AnalyticsHandler::setCrashlyticsCustomKey(kFileNameCustomKey, "");
    m_soundEngine.preloadLevelSounds();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(kHudSheet);
}

void PreloadLevelAssets::preloadSpineFile(const std::string& name) const {
    if (!isSafeSpineFileName(name)) {
        AnalyticsHandler::postCrashlyticsCustomLog(
            CommonModuleUtils::getStdStringWithFormat("SpineFile: refused name %s", name.c_str()));
        return;
    }
    const std::string json = CommonModuleUtils::getStdStringWithFormat("%s.json", name.c_str());
    const std::string atlas = CommonModuleUtils::getStdStringWithFormat("%s.atlas", name.c_str());
    const std::string png = CommonModuleUtils::getStdStringWithFormat("%s.png", name.c_str());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool hasJson = files->fileExists(json);
    const bool hasAtlas = files->fileExists(atlas);
    const bool hasPng = files->fileExists(png);
    if (hasJson && hasAtlas && hasPng) {
        // A picture that exists but cannot be loaded is only logged; the skeleton is still tried
        // below.
        if (engine::TextureCache::getInstance()->addImage(png) == nullptr) {
            AnalyticsHandler::postCrashlyticsCustomLog(
                CommonModuleUtils::getStdStringWithFormat("SpineFile: %sInvalid texture", png.c_str()));
        }
    } else {
        // The digits stand for json, atlas and png in that order, 1 for found: "hero" without its
        // atlas logs "SpineFile: hero101".
        AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
            "SpineFile: %s%d%d%d", name.c_str(), hasJson ? 1 : 0, hasAtlas ? 1 : 0, hasPng ? 1 : 0));
    }
    // A skeleton without its description or atlas is not created at all.
    if (hasJson && hasAtlas) {
        // A missing png does not prevent this. The returned node is not kept: the call is made for
        // what it leaves in the caches.
        engine::SkeletonNode::createFromFiles(json, atlas, 1.0f);
    }
}
