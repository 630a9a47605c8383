#pragma once

#include <memory>

#include "engine/app/Application.h"

class GameFactory;

// The object whose callbacks the engine calls at launch and when the app leaves or returns to
// the screen. Launch prepares the view, the frame rate and the resolution, starts the context
// logs and the reward routes, runs the upgrade patches, shows the logo loading scene and builds
// the game factory, which drives everything after. Main thread only.
class GameApplication : public engine::Application {
public:
    GameApplication();
    ~GameApplication() override;

    // Red, green, blue and alpha 8 bits each, depth 24, stencil 8.
    void initContextAttributes() override;
    // Runs once: with a game factory already in place it only logs and answers true, so a second
    // launch never chooses the resolution again nor leaves a second factory running.
    bool applicationDidFinishLaunching() override;
    // Each is idempotent: a second background without a foreground between, or a foreground while
    // in the foreground, changes nothing.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    GameFactory* getGameFactory() const { return m_gameFactory.get(); }
    bool isInForeground() const { return m_isInForeground; }

private:
    std::unique_ptr<GameFactory> m_gameFactory;
    bool m_isInForeground = true;
};
