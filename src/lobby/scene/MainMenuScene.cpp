/*
 * Builds the lobby scene and runs its entry and exit work. create() allocates the scene and calls
 * init(), which adds the lobby layer first and the popup layer second, then starts the music, the
 * ads status update and the bundle autodownloader. onEnter() schedules the loaded event and
 * branches on the app-launch flag: a launch asks for the system permission status, any other entry
 * refreshes the sprite frame cache. Both paths then purge unused textures, hide the banner and
 * reset the crash keys. The manager references are stored, not owned, so those objects must
 * outlive the scene.
 */
#include "lobby/scene/MainMenuScene.h"

#include <new>
#include <utility>

#include "ads/AdsHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/ViewManager.h"
#include "core/CrashReportKeys.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "levelassets/SoundEngine.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "lobby/scene/MainMenuLayer.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/notifications/PushNotificationManager.h"
#include "store/SpecialOfferHandler.h"

namespace {

constexpr const char* kLogTag = "MainMenuScene";

// The sheets of the lobby and its tiles, in loading order.
constexpr const char* kLobbySpriteSheets[] = {
    "CommonResource8.plist",
    "CommonResource9.plist",
    "CommonResource10.plist",
    "CommonResource13.plist",
    "CommonResource15.plist",
    "CommonResource16.plist",
    "CommonResource17.plist",
    "CommonResource18.plist",
    "HUD.plist",
    "MoreGames/MoreGameButtonAssets.plist",
    "levelButtonGfx/Level0ButtonGraphics.plist",
    "levelButtonGfx/Level1ButtonAddOns.plist",
    "levelButtonGfx/Level1ButtonGraphics.plist",
    "levelButtonGfx/Level2ButtonAddOns.plist",
    "levelButtonGfx/Level2ButtonGraphics.plist",
    "levelButtonGfx/Level3ButtonAddOns.plist",
    "levelButtonGfx/Level3ButtonGraphics.plist",
    "levelButtonGfx/Level4ButtonGraphics.plist",
};

}  // namespace

MainMenuScene* MainMenuScene::create(PlayerProgressManager& playerProgressManager, BundleManager& bundleManager,
                                     SoundEngine& soundEngine,
                                     std::shared_ptr<const AbstractExperienceManager> experienceManager,
                                     bool isAppLaunch) {
    // The RefPtr holds the new scene until it is returned, so a failed init() releases it on the
    // way out and the caller gets null instead of a half-built scene.
    engine::RefPtr<MainMenuScene> scene = NodeCreation::adopt(new (std::nothrow) MainMenuScene(
        playerProgressManager, bundleManager, soundEngine, std::move(experienceManager), isAppLaunch));
    if (!scene || !scene->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(scene);
}

MainMenuScene::MainMenuScene(PlayerProgressManager& playerProgressManager, BundleManager& bundleManager,
                             SoundEngine& soundEngine,
                             std::shared_ptr<const AbstractExperienceManager> experienceManager, bool isAppLaunch)
    : m_playerProgressManager(playerProgressManager),
      m_bundleManager(bundleManager),
      m_soundEngine(soundEngine),
      m_experienceManager(std::move(experienceManager)),
      m_isAppLaunch(isAppLaunch) {}

MainMenuScene::~MainMenuScene() = default;

bool MainMenuScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    // The shared pointer is passed without a move, so the scene keeps its own share of the
    // experience manager next to the one it hands over.
    m_mainMenuLayer = MainMenuLayer::create(m_playerProgressManager, m_bundleManager, m_soundEngine,
                                            m_experienceManager, m_isAppLaunch);
    // A scene without its lobby layer is refused here, before the music, ads and autodownloader
    // are touched, so a failure leaves none of them started by this scene.
    if (m_mainMenuLayer == nullptr) {
        return false;
    }
    addChild(m_mainMenuLayer, 0);
    // Added after the lobby layer, so popups of the whole lobby lie above it.
    engine::Layer* popupLayer = engine::Layer::create();
    // The name is the only handle this class leaves on the popup layer, as no member points to it;
    // code that needs the layer has to find it by this name.
    popupLayer->setName(ViewManager::POPUP_LAYER_NAME);
    addChild(popupLayer);

    // The music starts while the scene is being built, not in onEnter(), and onExit() stops the
    // same track. This class starts it nowhere else, so leaving and re-entering one scene object
    // would not bring it back.
    SoundsHandler::playMusic(SoundEngine::m_defaultMainMenuMusic, true);
    AdsHandler::getInstance()->updateAdsCacheStatus();
    LevelBundleAutodownloader::getInstance()->init(&m_playerProgressManager);
    return true;
}

void MainMenuScene::onEnter() {
    engine::Scene::onEnter();
    // A delay of 0 runs it on the next frame, after the layer's own entry work.
    scheduleOnce([this](float dt) { dispatchLoadedEvent(dt); }, 0.0f, kLoadedEventKey);
    // The flag is fixed at construction, so one scene object takes the same branch at each entry.
    if (m_isAppLaunch) {
        sendMessageWithParams("getSystemPermissionStatus", engine::Value(), PushNotificationManager::kJavaReceiver);
    } else {
        resetSpriteFrameCache();
    }
    // Comes after the frame cache refresh, so that textures whose last users were dropped frames
    // can go in the same pass, while the sheets just loaded have their frames in place.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    AdsHandler::getInstance()->hideBannerAd();
    SpecialOfferHandler::getInstance()->resetOfferAdjustment();
    setCrashlyticsKeys();
}

void MainMenuScene::onExit() {
    engine::Scene::onExit();
    SoundsHandler::stopMusic(SoundEngine::m_defaultMainMenuMusic, true);
}

void MainMenuScene::dispatchLoadedEvent(float /*dt*/) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kLoadedEvent, nullptr);
}

void MainMenuScene::resetSpriteFrameCache() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Unused frames go first, because doing it after the loop could throw out the frames just
    // loaded, which no sprite uses yet.
    frames->removeUnusedSpriteFrames();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* sheet : kLobbySpriteSheets) {
        if (files->fullPathFor(sheet).empty()) {
            engine::log(engine::LogLevel::Info, kLogTag, "sprite sheet %s is not shipped; skipped", sheet);
            continue;
        }
        frames->addSpriteFramesFromFile(sheet);
    }
}

void MainMenuScene::setCrashlyticsKeys() const {
    // Written at each entry, so values set earlier under these keys do not end up in a crash
    // report from the lobby.
    AnalyticsHandler::setCrashlyticsCustomKey(CrashReportKeys::CURRENT_LEVEL_INDEX, "-1");
    AnalyticsHandler::setCrashlyticsCustomKey(CrashReportKeys::GAME_MODE, "None");
    AnalyticsHandler::setCrashlyticsCustomKey(CrashReportKeys::SPIN_MODE, "None");
}
