/*
 * Opens the settings popup through the bound handler and completes the link on its done callback,
 * or at once when the entry is empty.
 */
#include "shell/links/SettingsPopupLink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "shell/links/PopupLinkHandlers.h"

SettingsPopupLink::SettingsPopupLink(SoundEngine& soundEngine) : m_soundEngine(soundEngine) {}

void SettingsPopupLink::process() {
    const auto& handler = PopupLinkHandlers::current().showSettingsPopup;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    handler(ViewManager::getPopupLayer(), guardCallback([this] { notifyCompletionOnce(); }));
}
