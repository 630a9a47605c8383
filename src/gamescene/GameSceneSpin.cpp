/*
 * Carries a spin from the touch of the button to the commands that follow its end. The touch stops
 * turning reels, starts a spin or cancels the running queue, and tryToSpin checks whether the bet
 * can be paid. startSpin charges the bet, computes the outcome, pays its win and saves the player
 * before the first reel moves, so what follows on screen only shows a settled result. When the
 * reels stop, spinEnded fills the empty command queue with the spin cycle and the after-spin
 * steps. Two further methods bring the free-spin count and fixed bet in line after a mode change.
 */
#include <cstdint>

#include "commands/CommandFactory.h"
#include "commands/FunctionCommand.h"
#include "commands/spincycle/SpinCycleRunnerCommand.h"
#include "commonui/SoundsHandler.h"
#include "core/ConfigurationKeys.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/KeyValueStore.h"
#include "gamescene/GameScene.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "gamescene/WinlineLayer.h"
#include "hud/HudLayer.h"
#include "hud/meters/MeterUIManager.h"
#include "hud/taptile/TapTileManager.h"
#include "level/bundles/BundleManager.h"
#include "level/data/LevelData.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/parser/LevelManager.h"
#include "level/properties/FixedBetProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/properties/MultiplierProperty.h"
#include "level/progress/PlayerActionsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/modes/RespinManager.h"
#include "level/modes/UpdatedTransitions.h"
#include "level/properties/XpMultiplierProperty.h"
#include "levelassets/LevelRandomAnimationManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "spin/SpinInputData.h"
#include "spin/Spinner.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"
#include "spin/rigging/Rigger.h"
#include "spin/rigging/RiggingManager.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/wins/WinManager.h"
#include "store/SpecialOfferHandler.h"

namespace {

void post(const char* eventName, void* userData = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, userData);
}

// The mode is dereferenced without a test, so callers must pass one that is not null.
const GameModePropertyContainer& propertiesOf(const std::shared_ptr<GameMode>& gameMode) {
    return gameMode->getProperties();
}

// The starting transition, or the resuming one when nothing starts.
const std::shared_ptr<TriggerTransition>& startingOrResuming(const UpdatedTransitions& updated) {
    return updated.getStartingTransition() != nullptr ? updated.getStartingTransition()
                                                      : updated.getResumingTransition();
}

// The ended transition, or the paused one when nothing ended; null when neither is set.
const std::shared_ptr<TriggerTransition>& endedOrPaused(const UpdatedTransitions& updated) {
    return updated.getEndedTransition() != nullptr ? updated.getEndedTransition() : updated.getPausedTransition();
}

// A missing property counts as 1, which leaves the product with the special offer's multiplier
// unchanged. Only the two multiplier types may be passed, since any type other than Multiplier is
// read as an XpMultiplierProperty.
int propertyMultiplier(const GameModePropertyContainer& properties, GameModeProperty::Type type) {
    if (!properties.hasProperty(type)) {
        return 1;
    }
    if (type == GameModeProperty::Type::Multiplier) {
        return properties.getProperty<MultiplierProperty>(type)->getValue();
    }
    return properties.getProperty<XpMultiplierProperty>(type)->getValue();
}

}  // namespace

// --- The request ----------------------------------------------------------------------------------

void GameScene::spinButtonTouched() {
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    gridLayer->postLogIfNoSpin();
    const GridStatus status = gridLayer->getGridStatus();
    // The reels are looked at before the queue: while they turn or come to rest, a touch means
    // stopping them faster, whatever the queue holds.
    if (status == GridStatus::Spinning || status == GridStatus::Stopping) {
        AnalyticsHandler::postCrashlyticsCustomLog("GameScene::spinButtonTouched CalledCase: m_gridLayer->fastStopAllReels()");
        gridLayer->fastStopAllReels();
    } else if (m_commandQueue.isEmpty()) {
        // A spin starts only from an empty queue, because updateGraphicsAfterSpin asserts that the
        // queue is empty when the reels have stopped.
        AnalyticsHandler::postCrashlyticsCustomLog("GameScene::spinButtonTouched CalledCase: tryToSpin()");
        tryToSpin();
    } else {
        AnalyticsHandler::postCrashlyticsCustomLog("GameScene::spinButtonTouched CalledCase: m_commandQueue.cancel()");
        // The reels rest but commands are still running, such as the win presentation. This touch
        // only cancels them; it does not start a spin as well.
        m_commandQueue.cancel();
    }
}

