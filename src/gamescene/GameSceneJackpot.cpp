/*
 * Manages the jackpot tab on the HUD, shows a banner for jackpot win notices and runs the
 * double-win offer. The tab is created on first need and its pointer may be null, so the methods
 * here check it before use. A double-win offer is answered by the queued trigger command when a
 * respin is needed and by the touch handler otherwise; both paths settle through the same coins
 * callback.
 */
#include "commands/CommandFactory.h"
#include "commands/FunctionCommand.h"
#include "commands/gamemodes/Module2xTriggerCommand.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"
#include "engine/events/Event.h"
#include "gamescene/FormatText.h"
#include "gamescene/GameScene.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/modes/RespinManager.h"
#include "level/modes/UpdatedTransitions.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "lobby/LevelConfigHandler.h"
#include "minigames/doublewin/Module2xWinHandler.h"
#include "rewards/JackpotIcon.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"
#include "rewards/JackpotWonByPlayer.h"
#include "rewards/JackpotWonByPlayerData.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/Spinner.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"

// --- The jackpot tab ----------------------------------------------------------------------------------

void GameScene::showJackpotUI(bool eligible) {
    // An existing tab is updated, never built twice.
    if (m_jackpotIcon != nullptr) {
        m_jackpotIcon->updateEligible(eligible);
        return;
    }
    m_jackpotIcon = JackpotIcon::create(m_playerProgressManager.currentLevelIndex, eligible);
    // The pointer stays null after a failed creation, so the next call tries again.
    if (m_jackpotIcon == nullptr) {
        return;
    }
    m_jackpotIcon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_jackpotIcon->setPosition(engine::Vec2(0.0f, 0.0f));
    m_hudLayer->addChild(m_jackpotIcon, -1);
}

// Only plays the closing animation. The tab stays attached and the pointer stays set, so a later
// show takes the update path.
void GameScene::hideJackpotUI() {
    if (m_jackpotIcon != nullptr) {
        m_jackpotIcon->runEligibilityCloseAnimation();
    }
}

// Refreshes the tab while the level still has a jackpot and removes it otherwise.
void GameScene::jackpotDataReset(engine::CustomEvent*) {
    if (JackpotSystemHandler::isJackpotConfigured(m_playerProgressManager.currentLevelIndex)) {
        refreshJackpotIcon();
        return;
    }
    if (m_jackpotIcon != nullptr) {
        m_jackpotIcon->removeFromParent(true);
        // Cleared together with the removal, so the null checks elsewhere hold and the next show
        // builds a new tab.
        m_jackpotIcon = nullptr;
    }
}

void GameScene::jackpotWon(engine::CustomEvent* event) {
    if (!JackpotSystemHandler::getConnectionState()) {
        return;
    }
    // The notice lives on the poster's stack: everything is copied during this dispatch.
    const auto* notification = static_cast<const JackpotWinNotificationData*>(event->getUserData());
    // The cast from the event's user data is unchecked, so whoever posts this event must attach
    // exactly this notification type.
    GAME_ASSERT(notification != nullptr, "Userdata should not be NULL");
    JackpotWonByPlayerData data;
    data.parent = m_notificationsLayer;
    data.playerName = notification->playerName;
    data.amount = notification->amount;
    data.viviDozaName = formatText("On %s", LevelConfigHandler::getLevelName(notification->gameId).c_str());
    // Shifts the banner by the tab's height, or by nothing when there is no tab.
    data.offsetY = m_jackpotIcon != nullptr ? m_jackpotIcon->getBgHeight() : 0.0f;
    if (JackpotWonByPlayer* banner = JackpotWonByPlayer::create()) {
        banner->onJackpotWon(data);
    }
}

// Counterpart of the hidden handler below: the schedule is locked and deactivated here, then
// unlocked and activated there. The calls must stay balanced for the tab to resume.
void GameScene::onJackpotIconPopupShown() {
    if (m_jackpotIcon != nullptr) {
        m_jackpotIcon->lockSchedule();
        m_jackpotIcon->deactivateEligibilitySchedule();
    }
}

void GameScene::onJackpotIconPopupsHidden() {
    if (m_jackpotIcon != nullptr) {
        m_jackpotIcon->unlockSchedule();
        m_jackpotIcon->activateEligibilitySchedule();
    }
}

// --- The double-win button -------------------------------------------------------------------------------

void GameScene::add2xButtonSequenceToCommandQueue() {
    // There is nothing to double without a win, so neither the button nor its command is queued.
    if (getCurrentSpinWin() <= 0) {
        return;
    }
    pushFunctionCommand([this] { m_hudLayer->show2xWinButton(); }, "add2xButtonCommand");
    // Tap tiles wait for their own tap right after, so the double-win window is short.
    const float window = m_spinner.getTapTilePositionsContainer().empty() ? 2.0f : 0.4f;
    auto command = m_commandFactory.create2xTriggerCommand(
        [this](int64_t amount) { x2WinButtonCoinsCallback(amount); }, m_hudLayer, m_popupLayer, window);
    // The timed window applies only when a respin is coming. Otherwise the command is skipped, the
    // queue goes on, and the button waits for the touch handler.
    command->setProcessCondition([this] { return m_respinManager.isRespinNeeded(); });
    m_commandQueue.push(command);
}

void GameScene::x2WinButtonTouched() {
    if (m_respinManager.isRespinNeeded()) {
        return;  // the trigger command answers the press
    }
    // One offer a spin: the win of this spin can be doubled or gambled once.
    if (m_isX2OfferTaken) {
        return;
    }
    // Set before the offer opens, so a second press during the same spin returns above.
    m_isX2OfferTaken = true;
    m_hudLayer->hide2xWinButton();
    AnalyticsHandler::postCrashlyticsCustomLog("GameScene::show2xWin called");
    SoundsHandler::stopMusic(m_soundEngine.getReelSpinMusic(), false);
    Module2xWinHandler::show2xWin(
        m_popupLayer, getCurrentSpinWin(), [this](int64_t amount) { x2WinButtonCoinsCallback(amount); },
        m_playerProgressManager.currentLevelIndex);
}

// Receives the result of either path. The amount can be zero or negative, hence the tests for a
// positive value.
void GameScene::x2WinButtonCoinsCallback(long long amount) {
    m_playerProgressManager.rewardCredits("doublewin", amount, amount > 0, false, true);
    // The win is adjusted before the display and the analytics call below, since both report the
    // spin win after the gamble.
    m_spinner.getSpinnerStateContainer().getWinManager().adjustCurrentSpinWinAmount(amount);
    const UpdatedTransitions& updated = m_gameModeManager.getUpdatedTransitions();
    // While a game mode is starting or resuming, the mode's win total and the HUD message are left
    // alone here.
    if (updated.getStartingTransition() == nullptr && updated.getResumingTransition() == nullptr) {
        m_gameOutcomeStorage.adjustCurrentGameModeWinAmount(amount);
        m_hudLayer->clearMessage();
    }
    m_hudLayer->displayTotalWinAmount(getCurrentSpinWin());
    if (amount > 0) {
        m_hudLayer->displayCoinFountain();
    }
    m_analyticsCollector.onGambleEnded(amount, getCurrentSpinWin());
}
