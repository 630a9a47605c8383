/*
 * Answers whether a command should run, judging by the game mode transitions of the latest update
 * and by which grid layers and animations a grid provider defines. Small checks read the
 * transitions from the shared GameModeManager, and the get functions combine them into conditions
 * to be attached to commands. A condition holds this provider's address and, where it needs a
 * grid, its own copy of the grid provider. The transitions are therefore read afresh on each call
 * while the grid copy dates from creation, and the provider must outlive the conditions it hands
 * out.
 */
#include "commands/CommandPredicateProvider.h"

#include "engine/base/Assert.h"
#include "gamescene/GridProvider.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "spin/transitions/TriggerTransition.h"

namespace {

using Type = GameModeProperty::Type;
using TransitionPtr = UpdatedTransitions::TransitionPtr;

// A mode counts as a free spin mode when it has the count property, whatever the count is. The
// transition must not be null, so callers test that first.
bool hasFreeSpins(const TransitionPtr& transition) {
    return transition->gameMode->hasProperty(Type::FreeSpinCount);
}

bool isBonusGameMode(const TransitionPtr& transition) {
    return transition->gameMode->hasProperty(Type::BonusGameName);
}

// Gives a reference to avoid copying the string; use it within the current check rather than
// storing it.
const std::string& nameOf(const TransitionPtr& transition) { return transition->gameMode->getName(); }

// The starting transition, or when there is none the resuming one (they never coexist).
const TransitionPtr& startingOrResuming(const UpdatedTransitions& updated) {
    // The result may still be null, when nothing is starting or resuming, so each caller tests it
    // before use.
    return updated.getStartingTransition() != nullptr ? updated.getStartingTransition()
                                                      : updated.getResumingTransition();
}

// The ended transition, or when there is none the paused one (they never coexist).
const TransitionPtr& endedOrPaused(const UpdatedTransitions& updated) {
    return updated.getEndedTransition() != nullptr ? updated.getEndedTransition() : updated.getPausedTransition();
}

// A condition asks the provider as it stands when the condition is made. The copy is held as a
// value of its own rather than as a copy of the const reference: a const member would be copied
// again, not moved, each time the condition moves into its function object.
GridProvider snapshotOf(const GridProvider& grid) { return grid; }

}  // namespace

// Conditions made later capture this object's address, so a copy of the provider doesn't keep them
// valid once the original is gone.
CommandPredicateProvider::CommandPredicateProvider(const GameModeManager& gameModeManager)
    : m_gameModeManager(gameModeManager) {}

// A resuming mode doesn't count here, unlike in isFreeSpinGameModeStartingOrResuming. The grid
// argument isn't used.
bool CommandPredicateProvider::isStartingFreeSpinMode(const GridProvider&) const {
    const TransitionPtr& starting = m_gameModeManager.getUpdatedTransitions().getStartingTransition();
    return starting != nullptr && hasFreeSpins(starting);
}

// A paused mode doesn't count, unlike in isFreeSpinGameModeEndedOrPaused.
bool CommandPredicateProvider::isEndingFreeSpinMode(const GridProvider&) const {
    const TransitionPtr& ended = m_gameModeManager.getUpdatedTransitions().getEndedTransition();
    return ended != nullptr && hasFreeSpins(ended);
}

// Tells whether a mode is starting for which the grid defines an in animation, not whether that
// animation has played. The mode needn't have free spins; callers that care add that check.
bool CommandPredicateProvider::isTransitionInAnimationOccured(const GridProvider& grid) const {
    const TransitionPtr& starting = m_gameModeManager.getUpdatedTransitions().getStartingTransition();
    return starting != nullptr && grid.isTransitionInAnimationDefined(nameOf(starting));
}

bool CommandPredicateProvider::isTransitionOutAnimationOccured(const GridProvider& grid) const {
    const TransitionPtr& ended = m_gameModeManager.getUpdatedTransitions().getEndedTransition();
    return ended != nullptr && grid.isTransitionOutAnimationDefined(nameOf(ended));
}

