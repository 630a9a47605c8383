/*
 * Turns every updating event of one meter into a new x for the marker, worked out from the bar's
 * own position, width and percent. init binds the bar, the marker and the meter name; after that
 * the event alone drives the position, until reset or destruction unbinds it. The listener's
 * callback captures this object, so the listener must be gone before the object is.
 */
#include "hud/meters/MeterMarker.h"

#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/LoadingBar.h"
#include "hud/meters/MeterEventNameProvider.h"

MeterMarker::MeterMarker()
    : m_progressBar(nullptr),
      m_markerNode(nullptr),
      m_eventDispatcher(engine::Director::getInstance()->getEventDispatcher()),
      m_meterProgressBarUpdatingListener(nullptr) {}

MeterMarker::~MeterMarker() { removeMeterProgressBarUpdatingLisener(); }

void MeterMarker::init(engine::ui::LoadingBar* bar, engine::Node* markerNode, const std::string& meterName) {
    // Removes the listener of an earlier init first; otherwise its pointer would be overwritten
    // and the old listener would stay registered.
    reset();
    m_meterName = meterName;
    m_progressBar = bar;
    m_markerNode = markerNode;
    // onMeterProgressBarUpdate uses the node unchecked, so a listener is added only when there is
    // a node to move.
    if (m_markerNode != nullptr) {
        addMeterProgressBarUpdatingLisener();
    }
}

void MeterMarker::reset() {
    m_progressBar = nullptr;
    m_markerNode = nullptr;
    removeMeterProgressBarUpdatingLisener();
}

void MeterMarker::onMeterProgressBarUpdate() {
    m_markerNode->setPosition(engine::Vec2(calculateMarkerXPosition(), m_markerNode->getPositionY()));
}

// The anchor term leads from the bar's position back to its left edge. With x 100, width 200,
// anchor 0.5 and 25 percent: 100 + 50 - 100 = 50, which is 50 past the left edge at 0.
float MeterMarker::calculateMarkerXPosition() const {
    const float width = m_progressBar->getBoundingBox().size.width;
    return m_progressBar->getPositionX() + width * m_progressBar->getPercent() / 100.0f -
           width * m_progressBar->getAnchorPoint().x;
}

void MeterMarker::addMeterProgressBarUpdatingLisener() {
    m_meterProgressBarUpdatingListener = m_eventDispatcher->addCustomEventListener(
        MeterEventNameProvider::getMeterEventName(m_meterName, MeterEvents::kProgressBarUpdating),
        [this](engine::CustomEvent*) { onMeterProgressBarUpdate(); });
}

void MeterMarker::removeMeterProgressBarUpdatingLisener() {
    if (m_meterProgressBarUpdatingListener != nullptr) {
        m_eventDispatcher->removeEventListener(m_meterProgressBarUpdatingListener);
        m_meterProgressBarUpdatingListener = nullptr;
    }
}
