#include "shell/StartedModules.h"

#include "ads/AdsHandler.h"
#include "ads/InstallationDetectionHandler.h"
#include "ads/MoreGamesHandler.h"
#include "ads/PlacementHandler.h"
#include "ads/RateModule.h"
#include "ads/XPlatformShareHandler.h"
#include "bonusengine/game/BonusGameHandler.h"
#include "commonui/CommonModule.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/VersionUpdateModule.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "hud/taptile/TapATileHandler.h"
#include "level/settings/GameSettingsParseHandler.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "minigames/blackred/BRGameHandler.h"
#include "minigames/doublewin/Module2xWinHandler.h"
#include "rewards/AchievementsHandler.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/FreeSpinsHandler.h"
#include "rewards/JackpotSystemHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/routes/RouteManager.h"
#include "social/FacebookHandler.h"
#include "social/LeaderboardHandler.h"
#include "store/PurchaseShopHandler.h"
#include "store/SpecialOfferHandler.h"

void destroyStartedModules() {
    CHttpManager::destroyInstance();  // first: its transfers point at the parse handler
    LevelBundleAutodownloader::destroyInstance();
    LevelConfigHandler::destroyInstance();
    AdsHandler::destroyInstance();
    InstallationDetectionHandler::destroyInstance();
    MoreGamesHandler::destroyInstance();
    PlacementHandler::destroyInstance();
    RateModule::destroyInstance();
    XPlatformShareHandler::destroyInstance();
    BonusGameHandler::destroyInstance();
    CommonModule::destroyInstance();
    VersionUpdateModule::destroyInstance();
    TapATileHandler::destroyInstance();
    GameSettingsParseHandler::destroyInstance();
    BRGameHandler::destroyInstance();
    Module2xWinHandler::destroyInstance();
    AchievementsHandler::destroyInstance();
    BonusGameWheelSpinHandler::destroyInstance();
    ConsecutiveXDayBonusHandler::destroyInstance();
    FreeSpinsHandler::destroyInstance();
    JackpotSystemHandler::destroyInstance();
    LocalNotificationHandler::destroyInstance();
    ParseHandler::destroyInstance();
    RouteManager::destroyInstance();
    ConfigurationStorageHandler::destroyInstance();
    FacebookHandler::resetLoginState();
    LeaderboardHandler::destroyInstance();
    PurchaseShopHandler::destroyInstance();
    SpecialOfferHandler::getInstance()->resetEngineDelegate();
    LocalizationHandler::reset();
    NDKHelper::removeAllSelectors();
    engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}
