#pragma once

#include <memory>

#include "commands/CommandFactoryCollaborators.h"

class AbstractExperienceManager;
class AnalyticsCollector;
class BundleManager;
class CommandFactory;
class IWonJackpotAmountProvider;
class LeaderboardManager;
class LevelRandomAnimationManager;
class PlayerActionsManager;
class RiggingManager;

// Everything a game scene works with that outlives it: the managers its commands are built over,
// the factory that builds them, and the managers only the scene itself talks to. The game scene
// factory fills this once and hands it to every scene it builds, so each scene of the app's life
// sees the same managers and their state.
struct GameSceneCollaborators {
    CommandFactoryCollaborators commands;
    const CommandFactory& commandFactory;
    std::shared_ptr<AbstractExperienceManager> experienceManager;
    BundleManager& bundleManager;
    AnalyticsCollector& analyticsCollector;
    RiggingManager& riggingManager;
    LevelRandomAnimationManager& levelRandomAnimationManager;
    LeaderboardManager& leaderboardManager;
    PlayerActionsManager& playerActionsManager;
    const IWonJackpotAmountProvider& wonJackpotAmountProvider;
};
