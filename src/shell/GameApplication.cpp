/*
 * Turns the engine's launch, background and foreground callbacks into ordered steps. Launch
 * prepares the view and resolution, shows the logo scene and then builds the game factory, whose
 * constructor already starts the loading chain. The other two callbacks keep one flag in step with
 * the app's state and hand over to the factory once it exists.
 */
#include "shell/GameApplication.h"

#include "commonui/ResolutionSelector.h"
#include "commonui/SoundsHandler.h"
#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "services/routes/RouteManager.h"
#include "shell/GameFactory.h"
#include "shell/GameLogoNode.h"
#include "shell/GamePatchHandler.h"
#include "shell/LoadingSceneWithEngineUI.h"

namespace {

constexpr const char* kTag = "GameApplication";
constexpr const char* kViewName = "ViviDoza";
// In seconds: 1/60 is about 16.7 ms per frame.
constexpr double kFrameInterval = 1.0 / 60.0;

}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

void GameApplication::initContextAttributes() {
    engine::ContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    engine::View::setContextAttributes(attributes);
}

bool GameApplication::applicationDidFinishLaunching() {
    if (m_gameFactory != nullptr) {
        engine::log(engine::LogLevel::Warn, kTag, "launch ignored: the game is already running");
        return true;
    }
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set on the director is kept; a new one is created only when there is
    // none.
    if (director->getView() == nullptr) {
        director->setView(engine::View::create(kViewName));
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // Must come before the resolution is logged and before the factory is built, because the
    // factory's constructor reads the chosen resolution for its bundle manager.
    ResolutionSelector::setResolution();
    ContextLogManager::getInstance()->postTotalRamMemoryState();
    ContextLogManager::getInstance()->postSelectedResolution();
    RouteManager::setupListners();
    GamePatchHandler::runAllValidGamePatches();
    LoadingSceneWithEngineUI* loadingScene = nullptr;
    if (GameLogoNode* logo = GameLogoNode::create()) {
        loadingScene = LoadingSceneWithEngineUI::create(logo, nullptr);
    }
    if (loadingScene != nullptr) {
        // On screen before the factory exists, so that its first progress report finds it.
        ViewManager::showScene(loadingScene);
    } else {
        AnalyticsHandler::postCrashlyticsCustomLog("Start-up loading scene could not be created");
    }
    // The member stays null until the constructor returns, so getGameFactory() answers null to
    // code that runs during construction.
    m_gameFactory = std::make_unique<GameFactory>(loadingScene);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    if (!m_isInForeground) {
        return;
    }
    // Flipped before the work below, so a repeated call made from inside one of these steps stops
    // at the guard.
    m_isInForeground = false;
    SoundsHandler::pauseAll();
    AnalyticsHandler::postCrashlyticsCustomLog("Entering Background");
    engine::Director::getInstance()->stopAnimation();
    // Null until launch has built the factory; the sound, animation and storage steps run
    // regardless.
    if (m_gameFactory != nullptr) {
        // Comes before the flush, so values the factory's background handlers store are written
        // too.
        m_gameFactory->applicationDidEnterBackground();
    }
    // No frame runs in the background to write what changed; a backgrounded app may be killed.
    engine::KeyValueStore::getInstance()->flush();
}

void GameApplication::applicationWillEnterForeground() {
    if (m_isInForeground) {
        return;
    }
    m_isInForeground = true;
    SoundsHandler::resumeAll();
    AnalyticsHandler::postCrashlyticsCustomLog("Entering Foreground");
    // The factory's foreground events wait for a scheduler tick, so frames are started again
    // before the factory is told.
    engine::Director::getInstance()->startAnimation();
    AnalyticsHandler::startGameAnalyticsSession();
    if (m_gameFactory != nullptr) {
        m_gameFactory->applicationWillEnterForeground();
    }
}
