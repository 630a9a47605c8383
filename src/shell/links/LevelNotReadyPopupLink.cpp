/*
 * Puts up a notice popup and completes the link through onClose(), either from the button callback
 * or at once when the factory returns null.
 */
#include "shell/links/LevelNotReadyPopupLink.h"

#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"

void LevelNotReadyPopupLink::process() {
    NormalPopup* popup = PopupFactory::createLevelNotReadyPopup(ViewManager::getPopupLayer());
    if (popup == nullptr) {
        onClose();
        return;
    }
    popup->m_pressedButtonCallback = guardCallback([this](NormalPopup::PressedButtonType) { onClose(); });
}

void LevelNotReadyPopupLink::onClose() { notifyCompletionOnce(); }
