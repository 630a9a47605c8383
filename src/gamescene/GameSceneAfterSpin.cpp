/*
 * Queues everything that follows a spin, from meters and rubies through wins, level-up and
 * promotions to the choice between respinning and handing the HUD back. The work happens in two
 * phases. Plain checks in the add methods run while the queue is being built, whereas function
 * bodies and process conditions run later and see the state that earlier commands left behind.
 * Moving a check from one phase to the other therefore changes what it sees. The after-spin method
 * only fills the queue and does not start it itself.
 */
#include <vector>

#include "commands/ActionCommand.h"
#include "commands/CommandFactory.h"
#include "commands/DelayBeforeWinAnimationsCommand.h"
#include "commands/FunctionCommand.h"
#include "commands/features/FivePlusOfKindCommand.h"
#include "commands/features/UpdatePlayerBetAfterLevelUpCommand.h"
#include "commands/celebrations/BigWinCommand.h"
#include "commands/celebrations/JackpotWinCommand.h"
#include "commands/celebrations/LevelUpCommand.h"
#include "commands/promotions/PlacementSequenceCommand.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "gamescene/GameScene.h"
#include "gamescene/GridLayer.h"
#include "gamescene/RubySpinItem.h"
#include "hud/HudLayer.h"
#include "hud/taptile/TapTileManager.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerActionsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/modes/UpdatedTransitions.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/SoundEngine.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/Spinner.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/wins/WinManager.h"

// --- The after-spin order ---------------------------------------------------------------------------

void GameScene::addAfterSpinCycleCommandsToCommandQueue() {
    // The credits and the level's win total were stored with the outcome, in the spin's write.
    addMeterAnimationCommandsToCommandQueue();
    addRubyRelatedCommandsToCommandQueue();
    // Must follow the meter commands, because activation relies on the meters' final state.
    addActivateMeterCommandToCommandQueue();
    // Follows the activation, since a meter without an activate button is activated only when that
    // command runs.
    addNewTriggerTransitionsCommandToCommandQueue();
    addTriggeredTileAnimationCommandToCommanndQueue();
    addWinRelatedCommandsToCommandQueue();
    addLevelTriggerAnimationStarterCommandQueue();
    addLevelUpCommandsToCommandQueue();
    addPlayerTypeChoicePopupCommandToCommandQueue();
    addAnnouncedGameModeChangeToCommandQueue();
    addGameModeEndSequenceToCommandQueue();
    addLowCoinsPromotionCommandToCommandQueue();
    addAchievementsCheckSequenceToCommandQueue();
    addAchievemnetCompletedCommandToCommandQueue();
    addAchievemnetCompletePopupCommandToCommandQueue();
    addGameModeStartedSequenceToCommandQueue();
    addLeaderboardNotificationCheckSequenceToCommandQueue();
    addSpecialOfferCheckSequenceToCommandQueue();
    addTapTileCommandToCommandQueue();
    add2xButtonSequenceToCommandQueue();
    addMeterButtonUpdateCommandToCommandQueue();
    addMeterButtonTouchTimeoutCommandToCommandQueue();
    // Routes are taken from the route manager now, while the queue is built, so one registered
    // during playback is not part of this cycle.
    addProcessRouteCommandsToCommanQueue();
    // Stands behind all the presentation steps because it either spins again or re-enables the HUD
    // buttons.
    addRespinSequenceToCommandQueue();
    // Comes last so a scene change cannot cut off the steps above. The level-up command's callback
    // may have stored a target level by then.
    addSceneChangeCommandToCommandQueue();
}

// --- Rubies ---------------------------------------------------------------------------------------

void GameScene::addRubyRelatedCommandsToCommandQueue() {
    // Without rubies nothing is queued and no XP is added.
    const int rubies = m_gameOutcomeStorage.getCurrentSpinRubiesCount();
    if (rubies == 0) {
        return;
    }
    // XP is added at once, while the queue is built; only its animation waits for a turn. Three
    // rubies at a bet of 200 pass 600. The cast makes the product 64 bits wide, so 5 rubies at
    // 500,000,000 give 2,500,000,000 without overflowing an int.
    m_playerProgressManager.addXpForRubies(static_cast<long long>(rubies) *
                                           m_playerProgressManager.getPlayerCurrentBet());
    pushFunctionCommand([this] { playRubyTileXpCollectAnimations(); }, "showRubyCommand");
}

