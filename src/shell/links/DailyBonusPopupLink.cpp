/*
 * Passes the bonus popup to a replaceable handler and, when that calls back, credits the rewards,
 * logs what was paid and reports completion.
 */
#include "shell/links/DailyBonusPopupLink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "services/analytics/AnalyticsHandler.h"
#include "shell/links/LinkCrediting.h"
#include "shell/links/PopupLinkHandlers.h"

DailyBonusPopupLink::DailyBonusPopupLink(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager) {}

void DailyBonusPopupLink::process() {
    const auto& handler = PopupLinkHandlers::current().showDaysBonusPopup;
    if (!handler) {
        // Without a handler the task still reports, so that the queue moves on to the next one.
        notifyCompletionOnce();
        return;
    }
    handler(ViewManager::getPopupLayer(),
            guardCallback([this](int, const std::vector<ConsecutiveDailyRewardData>& rewards) {
                const std::vector<Reward> paid =
                    linkcrediting::creditByDailyBonusRule(m_playerProgressManager, rewards);
                AnalyticsHandler::postRewardEvent(kRewardEvent, paid);
                // Comes last, since the task's work must be done before the queue lets go of it.
                notifyCompletionOnce();
            }));
}