void GameScene::tryToSpin() {
    // The app version is part of the key, so the event is posted once for each version. A key that
    // was never stored reads as true, which stands for not yet posted.
    const std::string firstSpinKey = std::string(kFirstRunTimeToSpinEvent) + "_" +
                                     ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (store->getBool(firstSpinKey, true)) {
        post(kFirstRunTimeToSpinEvent);
        store->setBool(firstSpinKey, false);
    }

    const long long bet = m_playerProgressManager.getPlayerCurrentBet();
    const long long credits = m_playerProgressManager.getCurrentCredits();
    // Credits equal to the bet are enough: 100 credits pay a bet of 100 and leave 0. Free spins
    // charge nothing, so they start even with an empty account.
    if (credits >= bet || isInFreeSpinMode()) {
        startSpin();
        return;
    }
    // No spin will follow this touch, so the button is reset before the player is offered a way
    // on.
    post(HudLayer::kResetSpinButtonEvent);
    // With 30 credits, a bet of 50 and a smallest valid bet of 10, a lower bet would do and the
    // popup is shown. With 5 credits no bet can be paid, so the shop opens instead.
    if (m_playerProgressManager.haveCreditsForAnyValidBet()) {
        m_hudLayer->showLowCoinsPopup();
    } else {
        post(EventNames::OPEN_PURCHASE_MINI_SHOP);
    }
    m_hudLayer->enableButtons(true);
}

bool GameScene::isInFreeSpinMode() const {
    // Depends on the kind of the active mode, not on how many free spins are left.
    return propertiesOf(m_gameModeManager.getActiveTransitionGameMode()).hasProperty(GameModeProperty::Type::FreeSpinCount);
}

bool GameScene::shouldRespin() const {
    // A pending mode change goes before a respin, so the respin is held back until no transition
    // is waiting.
    return m_respinManager.isRespinNeeded() &&
           m_gameModeManager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().empty();
}

// --- The start ------------------------------------------------------------------------------------

