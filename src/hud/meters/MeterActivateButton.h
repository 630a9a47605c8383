#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
class EventDispatcher;
class EventListener;
class Node;
class Ref;
class Timeline;
namespace ui {
class Button;
}
}  // namespace engine

// The optional button with which the player starts a full meter's reward. The meter view drives it
// only through this meter's events (shown state, active state, spin start, reset); it announces a
// press and its own enabling the same way. Without a button node it is absent and hears nothing.
class MeterActivateButton {
public:
    MeterActivateButton();
    ~MeterActivateButton();
    MeterActivateButton(const MeterActivateButton&) = delete;
    MeterActivateButton& operator=(const MeterActivateButton&) = delete;

    // buttonNode: the scene's nested "nodeActivatorButton", or null when the meter has no button.
    void init(engine::Node* buttonNode, const std::string& meterName);
    void reset();

    void activateBtnPressed(engine::Ref* sender, engine::ui::TouchEventType touchPhase);
    void enable();
    void disable();
    void onEnableAnimationFinish();
    void show();
    void hide();
    // Set by this meter's active-state event; cleared by reset.
    bool isActive() const { return m_isActive; }

private:
    void addMeterButtonShowListener();
    void addMeterUIResetListener();
    void addMeterButtonActiveStateChangeListener();
    void addMeterOnSpinStartListener();
    void removeAllListeners();
    std::string eventName(const char* name) const;
    bool isNodeVisible() const;

    engine::Node* m_buttonNode;
    engine::Timeline* m_timeline;
    engine::ui::Button* m_activatorButton;
    engine::EventDispatcher* m_eventDispatcher;
    engine::EventListener* m_shownStateListener;
    engine::EventListener* m_resetListener;
    engine::EventListener* m_activeStateListener;
    engine::EventListener* m_spinStartListener;
    bool m_isActive;
    std::string m_meterName;
};
