/*
 * Shows the invalid-link popup and records the outcome with markRoute. An answer marks the route
 * processed, and destruction without one marks it unprocessed, with m_isRouteProcessed choosing
 * between the two.
 */
#include "commands/popups/InvalidPopupCommand.h"

#include "commands/popups/RouteRelease.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"

InvalidPopupCommand::InvalidPopupCommand(const std::string& channelName, const std::string& routeId)
    : m_channelName(channelName), m_routeId(routeId) {}

InvalidPopupCommand::~InvalidPopupCommand() {
    if (!m_isRouteProcessed) {
        route_release::markRoute(m_channelName, m_routeId, false);
    }
}

void InvalidPopupCommand::virtualStart() {
    NormalPopup* popup = PopupFactory::createInvalidLinkPopup(ViewManager::getPopupLayer());
    if (popup == nullptr) {
        // No popup could answer; the route stays unprocessed and the queue goes on.
        complete();
        return;
    }
    popup->m_pressedButtonCallback = m_guard.wrap([this](NormalPopup::PressedButtonType) { onAnswered(); });
}

void InvalidPopupCommand::onAnswered() {
    route_release::markRoute(m_channelName, m_routeId, true);
    // Must be set before complete(), which may drop the command: the destructor would otherwise
    // mark the answered route unprocessed again.
    m_isRouteProcessed = true;
    complete();
}