// Runs as a queued command, so it reads the ruby positions and the grid items at that moment. The
// items must still be in the grid cells where the outcome placed them.
void GameScene::playRubyTileXpCollectAnimations() {
    const std::vector<TilePosition> positions = m_gameOutcomeStorage.getRubyTilePositions();
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    gridLayer->setAnchorPoint(engine::Vec2(0, 0));
    std::vector<RubySpinItem*> rubies;
    for (const TilePosition& position : positions) {
        // The cast yields null when the cell holds another kind of item, meaning outcome and grid
        // disagree.
        auto* ruby = dynamic_cast<RubySpinItem*>(gridLayer->getSpinItem(position.reel, position.row));
        GAME_ASSERT(ruby != nullptr, "Invalid ruby spin item");
        ruby->runScaleAnimation();
        rubies.push_back(ruby);
    }
    // Stars and XP are read after the ruby XP was added during queue building, so the HUD receives
    // the resulting values and not the ones from before.
    m_hudLayer->playRubyTileXpCollectAnimations(rubies, m_playerProgressManager.getCurrentStars(),
                                                m_playerProgressManager.getCurrentXp());
    SoundsHandler::playSfx(SoundEngine::m_defaultRubyTileCollectSfx, false);
}

// --- Win or no win ----------------------------------------------------------------------------------

void GameScene::addWinRelatedCommandsToCommandQueue() {
    // Decided while the queue is built, so exactly one of the two branches is queued for a spin.
    if (getCurrentSpinWin() > 0) {
        addWinSequenceToCommandQueue();
    } else {
        pushFunctionCommand([this] { m_hudLayer->displayDefaultTexts(); }, "noWinCommand");
    }
}

// Queues an optional pause, then the celebrations, then the HUD's win animations. The caller has
// already made sure that the spin won something.
void GameScene::addWinSequenceToCommandQueue() {
    if (shouldAddDelayBeforeWinAnimations()) {
        m_commandQueue.push(m_commandFactory.createDelayBeforeWinAnimationsCommand(this));
    }
    if (!m_gameModeManager.isPopAndDropEnabledForCurrentGameMode()) {
        // A cascading mode's spin cycle has already celebrated it.
        m_commandQueue.push(m_commandFactory.createFivePlusOfKindCommand());
    }
    const WinManager& winManager = m_spinner.getSpinnerStateContainer().getWinManager();
    // A jackpot takes precedence: a spin that is both a jackpot and a big win gets only the
    // jackpot celebration.
    if (winManager.isJackpotWinOccurred()) {
        m_commandQueue.push(m_commandFactory.createJackpotWinCommand(m_playerProgressManager.currentLevelIndex,
                                                                     winManager.getJackpotWonAmount()));
    } else if (isAnyBigWinDataConfigured()) {
        // Queued for a winning spin whenever the level has big-win data, even if no big win
        // occurred. The placement below needs an actual big win.
        m_commandQueue.push(m_commandFactory.createBigWinCommand());
        if (m_gameOutcomeStorage.isAnyOfBigWinsOccurred()) {
            m_commandQueue.push(
                m_commandFactory.createPlacementSequenceCommand("OnBigWin", "placementSequenceCommandOnBigWin"));
        }
    }
    // Outside the branches above, so a small win with no celebration still gets its HUD
    // animations.
    addUpdateWinDataCommandToCommandQueue();
}

void GameScene::addUpdateWinDataCommandToCommandQueue() {
    pushFunctionCommand([this] { m_winAnimationBuilder.runHudLayerWinAnimations(); }, "winUpdateCommand");
}

// One test shared by the win sequence and the free-spin and bonus delay, which keeps the two from
// both queueing a pause.
bool GameScene::shouldAddDelayBeforeWinAnimations() const {
    return isFivePlusOfKindWinOccurred() || m_gameOutcomeStorage.isAnyOfBigWinsOccurred() ||
           m_spinner.getSpinnerStateContainer().getWinManager().isJackpotWinOccurred();
}

// One positive value is enough: regular 0 and high-RTP 20 counts as configured, while 0 and 0 does
// not.
bool GameScene::isAnyBigWinDataConfigured() const {
    const BigWinDataPerRtp& bigWins = getCurrentLevelAssetsData().bigWinDataPerRtp;
    return bigWins.getRegularBigWinData().bigWin > 0 || bigWins.getHighRtpBigWinData().bigWin > 0;
}

bool GameScene::isFivePlusOfKindWinOccurred() const { return m_gameOutcomeStorage.getFivePlusOfKind().isOccurred(); }

// --- Level-up -------------------------------------------------------------------------------------

