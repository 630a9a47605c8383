/*
 * Lets a bonus game settle which game mode the next pending transition enters. Starting the
 * command checks that transition and opens the bonus game configured for the current level under
 * the transition's key. The command then stays open until the game reports its output, which pays
 * the prizes, stores the coin win and puts a changed copy of the transition back into the pending
 * container. When there is nothing to play, it completes straight away so that the queue is not
 * held.
 */
#include "commands/gamemodes/GenericTransitionPopupCommand.h"

#include <string>

#include "bonusengine/game/BonusGameHandler.h"
#include "bonusengine/game/BonusGameLayer.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "engine/base/Assert.h"
#include "engine/services/KeyValueStore.h"
#include "gamescene/IBonusGamePlacer.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "minigames/BonusGamesManager.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"

GenericTransitionPopupCommand::GenericTransitionPopupCommand(const std::shared_ptr<IBonusGamePlacer>& placer,
                                                             GameOutcomeStorage& gameOutcomeStorage,
                                                             GameModeManager& gameModeManager,
                                                             PlayerProgressManager& playerProgressManager,
                                                             const BonusGamesManager& bonusGamesManager)
    : m_bonusGamePlacer(placer),
      m_gameOutcomeStorage(gameOutcomeStorage),
      m_gameModeManager(gameModeManager),
      m_bonusGamesManager(bonusGamesManager),
      m_playerProgressManager(playerProgressManager) {}

GenericTransitionPopupCommand::~GenericTransitionPopupCommand() = default;

void GenericTransitionPopupCommand::virtualStart() {
    // The bet is read when the command starts, not when it is built, so a bet changed in between
    // is the one the game is created with.
    handleGenericTransition(m_playerProgressManager.getPlayerCurrentBet());
}

void GenericTransitionPopupCommand::handleGenericTransition(int64_t bet) {
    const PendingTriggerTransitionContainer& pending = m_gameModeManager.getPendingTriggerTransitionContainer();
    // Emptiness is tested first: the short circuit keeps getNextTriggerTransition() from being
    // asked while nothing is pending.
    if (pending.getCurrentPendingTriggerTranstions().empty() ||
        pending.getNextTriggerTransition().transitionType != TransitionType::GenericTransitionPopup) {
        complete();
        return;
    }
    // Held as a copy because the result arrives after this method has returned; the callback
    // captures its own copy too and so depends on no local variable.
    const TriggerTransition transition = pending.getNextTriggerTransition();
    const int levelIndex = m_playerProgressManager.currentLevelIndex;
    const std::string& key = transition.genericTransitionJson;
    const BonusGamesManager::GenericRounds rounds = m_bonusGamesManager.getGenericBonusGameData(levelIndex, key);
    const BonusGameAssetsConfig& assets = m_bonusGamesManager.getGenericBonusGameAssetsConfig(levelIndex, key);
    BonusGameLayer* layer = BonusGameHandler::getInstance()->createBonusGameLayer(
        levelIndex, bet, rounds, assets,
        [this, transition](const GenericBonusGameOutput& output) {
            processGenericTransitionResult(output, transition);
        },
        m_bonusGamePlacer);
    if (layer == nullptr) {
        // Without its game the transition keeps the game mode it was triggered with.
        AnalyticsHandler::postCrashlyticsCustomLog("GenericTransitionPopupCommand: the bonus game " + key +
                                                   " could not be shown");
        complete();
        return;
    }
    layer->show();
}

// Pays out first, then turns the same output into a game mode, and completes last, so the queue
// goes on only once the container holds the updated transition.
void GenericTransitionPopupCommand::processGenericTransitionResult(const GenericBonusGameOutput& output,
                                                                   const TriggerTransition& transition) {
    const int64_t coins = output.getBonusGameReward().coins;
    const int64_t gems = output.getBonusGameReward().gems;
    {
        const engine::KeyValueStore::Batch oneWrite;  // both prizes or neither
        m_playerProgressManager.rewardCredits("transition", coins, false, false, true);
        m_playerProgressManager.changeGemsBy(gems, false, false, true);
    }
    // Only the coins are recorded as the bonus result. With an output of 500 coins and 3 gems, the
    // player gets both, but 500 is the value stored here.
    m_gameOutcomeStorage.setBonusGameResults(coins);
    const TransitionReward& reward = output.getTransitionReward();
    GAME_ASSERT(reward.isValidReward(), "Generic transition reward is not valid.");
    const std::shared_ptr<GameMode> gameMode = m_gameModeManager.createGameModeFromGenericTransition(reward);
    // The new mode must carry a free spin count; a generic transition into another kind of mode is
    // not supported.
    GAME_ASSERT(gameMode->hasProperty(GameModeProperty::Type::FreeSpinCount),
                "Generic Transition is implemented only for FreeSpin game mode");
    // Starts from the captured transition so that everything except the game mode goes back
    // unchanged.
    TriggerTransition next = transition;
    next.gameMode = gameMode;
    m_gameModeManager.getPendingTriggerTransitionContainer().updateNextTriggerTransition(next);
    complete();
}
