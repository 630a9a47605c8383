#include "shell/StartedModules.h"

#include "ads/SubscriptionManager.h"
#include "commonui/LocalizationHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "services/bridge/NDKHelper.h"
#include "social/FacebookHandler.h"
#include "store/CurrencyHandler/LowCurrencyHandler.h"
#include "store/PurchaseShopHandler.h"
#include "store/SpecialOfferHandler.h"

void destroyStartedModules() {
    // The store's modules hold the engine delegate of this launch; they go first, explicitly.
    // The special offers' check, listeners and button go with theirs; their state files stay.
    PurchaseShopHandler::destroyInstance();
    LowCurrencyHandler::destroyInstance();
    SpecialOfferHandler::destroyInstance();
    SingletonRegistry::destroyAll();
    FacebookHandler::destroyInstance();
    SubscriptionManager::destroyInstance();
    LocalizationHandler::reset();
    NDKHelper::removeAllSelectors();
    engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}