bool CommandPredicateProvider::shouldUpdateForStartingGameMode(const GridProvider& grid) const {
    const TransitionPtr& transition = startingOrResuming(m_gameModeManager.getUpdatedTransitions());
    // The null test must come first because hasFreeSpins dereferences the transition. The default
    // mode is turned away by name, so returning to it doesn't count as a start even if it has a
    // free spin count.
    if (transition == nullptr || !hasFreeSpins(transition) ||
        nameOf(transition) == GameMode::getDefaultGameModeName()) {
        return false;
    }
    return grid.isGridLayerCsbForGameModeSpecified(nameOf(transition));
}

// Mirrors the starting check without the default mode exception. It asks about the layer of the
// mode being left, not of the one that follows.
bool CommandPredicateProvider::shouldUpdateForEndedGameMode(const GridProvider& grid) const {
    const TransitionPtr& transition = endedOrPaused(m_gameModeManager.getUpdatedTransitions());
    if (transition == nullptr || !hasFreeSpins(transition)) {
        return false;
    }
    return grid.isGridLayerCsbForGameModeSpecified(nameOf(transition));
}

bool CommandPredicateProvider::shouldUpdateGrid(const GridProvider& grid) const {
    const UpdatedTransitions& updated = m_gameModeManager.getUpdatedTransitions();
    const TransitionPtr& starting = startingOrResuming(updated);
    // An ended or paused mode alone doesn't change the grid here; there has to be a mode to change
    // to.
    if (starting == nullptr) {
        return false;
    }
    // The new mode must have its own layer, and that layer must differ from the current one. A
    // mode that specifies a layer which is already current gives true, true and then false, so no
    // update is made.
    bool result = !isBonusGameMode(starting) && grid.isGridLayerCsbForGameModeSpecified(nameOf(starting)) &&
                  !grid.isGameModeCsbEqualToCurrent(nameOf(starting));
    const TransitionPtr& ended = endedOrPaused(updated);
    if (ended != nullptr) {
        // Leaving a bonus game also blocks the update, even when the mode being entered passes all
        // the tests above.
        result = result && !isBonusGameMode(ended);
    }
    return result;
}

// Dereferences the active transition's game mode without a null test, so one must exist before
// this is called.
bool CommandPredicateProvider::hasGameModeMeterProperty() const {
    return m_gameModeManager.getActiveTransitionGameMode()->hasProperty(Type::Meters);
}

bool CommandPredicateProvider::isGameModeStartingOrResuming() const {
    return startingOrResuming(m_gameModeManager.getUpdatedTransitions()) != nullptr;
}

// The meter test looks at the active mode, while the start test looks at the latest transitions.
// Both must agree, so a plain spin inside a meter mode gives false.
bool CommandPredicateProvider::isGameModeWithMeterStartingOrResuming() const {
    return hasGameModeMeterProperty() && isGameModeStartingOrResuming();
}

bool CommandPredicateProvider::isFreeSpinGameModeEndedOrPaused() const {
    const TransitionPtr& transition = endedOrPaused(m_gameModeManager.getUpdatedTransitions());
    return transition != nullptr && hasFreeSpins(transition);
}

bool CommandPredicateProvider::isFreeSpinGameModeStartingOrResuming() const {
    const TransitionPtr& transition = startingOrResuming(m_gameModeManager.getUpdatedTransitions());
    return transition != nullptr && hasFreeSpins(transition);
}

bool CommandPredicateProvider::isTransitionToFreeSpin(const std::shared_ptr<TriggerTransition>& transition) const {
    // The transition comes from the caller here, so null is a misuse; in the checks above, null
    // simply means that no such transition took place.
    GAME_ASSERT(transition != nullptr, "transition != nullptr");
    return hasFreeSpins(transition);
}

bool CommandPredicateProvider::isGridProviderAbleToChangeGrid(const GridProvider& grid,
                                                              const std::shared_ptr<GameMode>& gameMode) const {
    GAME_ASSERT(gameMode != nullptr, "gameMode != nullptr");
    // The same two layer tests as in shouldUpdateGrid, but for a given mode and without the bonus
    // game exclusion.
    return grid.isGridLayerCsbForGameModeSpecified(gameMode->getName()) &&
           !grid.isGameModeCsbEqualToCurrent(gameMode->getName());
}

