// The sequences that carry the machine from one game mode to another: the spin's transitions
// become pending, the pending one is announced, the change is made, the closing mode shows its
// total and the opening mode its popups, counters, grid and bonus game.
#include <memory>

#include "commands/ActionCommand.h"
#include "commands/CommandFactory.h"
#include "commands/FunctionCommand.h"
#include "commands/ParallelCommand.h"
#include "commands/features/TransitionInAnimationCommand.h"
#include "commands/features/TransitionOutAnimationCommand.h"
#include "commands/features/TriggeredTileAnimationCommand.h"
#include "commands/gamemodes/BonusGameCommand.h"
#include "commands/gamemodes/GenericTransitionPopupCommand.h"
#include "commands/gamemodes/LevelTriggerAnimationStarterCommand.h"
#include "commands/gamemodes/PickAGameModeCommand.h"
#include "commands/gamemodes/ReelBgAndFreeSpinPanelCommand.h"
#include "commands/popups/BonusGamePopupCommand.h"
#include "commands/popups/FreeSpinPopupCommand.h"
#include "commands/popups/GameModeEndedPopupCommand.h"
#include "commands/popups/HiddenSelectionPopupCommand.h"
#include "commands/promotions/SpecialOfferFreeSpinMultiplierCommand.h"
#include "core/EventNames.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "gamescene/BonusGamePlacer.h"
#include "gamescene/GameScene.h"
#include "hud/HudLayer.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/modes/UpdatedTransitions.h"
#include "levelassets/LevelAssetsData.h"
#include "rewards/JackpotIcon.h"
#include "spin/Spinner.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "store/SpecialOfferHandler.h"

namespace {

constexpr float kDelayBeforeGameModeStarted = 0.1f;
constexpr float kHiddenSelectionGridChangeDelay = 0.5f;

using TransitionPtr = std::shared_ptr<TriggerTransition>;

// Tolerates a null transition and a null mode, so a predicate can pass in an unset slot of the
// updated transitions and simply gets false.
bool hasProperty(const TransitionPtr& transition, GameModeProperty::Type type) {
    return transition != nullptr && transition->gameMode != nullptr && transition->gameMode->hasProperty(type);
}

// The starting transition, or the resuming one when nothing starts.
const TransitionPtr& startingOrResuming(const UpdatedTransitions& updated) {
    // The result is null when the last change neither started nor resumed a mode. Callers compare
    // it with nullptr to learn whether the active mode changed at all.
    return updated.getStartingTransition() != nullptr ? updated.getStartingTransition()
                                                      : updated.getResumingTransition();
}

// Pending transitions wait for a change still to come, while the updated transitions describe the
// change already made. Commands queued before the change ask this one.
bool isPending(const GameModeManager& modes) {
    return !modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().empty();
}

// The emptiness test has to come first, so that the next transition is only asked for when there
// is one.
bool isNextPendingOfType(const GameModeManager& modes, TransitionType type) {
    return isPending(modes) && modes.getPendingTriggerTransitionContainer().getNextTriggerTransition().transitionType == type;
}

// The type of the active transition is not enough, because a mode stays active over many spins.
// The starting transition limits the answer to the change that has just opened the mode, so a
// resumed or continuing mode does not show its popup again.
bool isStartingWithActiveType(const GameModeManager& modes, TransitionType type) {
    return modes.getActiveTransition().transitionType == type && modes.getUpdatedTransitions().getStartingTransition() != nullptr;
}

}  // namespace

// --- Picking up and announcing the transitions ---------------------------------------------------------

void GameScene::addNewTriggerTransitionsCommandToCommandQueue() {
    // The transitions are read from the spinner when the command runs, not when this method queues
    // it.
    pushFunctionCommand(
        [this] {
            // Insertion keeps the priority order; a second transition of one priority is not kept.
            PrioritizedTransitionSet& pending =
                m_gameModeManager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
            for (const TriggerTransition& transition : m_spinner.getTriggerTransitions()) {
                pending.insert(transition);
            }
        },
        "addNewTriggerTransitionsCommand");
}

