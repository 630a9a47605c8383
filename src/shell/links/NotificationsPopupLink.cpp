/*
 * Shows an information popup and, on a positive answer, sends a message through the native bridge
 * before completing the link.
 */
#include "shell/links/NotificationsPopupLink.h"

#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "services/bridge/NDKHelper.h"
#include "services/notifications/PushNotificationManager.h"

void NotificationsPopupLink::process() {
    NormalPopup* popup = PopupFactory::createNotificationsInfoPopup(ViewManager::getPopupLayer());
    if (popup == nullptr) {
        notifyCompletionOnce();
        return;
    }
    popup->m_pressedButtonCallback = guardCallback([this](NormalPopup::PressedButtonType button) {
        if (button == NormalPopup::PressedButtonType::Positive) {
            sendMessageWithParams(kOpenSettingsMethod, engine::Value(), PushNotificationManager::kJavaReceiver);
        }
        // Reached for any button: the link does not wait for the player to come back from the
        // settings.
        notifyCompletionOnce();
    });
}
