/*
 * Shows a popup about a route and reports to RouteManager whether that route was processed: true
 * from the button callback, false from the destructor when no button was handled.
 */
#include "shell/links/InvalidPopupLink.h"

#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "services/routes/Route.h"
#include "services/routes/RouteManager.h"

InvalidPopupLink::InvalidPopupLink(const std::string& channelName, const std::string& routeId)
    : m_channelName(channelName), m_routeId(routeId) {}

InvalidPopupLink::~InvalidPopupLink() {
    if (!m_isHandled) {
        RouteManager::getInstance()->setWasRouteProcessed(Route::stringToChannel(m_channelName), m_routeId, false);
    }
}

void InvalidPopupLink::process() {
    NormalPopup* popup = PopupFactory::createInvalidLinkPopup(ViewManager::getPopupLayer());
    // m_isHandled stays false on this path, so the destructor later reports the route as not
    // processed.
    if (popup == nullptr) {
        notifyCompletionOnce();
        return;
    }
    popup->m_pressedButtonCallback = guardCallback([this](NormalPopup::PressedButtonType) {
        if (m_isHandled) {
            return;
        }
        RouteManager::getInstance()->setWasRouteProcessed(Route::stringToChannel(m_channelName), m_routeId, true);
        // Set before completion, since the link may be destroyed during that report and the
        // destructor would then replace true with false.
        m_isHandled = true;
        notifyCompletionOnce();
    });
}