void GameScene::addLevelTriggerAnimationStarterCommandQueue() {
    auto command = m_commandFactory.createLevelTriggerAnimationStarterCommand();
    // Whether anything is pending is only known when the command's turn comes, so the test is a
    // predicate and not an if around the push.
    command->setProcessCondition([this] { return isPending(m_gameModeManager); });
    m_commandQueue.push(command);
}

void GameScene::addTriggeredTileAnimationCommandToCommanndQueue() {
    m_commandQueue.push(m_commandFactory.createTriggeredTileAnimationsCommand(m_triggeredTileAnimationSequenceManager));
}

void GameScene::addGenericTransitionPopupCommandToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createGenericTransitionPopupCommand(newBonusGamePlacer()));
}

void GameScene::addPickAGameModeCommandToCommandQueue() {
    // The options are looked up while queueing, so they are those of the level that is current
    // now, not when the command runs.
    m_commandQueue.push(
        m_commandFactory.createPickAGameModeCommand(getCurrentLevelAssetsData().triggerTileIdToGameModeOptions));
}

// Runs before the change is made, so the chosen mode is still pending: delay, popup and grid all
// follow the next pending transition and not the active one. The direct variant, which runs after
// the change, asks the active transition instead and creates its popup with true.
void GameScene::addFreeSpinPopupCommandToCommandQueueForHiddenSelection() {
    const CommandConditionPredicate nextIsHiddenSelection = [this] {
        return isNextPendingOfType(m_gameModeManager, TransitionType::HiddenSelectionPopup);
    };
    addDelayBeforeWinAnimationsToCommandQueueForFreeSpinAndBonusGame(nextIsHiddenSelection);

    auto popup = m_commandFactory.createFreeSpinPopupCommand(false);
    popup->setProcessCondition(nextIsHiddenSelection);
    // The callback takes the mode from the next pending transition without testing for one, so it
    // must run only while a transition is pending and before the change command takes it.
    auto gridChange = m_commandFactory.createGridUpdateWithHiddenSelectionCommand(
        m_gridProvider, kHiddenSelectionGridChangeDelay, this, [this] {
            // The three steps depend on their order: the new grid must exist before the switch can
            // show it, and the previous one can be removed only when it is no longer on view. The
            // other transitions spread the same steps over separate commands.
            updateGridWithStopGridActions(
                m_gameModeManager.getPendingTriggerTransitionContainer().getNextTriggerTransition().gameMode);
            m_gridChangeManager.hidePreviousAndShowCurrentGrid();
            m_gridChangeManager.removePreviousGrid();
        });
    // Both run side by side, so the grid is exchanged while the popup is up instead of after it
    // has closed.
    auto parallel = m_commandFactory.createParallelCommandForTwoCommands(popup, gridChange);
    parallel->setName("parallelFreeSpinPopupAndGridChangeCommands");
    m_commandQueue.push(parallel);
}

void GameScene::addHiddenSelectionPopupCommandToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createHiddenSelectionPopupCommand());
}

// --- The change ---------------------------------------------------------------------------------------

void GameScene::addGameModeChangeCommandToCommandQueue(bool isMeterActivation) {
    // This command divides the queue: what stands before it reads the pending transitions, what
    // stands after it reads the updated ones that processNextTriggerTransition leaves behind. The
    // flag is captured by value because the lambda runs long after this method has returned.
    pushFunctionCommand(
        [this, isMeterActivation] {
            // A meter activation played no spin, so it uses up no free spin.
            m_gameModeManager.processNextTriggerTransition(isMeterActivation);
            setCrashlyticsGameModeKey();
            const UpdatedTransitions& updated = m_gameModeManager.getUpdatedTransitions();
            // True for a started or resumed mode, false when the same mode goes on. The next
            // startSpin hands it to the grid layer together with the sticky tiles.
            m_isActiveGameModeChanged = startingOrResuming(updated) != nullptr;
            broadcastFreeSpinCountAfterSpin(updated);
            updateFixedBetValue(updated);
        },
        "changeGameModeCommand");
}

