/*
 * Asks the bound handler to show a named placement, then dispatches an end event and completes the
 * link when it is done.
 */
#include "shell/links/PlacementPopupLink.h"

#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "services/analytics/AnalyticsHandler.h"
#include "shell/links/PopupLinkHandlers.h"

PlacementPopupLink::PlacementPopupLink(const std::string& placementName) : m_placementName(placementName) {}

void PlacementPopupLink::process() {
    engine::Layer* layer = ViewManager::findPopupLayer();
    if (layer == nullptr) {
        // Worth a trace beside a crash, but the placement may still show without
        // the layer.
        AnalyticsHandler::postCrashlyticsCustomLog(kMissingLayerLog);
    }
    const auto& handler = PopupLinkHandlers::current().showPlacementAt;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    // The name is copied into the callback, and mutable makes &name a pointer to a non-const
    // string. Listeners get the address of that copy, so they must not keep it beyond the
    // callback's life.
    handler(m_placementName, layer, guardCallback([this, name = m_placementName]() mutable {
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEndedEvent, &name);
                notifyCompletionOnce();
            }));
}
