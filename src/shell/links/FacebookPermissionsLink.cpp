/*
 * Runs the permission handler as a queued task, completing when it calls back or at once when none
 * is set.
 */
#include "shell/links/FacebookPermissionsLink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "shell/links/PopupLinkHandlers.h"

void FacebookPermissionsLink::process() {
    const auto& handler = PopupLinkHandlers::current().askEmailPermission;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    handler(guardCallback([this] { notifyCompletionOnce(); }));
}