void GameScene::addGameModeChangeByMeterActivationButton() { addGameModeChangeCommandToCommandQueue(true); }

// Everything that announces a mode is queued ahead of the change, since these steps look at
// transitions that are still pending. It passes false because this path follows a played spin or
// bonus game, not a press of the meter button.
void GameScene::addAnnouncedGameModeChangeToCommandQueue() {
    addPickAGameModeCommandToCommandQueue();
    addFreeSpinPopupCommandToCommandQueueForHiddenSelection();
    addHiddenSelectionPopupCommandToCommandQueue();
    addGenericTransitionPopupCommandToCommandQueue();
    addGameModeChangeCommandToCommandQueue(false);
}

// Asks the ended transition because the active one already belongs to the next mode when this
// runs. A paused mode has not ended: free spins interrupted by a bonus game show no total yet.
bool GameScene::gameModeEndedPopupPredicate() {
    return hasProperty(m_gameModeManager.getUpdatedTransitions().getEndedTransition(),
                       GameModeProperty::Type::FreeSpinCount);
}

// False for a mode that merely resumes, unlike a test with startingOrResuming.
bool GameScene::gameModeStartingPredicate() const {
    return m_gameModeManager.getUpdatedTransitions().getStartingTransition() != nullptr;
}

// --- Closing a game mode ------------------------------------------------------------------------------

void GameScene::addGameModeEndSequenceToCommandQueue() {
    // Shared by the popup and the bet check below, so both run for the same event, the end of a
    // free-spin mode.
    const CommandConditionPredicate ended = [this] { return gameModeEndedPopupPredicate(); };
    // The false selects the popup for a closing mode; the opening sequence creates the same popup
    // with true for the total of a bonus game.
    auto popup = m_commandFactory.createGameModeEndedPopupCommand(false, m_hudLayer);
    popup->setProcessCondition(ended);
    m_commandQueue.push(popup);
    addTransitionOutParallelCommandSequenceToCommandQueue();
    // By now the change command has run updateFixedBetValue, which clears a fixed bet if the
    // resumed mode has none. Only then can a max bet that is still selected be applied again.
    pushFunctionCommand([this] { checkForMaxBet(); }, "checkForMaxBetCommand", ended);
}

// Works in three steps: stop what moves on the old grid, play the animation with the panel and
// grid changes beside it, then drop the old grid. The old grid has to outlive the parallel step,
// because the animation begins while it is still on view.
void GameScene::addTransitionOutParallelCommandSequenceToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createFunctionCommandWithTransitionOutPredicate(
        m_gridProvider, [this] { m_gridChangeManager.stopGridActions(); }));

    auto parallel = m_commandFactory.createParallelCommandForTwoCommands(
        m_commandFactory.createTransitionOutAnimationCommand(m_gridProvider),
        m_commandFactory.createReelBgAndFreeSpinPanelCommandForDefaultGameMode(m_hudLayer, m_gridProvider));
    // Halfway through the animation, under its cover.
    m_commandFactory.addParallelCommand(
        parallel, m_commandFactory.createGridUpdateWithTransitionOutCommand(m_gridProvider, this, [this] {
            // The variant that leaves the grid actions alone is enough here, because the first
            // command of the sequence has already stopped them. The active mode is the one being
            // returned to, as the change has been made.
            updateGridWithoutStopGridActions(m_gameModeManager.getActiveTransitionGameMode());
        }));
    parallel->setName("parallelCommandForTransitionOutSequence");
    m_commandQueue.push(parallel);

    // Queued behind the parallel command, so the previous grid goes only after the animation and
    // the exchange are both through.
    m_commandQueue.push(m_commandFactory.createFunctionCommandWithTransitionOutPredicate(
        m_gridProvider, [this] { m_gridChangeManager.removePreviousGrid(); }));
}

