/*
 * Runs the login handler on the popup layer as a queued task, completing at once when no handler
 * is set.
 */
#include "shell/links/FacebookPopupLink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "shell/links/PopupLinkHandlers.h"

FacebookPopupLink::FacebookPopupLink(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager) {}

void FacebookPopupLink::process() {
    const auto& handler = PopupLinkHandlers::current().showFacebookLoginUI;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    // The guard drops an answer that arrives after the task is gone.
    handler(ViewManager::getPopupLayer(), false, guardCallback([this] { notifyCompletionOnce(); }));
}
