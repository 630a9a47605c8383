/*
 * Runs the bound promotion handler and credits its answer to the player before completing the
 * link; with no handler bound it completes without crediting.
 */
#include "shell/links/IAPPromoUILink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "shell/links/LinkCrediting.h"
#include "shell/links/PopupLinkHandlers.h"

IAPPromoUILink::IAPPromoUILink(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager) {}

void IAPPromoUILink::process() {
    const auto& handler = PopupLinkHandlers::current().showCurrentActiveTimeLimitedPromotion;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    handler(ViewManager::getPopupLayer(), guardCallback([this](Currency currency, long long amount) {
                // An answer with amount 0 credits nothing here, yet the link still completes.
                linkcrediting::creditByShopRule(m_playerProgressManager, currency, amount);
                notifyCompletionOnce();
            }));
}
