/*
 * Runs the free-coins handler as a queued task, completing when it calls back or at once when none
 * is set.
 */
#include "shell/links/FreeCoinsPopupLink.h"

#include <memory>
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "shell/links/PopupLinkHandlers.h"

#include "shell/EngineDelegate.h"

FreeCoinsPopupLink::FreeCoinsPopupLink(PlayerProgressManager& playerProgressManager, SoundEngine& soundEngine)
    : m_playerProgressManager(playerProgressManager), m_soundEngine(soundEngine) {}

void FreeCoinsPopupLink::process() {
    const auto& handler = PopupLinkHandlers::current().showFreeCoinsPopup;
    if (!handler) {
        notifyCompletionOnce();
        return;
    }
    // Each run creates a new delegate and passes it as a shared pointer, so this task keeps no
    // copy.
    handler(ViewManager::getPopupLayer(), std::make_shared<EngineDelegate>(m_playerProgressManager),
            guardCallback([this] { notifyCompletionOnce(); }));
}
