#include "shell/StartedModules.h"

#include "commonui/LocalizationHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "services/bridge/NDKHelper.h"
#include "social/FacebookHandler.h"

void destroyStartedModules() {
    SingletonRegistry::destroyAll();
    FacebookHandler::resetLoginState();
    LocalizationHandler::reset();
    NDKHelper::removeAllSelectors();
    engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}
