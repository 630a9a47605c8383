#pragma once

#include <string>

#include "bonusengine/config/FloatBoundsConfig.h"

// One circular wheel.
struct BonusGameGridWheelConfig {
    float m_pickerAngle = 0.0f;  // degrees, clockwise
    // Turns per second: start and stop speed (min) and full speed (max).
    FloatBoundsConfig m_spinSpeed{0.1f, 1.0f};
    // Seconds before the wheel starts to stop; the spin uses whole seconds only.
    FloatBoundsConfig m_spinDuration{3.0f, 6.0f};
    std::string m_wheelType;  // "firewheel": sectors of extra-pick boxes get the fire background
    std::string m_pieBorderCsb;
    std::string m_fireSectorBg;
    std::string m_spinStartSfx;
    std::string m_spinStopSfx;
    std::string m_comment;
};
