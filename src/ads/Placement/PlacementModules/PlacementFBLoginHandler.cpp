/*
 * Offers the login prompt, or reports at once when the status is still unknown or the player is
 * logged in. The prompt's closure holds the callback, not the task.
 */
#include "ads/Placement/PlacementModules/PlacementFBLoginHandler.h"

#include "social/FacebookHandler.h"

void PlacementFBLoginHandler::handlePlacementTask(const std::string& /*placementName*/, const std::string& /*taskType*/,
                                                  const CurrentPlacementEndCB& callback, engine::Node* parent) {
    m_callback = callback;
    if (!FacebookHandler::isLoginStatusCheckDone() || FacebookHandler::isLoggedIn()) {
        report(false, false);
        return;
    }
    FacebookHandler::showFacebookLoginUI(parent, true, [done = callback] { done(false, true); });
}
