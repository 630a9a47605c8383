/*
 * Builds an error popup around the stored message and completes the link through onClose() on a
 * button press, whichever button it is.
 */
#include "shell/links/LeaderboardLoadFailPopupLink.h"

#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
LeaderboardLoadFailPopupLink::LeaderboardLoadFailPopupLink(const std::string& errorMessage)
    : m_errorMessage(errorMessage) {}

void LeaderboardLoadFailPopupLink::process() {
    NormalPopup* popup = PopupFactory::createLeaderboardErrorPopup(ViewManager::getPopupLayer(), m_errorMessage);
    // Without a popup no button press can come, so the link ends here.
    if (popup == nullptr) {
        onClose();
        return;
    }
    popup->m_pressedButtonCallback = guardCallback([this](NormalPopup::PressedButtonType) { onClose(); });
}

void LeaderboardLoadFailPopupLink::onClose() { notifyCompletionOnce(); }
