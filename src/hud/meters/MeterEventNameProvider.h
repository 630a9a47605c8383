#pragma once

#include <string>

// Every meter has its own copy of each meter event, so that several meters of one scene never
// hear each other: the meter's name, "_" and the event's fixed name.
class MeterEventNameProvider {
public:
    static std::string getMeterEventName(const std::string& meterName, const std::string& eventName) {
        return meterName + "_" + eventName;
    }
};

// The fixed names of the meter events the building blocks send and hear.
namespace MeterEvents {
inline constexpr const char* kProgressBarUpdating = "METER_PROGRESS_BAR_UPDATING_EVENT";
inline constexpr const char* kProgressBarUpdated = "METER_PROGRESS_BAR_UPDATED_EVENT";
inline constexpr const char* kButtonShownStateChange = "METER_BUTTON_SHOWN_STATE_CHANGE_EVENT";
inline constexpr const char* kButtonReset = "METER_UI_BUTTON_RESET_EVENT";
inline constexpr const char* kButtonActiveStateChange = "METER_BUTTON_ACTIVE_STATE_CHANGE_EVENT";
inline constexpr const char* kOnSpinStart = "METER_ON_SPIN_START_EVENT";
inline constexpr const char* kActivateButtonPressed = "METER_ACTIVATE_BTN_PRESSED_EVENT";
inline constexpr const char* kActivateButtonEnabled = "METER_ACTIVATE_BTN_ENABLED_EVENT";
}  // namespace MeterEvents