// --- Opening a game mode ------------------------------------------------------------------------------

void GameScene::addGameModeStartedSequenceToCommandQueue() {
    // These conditions are lambdas and not plain values because the sequence is queued before the
    // mode change has run. A value computed here would describe the change before it.
    const CommandConditionPredicate startingOrResumingMode = [this] {
        return startingOrResuming(m_gameModeManager.getUpdatedTransitions()) != nullptr;
    };
    // Looks at the starting transition alone, so free spins that resume after a bonus game do not
    // get the offer's multiplier animation a second time.
    const CommandConditionPredicate freeSpinStarting = [this] {
        return hasProperty(m_gameModeManager.getUpdatedTransitions().getStartingTransition(),
                           GameModeProperty::Type::FreeSpinCount);
    };
    // A bonus game is also played when its mode resumes, so this one accepts both cases. When
    // neither is set, hasProperty receives null and answers false.
    const CommandConditionPredicate bonusStartingOrResuming = [this] {
        return hasProperty(startingOrResuming(m_gameModeManager.getUpdatedTransitions()),
                           GameModeProperty::Type::BonusGameName);
    };

    auto delay = m_commandFactory.createActionCommand(this, engine::Delay::create(kDelayBeforeGameModeStarted),
                                                      "delayBeforeGameModeStarted");
    // After a spin that changes no mode the delay is skipped, so ordinary spins are not slowed
    // down.
    delay->setProcessCondition(startingOrResumingMode);
    m_commandQueue.push(delay);
    addBonusGamePopupCommandToCommandQueue();
    addFreeSpinPopupParallelCommandToCommandQueueForDirectFreeSpin();
    addRiggedSpecialOfferCommandToCommandQueue();
    // The next three commands depend on their order: fetch the multiplier, apply it to the count,
    // then tell the HUD. With 10 free spins and a multiplier of 2, the HUD would be sent 10
    // instead of 20 if the count went out first.
    addFreeSpinMultiplierUpdaterCommandToCommandQueue();
    addFreeSpinMultiplierApplierCommandToCommandQueue();
    addFreeSpinCountUpdaterCommandToCommandQueue();
    addMeterUIHideCommandQueue();
    addTransitionInParallelCommandSequenceToCommandQueue();
    addLevelBackgroundLoopingAnimationCommandWithPredicate();

    auto offerMultiplier = m_commandFactory.createSpecialOfferFreeSpinMultiplierCommand(m_specialOfferBadgeManager);
    offerMultiplier->setProcessCondition(freeSpinStarting);
    m_commandQueue.push(offerMultiplier);
    addMeterUIShowCommandQueue();

    // The game, its total, the HUD update and the final check share one condition, so for any
    // other mode all four are passed over.
    auto bonusGame = m_commandFactory.createBonusGameCommand(newBonusGamePlacer());
    bonusGame->setProcessCondition(bonusStartingOrResuming);
    m_commandQueue.push(bonusGame);
    auto bonusTotal = m_commandFactory.createGameModeEndedPopupCommand(true, m_hudLayer);
    bonusTotal->setProcessCondition(bonusStartingOrResuming);
    m_commandQueue.push(bonusTotal);
    addHudUpdateCommandToCommandQueue(bonusStartingOrResuming);
    // Has to stay the last command of the sequence: it clears the queue, so a step pushed behind
    // it would be lost whenever a bonus game was played.
    pushFunctionCommand([this] { checkIfTriggerStackIsNotEmpty(); }, "checkIfTriggerStackIsNotEmpty",
                        bonusStartingOrResuming);
}

