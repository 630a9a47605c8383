#include "shell/links/WheelSpinPopupLink.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "services/analytics/AnalyticsHandler.h"
#include "shell/links/PopupLinkHandlers.h"

WheelSpinPopupLink::WheelSpinPopupLink(PlayerProgressManager& playerProgressManager,
                                       const engine::ui::ImageView* wheelImage)
    : m_playerProgressManager(playerProgressManager), m_wheelImage(wheelImage) {}

void WheelSpinPopupLink::process() {
    AnalyticsHandler::postCustomEvent(kDisplayEvent, "1", true);
    const PopupLinkHandlers& handlers = PopupLinkHandlers::current();
    const int status = handlers.getWheelSpinStatus ? handlers.getWheelSpinStatus() : -1;
    if (!handlers.performWheelSpinAction || (status != kStatusReady && status != kStatusSpeedUp)) {
        notifyCompletionOnce();
        return;
    }
    handlers.performWheelSpinAction(ViewManager::getPopupLayer(), m_wheelImage,
                                    guardCallback([this] { notifyCompletionOnce(); }));
}
