#pragma once

#include <memory>

#include "shell/ILoadingTask.h"

class IEngineDelegate;
class PlayerProgressManager;

// A start-up task whose module sees the player's wallet and progress through an engine delegate
// of its own, made over the game factory's player progress manager.
class PlayerModuleTask : public ILoadingTask {
public:
    // The player must outlive the modules: they keep it behind their engine delegates.
    PlayerModuleTask(PlayerProgressManager& playerProgressManager, int weight)
        : ILoadingTask(weight), m_playerProgressManager(&playerProgressManager) {}

protected:
    ~PlayerModuleTask() = default;
    PlayerModuleTask(const PlayerModuleTask&) = default;
    PlayerModuleTask& operator=(const PlayerModuleTask&) = default;

    // A new delegate for the module, which owns it from then on.
    std::shared_ptr<IEngineDelegate> createEngineDelegate() const;

private:
    PlayerProgressManager* m_playerProgressManager;
};
