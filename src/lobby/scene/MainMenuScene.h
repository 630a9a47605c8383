#pragma once

#include <memory>

#include "commonui/SceneKind.h"
#include "engine/scene/Scene.h"

class AbstractExperienceManager;
class BundleManager;
class MainMenuLayer;
class PlayerProgressManager;
class SoundEngine;

// The lobby scene: the lobby layer with an empty popup layer above it. The shell makes a new one
// for every visit, after the start-up chain (an app launch) or when a game is left. Entering
// plays the lobby music and, one frame later, announces "MAINMENU_LOADED_EVENT"; a return from
// a game reloads the lobby's sprite sheets first. Leaving stops the music.
class MainMenuScene : public engine::Scene, public SceneKind {
public:
    static constexpr const char* kLoadedEvent = "MAINMENU_LOADED_EVENT";
    static constexpr const char* kLoadedEventKey = "MainMenuScene::dispatchLoadedEvent";

    // --- Life cycle ---------------------------------------------------------------------------
    // Null when the scene cannot be initialised.
    static MainMenuScene* create(PlayerProgressManager& playerProgressManager, BundleManager& bundleManager,
                                 SoundEngine& soundEngine,
                                 std::shared_ptr<const AbstractExperienceManager> experienceManager, bool isAppLaunch);
    ~MainMenuScene() override;
    Kind getSceneKind() const override { return Kind::Lobby; }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- Steps of the entry --------------------------------------------------------------------
    void dispatchLoadedEvent(float dt);
    // Drops the frames nothing uses, then loads the lobby's sheets in order; a sheet the app does
    // not ship is skipped with one log line.
    void resetSpriteFrameCache();
    void setCrashlyticsKeys() const;

    MainMenuLayer* getMainMenuLayer() const { return m_mainMenuLayer; }
    bool isAppLaunch() const { return m_isAppLaunch; }

    MainMenuScene(const MainMenuScene&) = delete;
    MainMenuScene& operator=(const MainMenuScene&) = delete;

protected:
    MainMenuScene(PlayerProgressManager& playerProgressManager, BundleManager& bundleManager, SoundEngine& soundEngine,
                  std::shared_ptr<const AbstractExperienceManager> experienceManager, bool isAppLaunch);

private:
    MainMenuLayer* m_mainMenuLayer = nullptr;  // child
    PlayerProgressManager& m_playerProgressManager;
    BundleManager& m_bundleManager;
    SoundEngine& m_soundEngine;
    std::shared_ptr<const AbstractExperienceManager> m_experienceManager;
    bool m_isAppLaunch;
};
