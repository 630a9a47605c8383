#pragma once

#include "level/spinsettings/ReelSettingsRegularSpinMechanic.h"

// The spin timings of the regular mechanic, for either normal or fast spins. Every delay is in
// seconds and positive.
class SpinSettingsRegularSpinMechanic {
public:
    float getDelayBeforeFirstReelStopping() const { return m_delayBeforeFirstReelStopping; }
    float getDelayBetweenEachReelStopping() const { return m_delayBetweenEachReelStopping; }
    float getDelayBetweenEachReelFastStopping() const { return m_delayBetweenEachReelFastStopping; }
    const ReelSettingsRegularSpinMechanic& getReelSettings() const { return m_reelSettings; }

    void setDelayBeforeFirstReelStopping(float seconds);
    void setDelayBetweenEachReelStopping(float seconds);
    void setDelayBetweenEachReelFastStopping(float seconds);
    void setReelSettings(const ReelSettingsRegularSpinMechanic& reelSettings) { m_reelSettings = reelSettings; }

private:
    float m_delayBeforeFirstReelStopping = 2.0f;
    float m_delayBetweenEachReelStopping = 0.5f;
    float m_delayBetweenEachReelFastStopping = 0.2f;
    ReelSettingsRegularSpinMechanic m_reelSettings;
};
