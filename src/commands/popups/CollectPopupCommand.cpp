#include "commands/popups/CollectPopupCommand.h"

#include "commands/popups/RouteRelease.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "engine/services/KeyValueStore.h"
#include "level/progress/PlayerProgressManager.h"
#include "services/analytics/AnalyticsCollector.h"

CollectPopupCommand::CollectPopupCommand(PlayerProgressManager& playerProgressManager, const std::string& channelName,
                                         const std::string& routeId, const CollectPopup::PopupData& popupData)
    : m_playerProgressManager(playerProgressManager),
      m_popupData(popupData),
      m_channelName(channelName),
      m_routeId(routeId) {}

CollectPopupCommand::~CollectPopupCommand() {
    if (!m_isRouteProcessed) {
        route_release::markRoute(m_channelName, m_routeId, false);
    }
}

void CollectPopupCommand::virtualStart() {
    // A route's texts arrive localized already: they are shown as they are, not looked up as keys.
    CollectPopup* popup = CollectPopup::createWithData(
        ViewManager::getPopupLayer(), m_popupData,
        m_guard.wrap([this](Currency currency, long long amount) { onCollect(currency, amount); }));
    if (popup == nullptr) {
        // No popup could be collected; the route is given back and the queue goes on.
        complete();
    }
}

void CollectPopupCommand::onCollect(Currency currency, long long amount) {
    {
        // The reward and its route's claim are stored together: never credited twice, never lost.
        const engine::KeyValueStore::Batch oneWrite;
        if (currency == Currency::GEMS) {
            m_playerProgressManager.changeGemsBy(amount, true, false, true);
        } else if (currency == Currency::COINS) {
            m_playerProgressManager.rewardCredits("collect", amount, true, false, true);
        }
        route_release::markRoute(m_channelName, m_routeId, true);
    }
    m_isRouteProcessed = true;
    AnalyticsCollector::collectBonusEvent(kRewardSource, amount, currency);
    complete();
}
