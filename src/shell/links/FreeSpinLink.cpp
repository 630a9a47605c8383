/*
 * Hands the popup layer to the free-spins handler and completes the link whatever flag comes back,
 * or at once when no handler is bound.
 */
#include "shell/links/FreeSpinLink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "shell/links/PopupLinkHandlers.h"

void FreeSpinLink::process() {
    const auto& handler = PopupLinkHandlers::current().showFreeSpinsPopup;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    handler(ViewManager::getPopupLayer(), guardCallback([this](bool) { notifyCompletionOnce(); }), true);
}