// Looks ahead at the transition still waiting, whereas the checks above look at those already
// updated.
bool CommandPredicateProvider::shouldGridChangeForHiddenSelection(const GridProvider& grid) const {
    const PendingTriggerTransitionContainer& pending = m_gameModeManager.getPendingTriggerTransitionContainer();
    // Must stay ahead of getNextTriggerTransition, which is asked for a next entry just when the
    // pending list has one.
    if (pending.getCurrentPendingTriggerTranstions().empty()) {
        return false;
    }
    const TriggerTransition& next = pending.getNextTriggerTransition();
    // The type is tested first, so the assert on the game mode is reached just for hidden
    // selection popups. A mode with its own in animation is left out.
    return next.transitionType == TransitionType::HiddenSelectionPopup &&
           isGridProviderAbleToChangeGrid(grid, next.gameMode) &&
           !grid.isTransitionInAnimationDefined(next.gameMode->getName());
}

// --- Conditions ------------------------------------------------------------------------------

CommandConditionPredicate CommandPredicateProvider::getTransitionInPredicate(const GridProvider& grid) const {
    return [this, grid = snapshotOf(grid)] {
        return isStartingFreeSpinMode(grid) && isTransitionInAnimationOccured(grid);
    };
}

CommandConditionPredicate CommandPredicateProvider::getTransitionOutPredicate(const GridProvider& grid) const {
    return [this, grid = snapshotOf(grid)] {
        return isEndingFreeSpinMode(grid) && isTransitionOutAnimationOccured(grid);
    };
}

CommandConditionPredicate CommandPredicateProvider::getGridUpdatePredicate(const GridProvider& grid) const {
    // Either side is enough. If a free spin mode with its own layer ends and the default mode
    // starts, the ended check gives true although the starting check gives false.
    return [this, grid = snapshotOf(grid)] {
        return shouldUpdateForEndedGameMode(grid) || shouldUpdateForStartingGameMode(grid);
    };
}

CommandConditionPredicate CommandPredicateProvider::getGridUpdateWithTransitionInAnimationPredicate(
    const GridProvider& grid) const {
    // First of three conditions for changing the grid, split by animation. At most one of them
    // holds for the same transitions and grid state.
    return [this, grid = snapshotOf(grid)] {
        return shouldUpdateGrid(grid) && isStartingFreeSpinMode(grid) && isTransitionInAnimationOccured(grid);
    };
}

CommandConditionPredicate CommandPredicateProvider::getGridUpdateWithTransitionOutAnimationPredicate(
    const GridProvider& grid) const {
    // The in animation takes precedence: when the ended mode defines an out animation and the
    // starting one an in animation, the last test makes this false.
    return [this, grid = snapshotOf(grid)] {
        return shouldUpdateGrid(grid) && isEndingFreeSpinMode(grid) && isTransitionOutAnimationOccured(grid) &&
               !isTransitionInAnimationOccured(grid);
    };
}

CommandConditionPredicate CommandPredicateProvider::getGridUpdateWithDirectFreeSpinPopupPredicate(
    const GridProvider& grid) const {
    // Covers a grid change with neither animation. Hidden selection popups are excluded because
    // they have a grid condition of their own, getGridChangePredicateForHiddenSelection.
    return [this, grid = snapshotOf(grid)] {
        return m_gameModeManager.getActiveTransition().transitionType != TransitionType::HiddenSelectionPopup &&
               shouldUpdateGrid(grid) && !isTransitionInAnimationOccured(grid) &&
               !isTransitionOutAnimationOccured(grid);
    };
}

CommandConditionPredicate CommandPredicateProvider::getGridChangePredicateForHiddenSelection(
    const GridProvider& grid) const {
    return [this, grid = snapshotOf(grid)] { return shouldGridChangeForHiddenSelection(grid); };
}

// Needs no grid copy, as meters and transitions are read from the mode manager alone; the
// conditions below work the same way.
CommandConditionPredicate CommandPredicateProvider::getChangeToMeterGameModePredicate() const {
    return [this] { return isGameModeWithMeterStartingOrResuming(); };
}

CommandConditionPredicate CommandPredicateProvider::getFreeSpinGameModeEndedOrPausedPredicate() const {
    return [this] { return isFreeSpinGameModeEndedOrPaused(); };
}

CommandConditionPredicate CommandPredicateProvider::getFreeSpinGameModeStartingOrResumingPredicate() const {
    return [this] { return isFreeSpinGameModeStartingOrResuming(); };
}

CommandConditionPredicate CommandPredicateProvider::getHasGameModeMeterPropertyPredicate() const {
    return [this] { return hasGameModeMeterProperty(); };
}