// A spin is one durable step: its bet, XP (with any level-up and its reward), win and count
// reach the stored file together, so a process killed at any moment restarts at a spin boundary.
void GameScene::startSpin() {
    // Must stay a named object at the top of the method: it gathers the writes until it is
    // destroyed on return. An unnamed temporary would end at once, and the steps below would be
    // stored one by one.
    const engine::KeyValueStore::Batch durableStep;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (m_isForcedFreeSpin) {
        m_isForcedFreeSpin = false;
        store->setBool(kForcedFreeSpinFlagKey, true);
        store->flush();
    }
    hideJackpotUI();

    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    const int levelIndex = m_playerProgressManager.currentLevelIndex;
    m_hudLayer->hide2xWinButton();
    m_isX2OfferTaken = false;
    m_tapTileManager.reset();
    gridLayer->clearAnimationsAndStopSounds();
    m_transformAnimationLayer->removeAllChildren();
    m_meterUIManager.onSpinStart();
    m_playerActionsManager.addToUserSpinCount(levelIndex);
    stopAllActions();
    m_hudLayer->enableButtons(false);
    m_hudLayer->displayDefaultTexts();
    m_hudLayer->setSpinButtonText(false);
    // The grid provider may have no win line layer, in which case there are no lines to hide.
    if (WinlineLayer* winlineLayer = m_gridProvider.getWinlineLayer()) {
        winlineLayer->hideAllWinlines();
    }

    const GameModePropertyContainer& properties = propertiesOf(m_gameModeManager.getActiveTransitionGameMode());
    SpinnerStateContainer& states = m_spinner.getSpinnerStateContainer();
    // Must be set before the outcome is computed further down, or the win would be reckoned with
    // the factors of the previous spin. A mode multiplier of 3 and an offer multiplier of 2 give
    // 6.
    states.getWinManager().setWinMultiplier(propertyMultiplier(properties, GameModeProperty::Type::Multiplier) *
                                            SpecialOfferHandler::getWinMultiplier());
    // Set ahead of addXpForSpin for the same reason, so that this spin's XP is counted with the
    // active mode's factor.
    m_experienceManager->setXPMultiplier(propertyMultiplier(properties, GameModeProperty::Type::XpMultiplier) *
                                         SpecialOfferHandler::getXpMultiplier());
    // Taken before the XP is added, because that may raise the star level and the old value could
    // not be read afterwards.
    m_starLevelAtSpinStart = m_playerProgressManager.getCurrentStars();

    const long long bet = m_playerProgressManager.getPlayerCurrentBet();
    m_playerActionsManager.addToBetAmount(bet, levelIndex);
    m_gameOutcomeStorage.spinIsStarting(bet);
    const bool freeSpin = isInFreeSpinMode();
    m_analyticsCollector.onSpinStarted(bet, freeSpin, m_hudLayer->isAutoSpinActivated());
    // The bet leaves the account before the win comes in: 500 credits with a bet of 100 and a win
    // of 250 go to 400 and then to 650. A free spin changes the credits by 0 but takes the same
    // path.
    m_playerProgressManager.changeCreditsBy(freeSpin ? 0 : -bet, false, false, true);
    // XP is based on the bet in free spins too, although nothing was charged for it.
    m_playerProgressManager.addXpForSpin(bet);
    m_hudLayer->updateXp(m_playerProgressManager.getCurrentStars(), m_playerProgressManager.getCurrentXp());
    gridLayer->updateCurrentXpPerRuby(static_cast<int64_t>(m_experienceManager->getXpPerRubyToAdd(bet)));
    // Uses the flag left by the last mode change, so this call can tell the first spin in a new
    // mode from the later ones.
    gridLayer->addStickyTileViews(m_isActiveGameModeChanged);

    // The managers are told of the new spin before the reward multiplier and rig type are read
    // from them and handed to the spinner.
    m_riggingManager.startSpin();
    m_playerTypeManager.startSpin();
    m_levelRandomAnimationManager.startSpin();
    const float rewardMultiplier = m_rtpManager.getRewardMultiplier();
    const RigType rigType = m_riggingManager.getRigType();
    // Computes the whole outcome at once. From here on getCurrentSpinWin gives this spin's win,
    // although no reel has moved yet.
    m_spinner.spin(SpinInputData(rigType, rewardMultiplier, bet));
    payWinOfComputedOutcome();
    m_achievementsManager.countSpinAtItsStart(getCurrentSpinWin() > 0, hasBonusGameMode(levelIndex));
    // Counted with its win, not when its reels stop, so that the count is in the same write; the
    // rigging above has still read the count of the spins before this one.
    ++m_playerProgressManager.m_playerData.totalSpins;
    // Comes after the last change to the player's data, so that bet, XP, win and spin count are
    // all in the backup.
    m_playerProgressManager.backupUser();
    states.useNextStoredState();
    AnalyticsHandler::setCrashlyticsCustomKey(kSlotGridCrashKey, m_spinner.getGridTileNames());
    // The option is used up by one spin and is removed only after the spinner has taken its rig
    // type.
    if (m_spinner.getRigger().isRigged()) {
        m_riggingManager.removeRiggedOption();
    }

    // The visible spin begins only here, when the result is settled and handed over for storing.
    gridLayer->startSpin();
    m_soundEngine.stopSpinMusicAfterDelay();
    SoundsHandler::playMusic(m_soundEngine.getReelSpinMusic(), false);
}

// Only a bonus game mode starting in the spin cycle can still make a spin without a win count as won.
bool GameScene::hasBonusGameMode(int levelIndex) const {
    const LevelData& level = m_bundleManager.getLevelManager().getLevelData(levelIndex);
    for (const auto& [name, properties] : level.gameModeNameToGameModeProperties) {
        if (properties.hasProperty(GameModeProperty::Type::BonusGameName)) {
            return true;
        }
    }
    return false;
}

// The computed outcome is final before the reels move: its win goes into the stored credits now,
// silently (the win sequence shows it), so leaving the level mid-spin keeps it. The level's win
// total is counted here too, so that it rides in the spin's one write instead of a second after
// the reels stop.
void GameScene::payWinOfComputedOutcome() {
    const long long win = m_spinner.getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits();
    // Also set for a win of 0, before the early return, so that the amount of an earlier spin does
    // not linger.
    m_paidSpinWin = win;
    if (win == 0) {
        return;
    }
    m_playerProgressManager.changeCreditsBy(win, false, false, false);
    m_playerActionsManager.addToWinAmount(win, m_playerProgressManager.currentLevelIndex);
}

// --- The end ---------------------------------------------------------------------------------------

