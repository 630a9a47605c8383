#pragma once

#include <memory>

#include "commands/Command.h"

class GameMode;
class GameModeManager;
class GridProvider;
struct TriggerTransition;

// Start conditions over the game-mode changes of the last spin. A condition is evaluated when its
// command starts, so it sees the state the game mode manager has reached by then.
//
// Grid conditions keep a copy of the grid provider made when they are built: they compare with
// the game mode that the provider stored at that time. Conditions keep a pointer to this
// provider, which, like the game mode manager, outlives every command that holds one.
class CommandPredicateProvider {
public:
    explicit CommandPredicateProvider(const GameModeManager& gameModeManager);

    bool isStartingFreeSpinMode(const GridProvider& grid) const;
    bool isEndingFreeSpinMode(const GridProvider& grid) const;
    bool isTransitionInAnimationOccured(const GridProvider& grid) const;
    bool isTransitionOutAnimationOccured(const GridProvider& grid) const;
    // Whether a starting or resuming free-spin mode other than the default brings its own grid.
    bool shouldUpdateForStartingGameMode(const GridProvider& grid) const;
    bool shouldUpdateForEndedGameMode(const GridProvider& grid) const;
    // Whether the grid changes for the game mode that is starting (or resuming); never around a
    // bonus game mode.
    bool shouldUpdateGrid(const GridProvider& grid) const;
    bool hasGameModeMeterProperty() const;
    bool isGameModeStartingOrResuming() const;
    bool isGameModeWithMeterStartingOrResuming() const;
    bool isFreeSpinGameModeEndedOrPaused() const;
    bool isFreeSpinGameModeStartingOrResuming() const;
    bool isTransitionToFreeSpin(const std::shared_ptr<TriggerTransition>& transition) const;
    bool isGridProviderAbleToChangeGrid(const GridProvider& grid, const std::shared_ptr<GameMode>& gameMode) const;
    bool shouldGridChangeForHiddenSelection(const GridProvider& grid) const;

    CommandConditionPredicate getTransitionInPredicate(const GridProvider& grid) const;
    CommandConditionPredicate getTransitionOutPredicate(const GridProvider& grid) const;
    CommandConditionPredicate getGridUpdatePredicate(const GridProvider& grid) const;
    CommandConditionPredicate getGridUpdateWithTransitionInAnimationPredicate(const GridProvider& grid) const;
    CommandConditionPredicate getGridUpdateWithTransitionOutAnimationPredicate(const GridProvider& grid) const;
    CommandConditionPredicate getGridUpdateWithDirectFreeSpinPopupPredicate(const GridProvider& grid) const;
    CommandConditionPredicate getGridChangePredicateForHiddenSelection(const GridProvider& grid) const;
    CommandConditionPredicate getChangeToMeterGameModePredicate() const;
    CommandConditionPredicate getFreeSpinGameModeEndedOrPausedPredicate() const;
    CommandConditionPredicate getFreeSpinGameModeStartingOrResumingPredicate() const;
    CommandConditionPredicate getHasGameModeMeterPropertyPredicate() const;

private:
    const GameModeManager& m_gameModeManager;
};