void GameScene::addTransitionInParallelCommandSequenceToCommandQueue() {
    // The new grid is built hidden now and shown under the animation's cover.
    m_commandQueue.push(m_commandFactory.createFunctionCommandWithTransitionInPredicate(m_gridProvider, [this] {
        // The change has already run, so the active mode is the new one. Building it before the
        // animation leaves only the switch for the moment when the picture is covered.
        updateGridWithStopGridActions(m_gameModeManager.getActiveTransitionGameMode());
    }));

    // Panel and reel background change beside the animation, and the grid switch joins them below,
    // so the parts of the new mode appear together and not one after another.
    auto parallel = m_commandFactory.createParallelCommandForTwoCommands(
        m_commandFactory.createTransitionInAnimationCommand(m_gridProvider),
        m_commandFactory.createReelBgAndFreeSpinPanelCommandForFreeSpinGameMode(m_hudLayer, m_gridProvider));
    m_commandFactory.addParallelCommand(
        parallel, m_commandFactory.createGridUpdateWithTransitionInCommand(
                      m_gridProvider, this, [this] { m_gridChangeManager.hidePreviousAndShowCurrentGrid(); }));
    parallel->setName("parallelCommandForTransitionInSequence");
    m_commandQueue.push(parallel);

    // Waits for the whole parallel step, since the previous grid is still on view until the switch
    // inside it has happened.
    m_commandQueue.push(m_commandFactory.createFunctionCommandWithTransitionInPredicate(
        m_gridProvider, [this] { m_gridChangeManager.removePreviousGrid(); }));
}

void GameScene::addLevelBackgroundLoopingAnimationCommandWithPredicate() {
    m_commandQueue.push(m_commandFactory.createLevelBackgroundLoopingAnimationCommandWithPredicate(m_gridProvider));
}

// Serves free spins that were entered without a hidden selection. Their mode is already active
// when the popup opens, so the condition and the grid both come from the active transition.
void GameScene::addFreeSpinPopupParallelCommandToCommandQueueForDirectFreeSpin() {
    const CommandConditionPredicate directFreeSpinStarting = [this] {
        return isStartingWithActiveType(m_gameModeManager, TransitionType::DirectFreeSpinPopup);
    };
    addDelayBeforeWinAnimationsToCommandQueueForFreeSpinAndBonusGame(directFreeSpinStarting);

    // The grid is built hidden now and shown a second after the popup opens.
    m_commandQueue.push(m_commandFactory.createFunctionCommandWithDirectFreespinPredicate(m_gridProvider, [this] {
        updateGridWithStopGridActions(m_gameModeManager.getActiveTransitionGameMode());
    }));
    auto gridSwitch = m_commandFactory.createGridUpdateWithDirectFreeSpinPopupCommand(
        m_gridProvider, this, [this] { m_gridChangeManager.hidePreviousAndShowCurrentGrid(); });
    auto popup = m_commandFactory.createFreeSpinPopupCommand(true);
    popup->setProcessCondition(directFreeSpinStarting);
    m_commandQueue.push(m_commandFactory.createParallelCommandForTwoCommands(gridSwitch, popup));
    m_commandQueue.push(m_commandFactory.createFunctionCommandWithDirectFreespinPredicate(
        m_gridProvider, [this] { m_gridChangeManager.removePreviousGrid(); }));
}

// The bonus counterpart of the direct free-spin popup. It exchanges no grid itself; that is left
// to the transition-in steps later in the opening sequence.
void GameScene::addBonusGamePopupCommandToCommandQueue() {
    const CommandConditionPredicate directBonusStarting = [this] {
        return isStartingWithActiveType(m_gameModeManager, TransitionType::DirectBonusPopup);
    };
    addDelayBeforeWinAnimationsToCommandQueueForFreeSpinAndBonusGame(directBonusStarting);
    auto popup = m_commandFactory.createBonusGamePopupCommand();
    popup->setProcessCondition(directBonusStarting);
    m_commandQueue.push(popup);
}

// --- Free-spin counters -------------------------------------------------------------------------------