void GameScene::spinEnded() {
    m_soundEngine.stopSpinMusicAfterDelay();
    updateGraphicsAfterSpin();
    m_hudLayer->setSpinButtonText(true);
    m_analyticsCollector.onSpinEnded(getCurrentSpinWin());
}

void GameScene::updateGraphicsAfterSpin() {
    GAME_ASSERT(m_commandQueue.isEmpty(), kEmptyQueueMessage);
    m_commandQueue.push(m_commandFactory.createSpinCycleRunnerCommand(
        m_winAnimationBuilder, m_spinCycleCommandQueueBuilder, m_popAndDropManager, m_hudLayer));
    // Queued as one command that adds the rest later, so the after-spin steps are put together
    // when the cycle has finished and can decide by its result.
    pushFunctionCommand([this] { addAfterSpinCycleCommandsToCommandQueue(); }, "");
    m_commandQueue.start();
}

long long GameScene::getCurrentSpinWin() const {
    return m_spinner.getSpinnerStateContainer().getWinManager().getCurrentSpinWinCredits();
}

// --- After a game-mode change --------------------------------------------------------------------------

void GameScene::broadcastFreeSpinCountAfterSpin(const UpdatedTransitions& updatedTransitions) {
    // After a change this sends the count of the mode that was left, so the display does not run
    // ahead of the popups. Going from a mode without free spins into one with 10 sends 0 here, and
    // the 10 follows in the opening sequence. Free spins paused with 7 left send 7.
    int count = 0;
    if (startingOrResuming(updatedTransitions) != nullptr) {
        // Without an ended or paused transition there was no mode before: it counted no free spins.
        const std::shared_ptr<TriggerTransition>& last = endedOrPaused(updatedTransitions);
        if (last != nullptr && propertiesOf(last->gameMode).hasProperty(GameModeProperty::Type::FreeSpinCount)) {
            count = propertiesOf(last->gameMode)
                        .getProperty<FreeSpinCountProperty>(GameModeProperty::Type::FreeSpinCount)
                        ->getValue();
        }
    } else {
        // The same mode goes on, so its own count, already brought up to date by the change
        // command, is the right one.
        count = m_gameModeManager.getCurrentFreeSpinCount();
    }
    GAME_ASSERT(count >= 0, "freeSpinCount must be positive");
    // Valid during the dispatch only.
    post(HudLayer::kUpdateFreeSpinCountEvent, &count);
}

void GameScene::updateFixedBetValue(const UpdatedTransitions& updatedTransitions) {
    const std::shared_ptr<TriggerTransition>& next = startingOrResuming(updatedTransitions);
    // When no mode starts or resumes, the bet stays as it is, fixed or free.
    if (next == nullptr) {
        return;
    }
    const GameModePropertyContainer& properties = propertiesOf(next->gameMode);
    if (!properties.hasProperty(GameModeProperty::Type::FixedBet)) {
        // The next mode has no fixed bet, so one left over from the mode before must not hold the
        // player's bet any longer.
        m_playerProgressManager.clearFixedBet();
        m_hudLayer->updateBetValueText();
        return;
    }
    // A missing previous transition is no previous mode, so its name differs.
    const std::shared_ptr<TriggerTransition>& last = endedOrPaused(updatedTransitions);
    // When a mode follows another of the same name, the fixed bet set on entering it is still in
    // force, so nothing is set or redrawn.
    if (last != nullptr && last->gameMode->getName() == next->gameMode->getName()) {
        return;
    }
    m_playerProgressManager.setFixedBet(
        properties.getProperty<FixedBetProperty>(GameModeProperty::Type::FixedBet)->getValue());
    m_hudLayer->updateBetValueText();
}

void GameScene::checkForMaxBet() {
    // If the player had the max bet selected, the bet is worked out again, since the highest valid
    // bet may have changed while the mode was running.
    if (m_hudLayer->isMaxBetBtnSelected()) {
        m_hudLayer->updateBet();
    }
}

void GameScene::pushFunctionCommand(const std::function<void()>& function, const std::string& name,
                                    const CommandConditionPredicate& condition) {
    auto command = m_commandFactory.createFunctionCommand(function, name);
    // An empty std::function converts to false, so a command pushed without a condition keeps the
    // behaviour it was created with.
    if (condition) {
        command->setProcessCondition(condition);
    }
    m_commandQueue.push(command);
}
