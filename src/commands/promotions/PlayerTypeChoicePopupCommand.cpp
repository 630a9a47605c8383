/*
 * Asks the player to choose a player type and stores the answer with the player type manager.
 * Starting checks whether the question is due, records that it was asked and opens the popup. The
 * answer, or the lack of a popup, ends in onPlayerTypeChoice, which completes the command.
 */
#include "commands/promotions/PlayerTypeChoicePopupCommand.h"

#include "commonui/ViewManager.h"
#include "commonui/popups/PlayerChoicePopup.h"
#include "engine/base/Assert.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/rigging/PlayerTypeManager.h"

PlayerTypeChoicePopupCommand::PlayerTypeChoicePopupCommand(PlayerTypeManager& playerTypeManager)
    : m_playerTypeManager(playerTypeManager) {}

PlayerTypeChoicePopupCommand::~PlayerTypeChoicePopupCommand() = default;

void PlayerTypeChoicePopupCommand::virtualStart() {
    if (!m_playerTypeManager.shouldPromptToChoosePlayerTypeInCurrentSpin()) {
        complete();
        return;
    }
    // Recorded before the popup is created, so the prompt counts as made even when no popup could
    // be built or the player closes it without choosing.
    m_playerTypeManager.promptedToChoosePlayerType();
    AnalyticsHandler::postCustomEvent(kShownEvent, "1", true);
    showPlayerTypeChoicePopup();
}

void PlayerTypeChoicePopupCommand::showPlayerTypeChoicePopup() {
    PlayerChoicePopup* popup =
        PlayerChoicePopup::create(m_guard.wrap([this](PlayerTypeChoice choice) { onPlayerTypeChoice(choice); }));
    if (popup == nullptr) {
        // No question could be asked: the spin goes on as if the popup had been closed unanswered.
        onPlayerTypeChoice(PlayerTypeChoice::None);
        return;
    }
    ViewManager::showPopup(popup);
    popup->show();
}

// Each answer posts its own event. None leaves the player type as it was, while Casino and Casual
// set it before complete() lets the next command run.
void PlayerTypeChoicePopupCommand::onPlayerTypeChoice(PlayerTypeChoice choice) {
    switch (choice) {
        case PlayerTypeChoice::None:
            AnalyticsHandler::postCustomEvent(PlayerTypeManager::analyticsEventClosed, "1", true);
            break;
        case PlayerTypeChoice::Casino:
            AnalyticsHandler::postCustomEvent(PlayerTypeManager::analyticsEventCasinoTapped, "1", true);
            m_playerTypeManager.choosePlayerTypeCasino();
            break;
        case PlayerTypeChoice::Casual:
            AnalyticsHandler::postCustomEvent(PlayerTypeManager::analyticsEventCasualTapped, "1", true);
            m_playerTypeManager.choosePlayerTypeCasual();
            break;
        default:
            GAME_ASSERT(false, "Incorrect PlayerTypeChoice value");
    }
    complete();
}