void GameScene::addFreeSpinMultiplierUpdaterCommandToCommandQueue() {
    // Runs in each opening sequence, even if no mode starts. That is harmless to the count, as
    // this step only stores the factor and the applier decides whether it is used.
    pushFunctionCommand(
        [this] { m_gameModeManager.setFreeSpinCountMultiplier(SpecialOfferHandler::getFreeSpinMultiplier()); },
        "updateFreeSpinMultiplierCommand");
}

void GameScene::addFreeSpinMultiplierApplierCommandToCommandQueue() {
    pushFunctionCommand(
        [this] {
            // Only a mode that starts now: a resumed one was multiplied when it started.
            if (m_gameModeManager.getUpdatedTransitions().getStartingTransition() != nullptr &&
                m_gameModeManager.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::FreeSpinCount)) {
                // Say 20 free spins are interrupted by a bonus game with 6 left: on return there
                // is no starting transition, so the count stays 6 and is not raised to 12.
                m_gameModeManager.applyFreeSpinCountMultiplier();
            }
        },
        "FreeSpinMultiplierApplierCommand");
}

void GameScene::addFreeSpinCountUpdaterCommandToCommandQueue() {
    pushFunctionCommand(
        [this] {
            // Without a started or resumed mode the change command has already sent the current
            // count through broadcastFreeSpinCountAfterSpin. After a change it sent the count of
            // the mode that was left, so the new one follows here.
            if (startingOrResuming(m_gameModeManager.getUpdatedTransitions()) == nullptr) {
                return;
            }
            int count = m_gameModeManager.getCurrentFreeSpinCount();
            // Valid during the dispatch only.
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(HudLayer::kUpdateFreeSpinCountEvent,
                                                                                       &count);
        },
        "updateFreeSpinCountCommand");
}

// --- After a bonus game, and another level -------------------------------------------------------------

void GameScene::checkIfTriggerStackIsNotEmpty() {
    // What the after-spin cycle queued behind the bonus game is dropped; the game mode manager is
    // asked again, so the bonus mode ends and the mode below resumes.
    m_commandQueue.clear();
    // Repeats the order of a normal change: announce and change, close the old mode, open the new
    // one. The opening part ends with this same check, so a bonus game that leads to another bonus
    // game is worked off in turn until none is left.
    addAnnouncedGameModeChangeToCommandQueue();
    addGameModeEndSequenceToCommandQueue();
    addGameModeStartedSequenceToCommandQueue();
    addMeterButtonUpdateCommandToCommandQueue();
    addRemoveTouchBlockerCommandToCommandQueue();
    addRespinSequenceToCommandQueue();
    // The dropped scene change is queued again, so a level chosen at level-up still opens.
    addSceneChangeCommandToCommandQueue();
    // The queue was emptied above, so it is started anew, and only once all the refilled steps are
    // in place.
    m_commandQueue.start();
}

void GameScene::addSceneChangeCommandToCommandQueue() {
    pushFunctionCommand(
        [this] {
            // Copied into a local variable because the event carries a pointer to a plain int.
            int levelIndex = m_sceneReplacementData.getLevelIndex();
            // An index of -1 means that no scene change was asked for, so the command can be
            // queued after each cycle without effect.
            if (levelIndex == -1) {
                return;
            }
            GAME_ASSERT(levelIndex >= 0, "Level index should be greater or equal to 0");
            // Valid during the dispatch only.
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::OPEN_INGAME_SCENE,
                                                                                       &levelIndex);
            // Set back to -1 so that a later run of this command, which is queued again and again,
            // does not open the same level twice.
            m_sceneReplacementData = SceneReplacementData(-1);
        },
        "sceneChangeCommand");
}

// Makes a new placer on each call, so the transition popup and the bonus game command do not share
// one.
std::shared_ptr<IBonusGamePlacer> GameScene::newBonusGamePlacer() {
    return std::make_shared<BonusGamePlacer>(m_bannerAdManager, m_bonusWheelManager, m_hudLayer, m_notificationsLayer,
                                             m_jackpotIcon, m_gridProvider);
}
