#pragma once

#include "level/spinsettings/ReelSettingsCascadingSpinMechanic.h"

// The spin timings of the cascading mechanic, for either normal or fast spins.
class SpinSettingsCascadingSpinMechanic {
public:
    float getDelayBetweenEachReelSpinning() const { return m_delayBetweenEachReelSpinning; }
    const ReelSettingsCascadingSpinMechanic& getReelSettings() const { return m_reelSettings; }

    void setDelayBetweenEachReelSpinning(float seconds);  // > 0
    void setReelSettings(const ReelSettingsCascadingSpinMechanic& reelSettings) { m_reelSettings = reelSettings; }

private:
    float m_delayBetweenEachReelSpinning = 2.0f;
    ReelSettingsCascadingSpinMechanic m_reelSettings;
};
