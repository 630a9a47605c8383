/*
 * Opens the shop through its bound handler and does the closing work in the answer callback:
 * credit, bet refresh, close event, completion. With no handler bound the link completes and none
 * of that work runs.
 */
#include "shell/links/MainShopPopupLink.h"

#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "level/progress/PlayerProgressManager.h"
#include "shell/links/LinkCrediting.h"
#include "shell/links/PopupLinkHandlers.h"

MainShopPopupLink::MainShopPopupLink(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager) {}

void MainShopPopupLink::process() {
    const auto& handler = PopupLinkHandlers::current().showPurchaseShopUI;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    handler(ViewManager::getPopupLayer(), guardCallback([this](Currency currency, long long amount) {
                linkcrediting::creditByShopRule(m_playerProgressManager, currency, amount);
                // Comes after the credit, so the refresh runs on the updated progress; it also
                // runs when the amount is 0 and nothing was credited.
                m_playerProgressManager.updatePlayerValidBets();
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                    EventNames::DISPLAY_SHOP_CLOSE_PLACEMENT);
                notifyCompletionOnce();
            }),
            0);
}