void GameScene::addLevelUpCommandsToCommandQueue() {
    // A reward of zero bonus credits is the sign that there was no level-up.
    if (m_playerProgressManager.getLevelUpReward().bonusCredits == 0) {
        return;
    }
    // The star level from the start of the spin is passed along because progress may have moved on
    // since. The second callback only records the level to switch to; the scene change is a
    // separate command at the end of the cycle.
    m_commandQueue.push(m_commandFactory.createLevelUpCommand(
        m_starLevelAtSpinStart, [this] { m_hudLayer->onCreditsUpdated(true); },
        [this](int levelIndex) { m_sceneReplacementData = SceneReplacementData(levelIndex); }));
    m_commandQueue.push(m_commandFactory.createUpdatePlayerBetAfterLevelUpCommand(m_hudLayer));
    m_commandQueue.push(
        m_commandFactory.createPlacementSequenceCommand("OnLevelUp", "placementSequenceCommandOnLevelUp"));
}

// --- Helpers of the feature sequences ------------------------------------------------------------------

void GameScene::addHudUpdateCommandToCommandQueue(const CommandConditionPredicate& condition) {
    // An empty predicate is rejected here. The condition must also hold only while a transition is
    // starting or resuming, because the body dereferences one of them.
    GAME_ASSERT(static_cast<bool>(condition), "Invalid condition predicate");
    pushFunctionCommand(
        [this] {
            const UpdatedTransitions& updated = m_gameModeManager.getUpdatedTransitions();
            // A starting transition takes precedence over a resuming one.
            const std::shared_ptr<TriggerTransition>& transition = updated.getStartingTransition() != nullptr
                                                                       ? updated.getStartingTransition()
                                                                       : updated.getResumingTransition();
            const long long multiplier = m_spinner.getSpinnerStateContainer().getWinManager().getWinMultiplier();
            // The total is the mode's stored credits plus the multiplied spin win: 500 stored,
            // multiplier 3 and a win of 200 show 1100.
            m_hudLayer->displayTotalWinAmount(m_gameOutcomeStorage.getGameModeCredits(transition->gameMode->getName()) +
                                              multiplier * getCurrentSpinWin());
        },
        "updateHudCommand", condition);
}

// Pairs with the remove command below. A sequence that queues this one must queue the other too,
// or tap tiles stay blocked.
void GameScene::addTouchBlockerCommandToCommandQueue() {
    pushFunctionCommand([this] { m_tapTileManager.addTouchBlocker(); }, "addTouchBlockerCommand");
}

void GameScene::addRemoveTouchBlockerCommandToCommandQueue() {
    pushFunctionCommand([this] { m_tapTileManager.removeTouchBlocker(); }, "removeTouchBlockerCommand");
}

void GameScene::addDelayBeforeWinAnimationsToCommandQueueForFreeSpinAndBonusGame(
    const CommandConditionPredicate& condition) {
    if (shouldAddDelayBeforeWinAnimations()) {
        return;  // the win sequence waits already
    }
    GAME_ASSERT(static_cast<bool>(condition), "Invalid condition predicate");
    auto command = m_commandFactory.createDelayBeforeWinAnimationsCommand(this);
    // The condition is evaluated at the command's turn, unlike the check above, which is settled
    // during building.
    command->setProcessCondition(condition);
    m_commandQueue.push(command);
}

// --- Respin -----------------------------------------------------------------------------------------

void GameScene::addRespinSequenceToCommandQueue() {
    // These predicates are opposites, and each command asks again at its own turn, because earlier
    // commands can change the answer after the queue was built.
    const CommandConditionPredicate respinNow = [this] { return shouldRespin(); };
    const CommandConditionPredicate noRespinNow = [this] { return !shouldRespin(); };
    const CommandConditionPredicate pendingExists = [this] {
        return !m_gameModeManager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().empty();
    };

    auto delay = m_commandFactory.createActionCommand(this, engine::Delay::create(kDelayBeforeRespin),
                                                      "delayBeforeRespinCommand");
    delay->setProcessCondition(respinNow);
    m_commandQueue.push(delay);
    pushFunctionCommand(
        [this] {
            AnalyticsHandler::postCrashlyticsCustomLog("GameScene::addRespinSequenceToCommandQueue::tryToSpin()");
            tryToSpin();
        },
        "respinCommand", respinNow);
    pushFunctionCommand([this] { m_hudLayer->enableButtons(true); }, "enableHudButtonsCommand", noRespinNow);
    // Works through pending transitions one pass at a time: each pass queues this sequence again,
    // and the chain ends when the pending container is empty.
    pushFunctionCommand(
        [this] {
            // The next pending transition's sequence, which ends with this decision again.
            handlePendingTransition();
            // The running command is in front, so the queue goes on with these once it completes.
            m_commandQueue.start();
        },
        "", pendingExists);
}
