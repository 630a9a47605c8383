/*
 * Restarts the jackpot, announces the win through a custom event and then plays the celebration,
 * whose end completes the command. All three steps begin within the one start call, and only the
 * celebration can outlast it.
 */
#include "commands/celebrations/JackpotWinCommand.h"

#include "commonui/AnimationsContainer.h"
#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"

JackpotWinCommand::JackpotWinCommand(int jackpotId, long long amount) : m_jackpotId(jackpotId), m_amount(amount) {}

JackpotWinCommand::~JackpotWinCommand() = default;

void JackpotWinCommand::virtualStart() {
    JackpotSystemHandler::restartJackpot(m_jackpotId);
    JackpotWinNotificationData data;
    data.amount = m_amount;
    data.gameId = m_jackpotId;
    data.playerName = JackpotWinNotificationData::kOwnWinPlayerName;
    // The event carries a pointer to a local, so a listener must copy what it wants to keep before
    // this method returns.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        JackpotWinNotificationData::kPlayerWinEvent, &data);
    // Last: a celebration that cannot be shown completes the command inside this call, and the
    // queue may then release it.
    AnimationsContainer::playJackpotWinAnimation(ViewManager::getPopupLayer(), m_amount,
                                                 m_guard.wrap([this] { complete(); }));
}
