/*
 * Runs one reward route as a queued task: show the collect popup, credit the reward, record the
 * route's state, then report completion. The collected flag ties these together, since the
 * destructor puts the route back to unprocessed unless the flag is set.
 */
#include "shell/links/CollectPopupLink.h"

#include <vector>

#include "commands/popups/CollectPopupCommand.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/routes/Route.h"
#include "services/routes/RouteManager.h"
#include "shell/links/LinkCrediting.h"

CollectPopupLink::CollectPopupLink(PlayerProgressManager& playerProgressManager, const std::string& channelName,
                                   const std::string& routeId, const CollectPopup::PopupData& popupData)
    : m_playerProgressManager(playerProgressManager),
      m_channelName(channelName),
      m_routeId(routeId),
      m_popupData(popupData) {}

CollectPopupLink::~CollectPopupLink() {
    if (!m_isCollected) {
        RouteManager::getInstance()->setWasRouteProcessed(Route::stringToChannel(m_channelName), m_routeId, false);
    }
}

void CollectPopupLink::process() {
    // The popup refuses an amount of 0 or less; such a route is spent without
    // paying anything.
    if (m_popupData.rewardAmount <= 0) {
        AnalyticsHandler::postCrashlyticsCustomLog(kNoAmountLog);
        finish(true);
        return;
    }
    CollectPopup* popup = CollectPopup::createWithData(
        ViewManager::getPopupLayer(), m_popupData, guardCallback([this](Currency currency, long long amount) {
            // A second collect call must not credit the reward again.
            if (m_isCollected) {
                return;
            }
            // Crediting and the analytics event come before finish, which sets the flag that
            // blocks further payment.
            const std::vector<Reward> paid =
                linkcrediting::creditByRouteRule(m_playerProgressManager, currency, amount);
            AnalyticsHandler::postRewardEvent(CollectPopupCommand::kRewardSource, paid);
            finish(true);
        }));
    if (popup == nullptr) {
        // Nothing could be shown: the route stays for a later offer.
        notifyCompletionOnce();
    }
}

void CollectPopupLink::finish(bool processed) {
    RouteManager::getInstance()->setWasRouteProcessed(Route::stringToChannel(m_channelName), m_routeId, processed);
    // Must be set before the report: the queue may destroy this link during it, and the destructor
    // would otherwise undo the processed mark.
    m_isCollected = true;
    notifyCompletionOnce();
}
