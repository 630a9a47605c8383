/*
 * Displays a notice popup whose button callback completes the link through onClose(); a null popup
 * leads to the same call, so the link ends either way.
 */
#include "shell/links/UnsupportedLevelPopupLink.h"

#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"

void UnsupportedLevelPopupLink::process() {
    NormalPopup* popup = PopupFactory::createUnsupportedLevelPopup(ViewManager::getPopupLayer());
    if (popup == nullptr) {
        onClose();
        return;
    }
    popup->m_pressedButtonCallback = guardCallback([this](NormalPopup::PressedButtonType) { onClose(); });
}

void UnsupportedLevelPopupLink::onClose() { notifyCompletionOnce(); }
