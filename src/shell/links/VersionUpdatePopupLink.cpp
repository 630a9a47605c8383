#include "shell/links/VersionUpdatePopupLink.h"

#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "shell/links/PopupLinkHandlers.h"

void VersionUpdatePopupLink::process() {
    auto finish = guardCallback([this] {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEndedEvent);
        notifyCompletionOnce();
    });
    const auto& handler = PopupLinkHandlers::current().showUpdateAlert;
    if (!handler) {
        finish();
        return;
    }
    handler(ViewManager::getPopupLayer(), finish);
}
