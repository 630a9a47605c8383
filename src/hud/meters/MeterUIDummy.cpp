/*
 * Ends whatever waits on a view inside the call itself: a non-empty callback is run directly, and
 * an animated progress update dispatches its completion event without any bar having moved.
 */
#include "hud/meters/MeterUIDummy.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterUIImpl.h"

void MeterUIDummy::showMeterUI(std::function<void()> onShown) {
    if (onShown) {
        onShown();
    }
}

void MeterUIDummy::setMeterProgressValueAnimated(int, bool) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        MeterEventNameProvider::getMeterEventName(m_meterName, MeterUIImpl::kProgressBarAnimationCompletedEvent));
}

// Tiles and size are ignored, so zero tiles end the same way.
void MeterUIDummy::runFlowAnimation(const std::map<engine::Vec2, std::string>&, const engine::Size&,
                                    std::function<void()> onFinished) const {
    if (onFinished) {
        onFinished();
    }
}
