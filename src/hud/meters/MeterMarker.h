#pragma once

#include <string>

namespace engine {
class CustomEventListener;
class EventDispatcher;
class Node;
namespace ui {
class LoadingBar;
}
}  // namespace engine

// Keeps an optional marker at the tip of a meter's fill by following the bar's updating event.
// Marker and bar share a parent, so the tip's x is already in the marker's space. Without a marker
// node it registers nothing; reset and the destructor remove its listener.
class MeterMarker {
public:
    MeterMarker();
    ~MeterMarker();
    MeterMarker(const MeterMarker&) = delete;
    MeterMarker& operator=(const MeterMarker&) = delete;

    void init(engine::ui::LoadingBar* bar, engine::Node* markerNode, const std::string& meterName);
    void reset();

    void onMeterProgressBarUpdate();
    float calculateMarkerXPosition() const;

private:
    void addMeterProgressBarUpdatingLisener();
    void removeMeterProgressBarUpdatingLisener();

    engine::ui::LoadingBar* m_progressBar;
    engine::Node* m_markerNode;
    engine::EventDispatcher* m_eventDispatcher;
    engine::CustomEventListener* m_meterProgressBarUpdatingListener;
    std::string m_meterName;
};
