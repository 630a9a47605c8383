/*
 * Builds the messenger bonus popup when its conditions hold, and passes the completion on through
 * the popup's close callback.
 */
#include "ads/Placement/PlacementModules/PlacementFBMessengerBonusHandler.h"

#include "ads/FBMessengerBonusPopup.h"
#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "services/routes/RouteManager.h"
#include "social/FacebookHandler.h"

void PlacementFBMessengerBonusHandler::handlePlacementTask(const std::string& /*placementName*/,
                                                           const std::string& /*taskType*/,
                                                           const CurrentPlacementEndCB& callback, engine::Node* parent) {
    m_callback = callback;
    const bool canRun = !RouteManager::getInstance()->getWasChannelProcessed(Route::Channel::MESSENGER) &&
                        CommonModuleUtils::isConnectedToNetwork() && FacebookHandler::isFBMessengerInstalled() &&
                        !CommonModule::getFBMessengerPath().empty();
    // The popup is created only when there is a parent to attach it to, so a null popup covers
    // failed conditions, a missing parent and a failed creation alike.
    FBMessengerBonusPopup* popup = canRun && parent != nullptr ? FBMessengerBonusPopup::create() : nullptr;
    if (popup == nullptr) {
        report(false, false);
        return;
    }
    // Set before the popup is attached and shown, so that an early close still completes the task.
    // Pressing connect or not makes no difference to the result.
    popup->m_closeCallback = [done = callback](bool /*connectPressed*/) { done(false, true); };
    parent->addChild(popup);
    popup->show();
}
