/*
 * Queues the steps that reward the player or make an offer around a spin: achievements, special
 * offers, the low-coins promotion, tile tapping, leaderboard notices and the player type choice.
 * The steps decide at different times. Offers and tile tapping look at the spin at once and may
 * queue nothing, while the achievement steps carry functions and predicates that are evaluated
 * when their turn comes. The achievement update belongs ahead of the two completion commands,
 * because their conditions ask the manager that this update feeds.
 */
#include "ads/AdsHandler.h"
#include "commands/CommandFactory.h"
#include "commands/FunctionCommand.h"
#include "commands/features/TapTileCommand.h"
#include "commands/promotions/AchievementCompletePopupCommand.h"
#include "commands/promotions/AchievementCompletedCommand.h"
#include "commands/promotions/LowCoinsPromotionCommand.h"
#include "commands/promotions/PlayerTypeChoicePopupCommand.h"
#include "commands/promotions/RiggedSpecialOfferCommand.h"
#include "commonui/CommonModule.h"
#include "engine/base/Assert.h"
#include "gamescene/GameScene.h"
#include "hud/AchievementUpdatingData.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/modes/UpdatedTransitions.h"
#include "social/LeaderboardManager.h"
#include "spin/Spinner.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/RiggingManager.h"
#include "spin/transitions/TriggerTransition.h"
#include "store/SpecialOfferType.h"

// --- Achievements ---------------------------------------------------------------------------------------

void GameScene::addAchievementsCheckSequenceToCommandQueue() {
    pushFunctionCommand(
        [this] {
            // Read when the command runs, after this cycle's game-mode change: the bonus credits
            // belong to the mode that change started.
            AchievementUpdatingData data;
            data.hasWin = getCurrentSpinWin() > 0;
            // The size is turned into a signed number so that an empty list gives -1 in the next
            // line and not a huge unsigned value.
            const auto betCount = static_cast<long long>(m_playerProgressManager.getCurrentValidBets().size());
            // The last valid bet counts as the maximum: with 5 valid bets, index 4 is a max bet
            // and index 3 is not.
            data.isMaxBet = m_playerProgressManager.getPlayerCurrentBetIndex() >= betCount - 1;
            const std::shared_ptr<TriggerTransition>& starting =
                m_gameModeManager.getUpdatedTransitions().getStartingTransition();
            // Only a mode that starts now counts, and the null test has to come first because most
            // spins start none. A resumed bonus game is left out, and one that brought no credits
            // is not a win.
            data.hasGameModeWin = starting != nullptr &&
                                  starting->gameMode->hasProperty(GameModeProperty::Type::BonusGameName) &&
                                  m_gameOutcomeStorage.getGameModeCredits(starting->gameMode->getName()) != 0;
            data.hasFivePlusOfKind = m_gameOutcomeStorage.getFivePlusOfKind().isOccurred();
            data.hasBigWin = m_gameOutcomeStorage.isAnyOfBigWinsOccurred();
            m_achievementsManager.updateAchievementsAfterSpin(data);
        },
        "checkForAchievementsCommand");
}

void GameScene::addAchievemnetCompletedCommandToCommandQueue() {
    auto command = m_commandFactory.createAchievementCompletedCommand(m_achievementsManager);
    // Asked when the command's turn comes, as the update of this cycle may still be waiting in the
    // queue while this is set up.
    command->setProcessCondition([this] { return m_achievementsManager.isAchievementCompleted(); });
    m_commandQueue.push(command);
}

void GameScene::addAchievemnetCompletePopupCommandToCommandQueue() {
    auto command = m_commandFactory.createAchievementCompletePopupCommand(m_achievementsManager, m_hudLayer);
    // The popup offers to double the reward by a video ad, so it needs one to show.
    command->setProcessCondition([this] {
        // All three must hold, and the ad handler is asked last, only when there is a completed
        // achievement and the popup is enabled.
        return m_achievementsManager.isAchievementCompleted() && CommonModule::isAchievementCompletePopupEnabled() &&
               AdsHandler::getInstance()->isVideoAdFill();
    });
    m_commandQueue.push(command);
}

// --- Offers and promotions ------------------------------------------------------------------------------

void GameScene::addSpecialOfferCheckSequenceToCommandQueue() {
    // Decided while queueing, so the spin's outcome must already be computed when this method is
    // called. The win is final before the reels move.
    if (getCurrentSpinWin() != 0) {
        return;
    }
    // A check point after a spin without win, where an offer may later hook in.
    pushFunctionCommand([] {}, "checkForSpecialOffersCommand");
}

void GameScene::addRiggedSpecialOfferCommandToCommandQueue() {
    // Also decided while queueing. A spin that was not rigged, or whose rigging names no offer,
    // adds no command at all, and the command that is added keeps the type found at this moment.
    if (!m_spinner.getRigger().isRigged() ||
        m_riggingManager.getRiggedSpecialOfferType() == SpecialOfferType::NONE) {
        return;
    }
    const SpecialOfferType riggedSpecialOfferType = m_riggingManager.getRiggedSpecialOfferType();
    GAME_ASSERT(riggedSpecialOfferType != SpecialOfferType::NONE, "riggedSpecialOfferType != SpecialOfferType::NONE");
    m_commandQueue.push(m_commandFactory.createRiggedSpecialOfferCommand(m_riggingManager, riggedSpecialOfferType));
}

void GameScene::addLowCoinsPromotionCommandToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createLowCoinsPromotionCommand());
}

// --- Tap a tile, leaderboards, player type ----------------------------------------------------------------

void GameScene::addTapTileCommandToCommandQueue() {
    // Without positions to tap there is nothing to wait for, so the queue goes straight on to its
    // next step.
    if (m_spinner.getTapTilePositionsContainer().empty()) {
        return;
    }
    m_commandQueue.push(m_commandFactory.createTapTileCommand(m_gridProvider, m_hudLayer, m_respinManager));
}

void GameScene::addLeaderboardNotificationCheckSequenceToCommandQueue() {
    // Wrapped in a command so that the notices are refreshed in their place in the sequence and
    // not while it is being put together.
    pushFunctionCommand([this] { m_leaderboardManager.updateNotificationsAfterSpin(); },
                        "leaderboardNotificationCheckCommand");
}

void GameScene::addPlayerTypeChoicePopupCommandToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createPlayerTypeChoicePopupCommand());
}
