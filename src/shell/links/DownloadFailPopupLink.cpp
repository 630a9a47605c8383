/*
 * Logs the failed download, shows one of two popups and turns the player's answer into a retry
 * event. Each way through onClose sends the event first and then reports completion, so the queue
 * continues even when no popup could be created.
 */
#include "shell/links/DownloadFailPopupLink.h"

#include <cstdint>
#include <map>
#include <string>

#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "services/analytics/AnalyticsHandler.h"

DownloadFailPopupLink::DownloadFailPopupLink(int levelId, bool canRetry) : m_levelId(levelId), m_canRetry(canRetry) {}

DownloadFailPopupLink::~DownloadFailPopupLink() { m_popup = nullptr; }

void DownloadFailPopupLink::process() {
    AnalyticsHandler::postErrorEvent(
        {{"category", "error"}, {"severity", "warning"}, {"message", "Level Download Failure"}}, false);
    engine::Layer* layer = ViewManager::getPopupLayer();
    m_popup = m_canRetry ? PopupFactory::createDownloadFailedRetryPopup(layer)
                         : PopupFactory::createDownloadFailedPopup(layer);
    // With no popup there is no button to wait for, so the event goes out at once with -1.
    if (m_popup == nullptr) {
        onClose(-1);
        return;
    }
    m_popup->m_pressedButtonCallback = guardCallback([this](NormalPopup::PressedButtonType button) {
        // For level 12 the positive button sends 12, and another button sends -1.
        onClose(button == NormalPopup::PressedButtonType::Positive ? m_levelId : -1);
    });
}

void DownloadFailPopupLink::onClose(int levelId) {
    // The listeners read the id from the slot itself, not through it.
    void* userData = reinterpret_cast<void*>(static_cast<intptr_t>(levelId));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventNames::LEVEL_BUNDLE_RETRY_DOWNLOAD_EVENT, userData);
    // Cleared before the report, after which this object may no longer exist.
    m_popup = nullptr;
    notifyCompletionOnce();
}
