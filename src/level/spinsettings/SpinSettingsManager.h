#pragma once

#include "level/settings/ISetIsFastSpin.h"
#include "level/spinsettings/SpinSettingsPerType.h"

// The spin timings of the level on screen and the player's fast-spin option. Every read uses the
// option's current value: the fast values while it is on, the normal ones otherwise. Asking for a
// value of the mechanic that is not in use is a contract violation.
class SpinSettingsManager : public ISetIsFastSpin {
public:
    SpinSettingsManager() = default;  // built-in defaults, mechanic Regular, fast spin off

    // Replaces the whole record; the fast-spin option stays.
    void setSpinSettingsPerType(const SpinSettingsPerType& spinSettingsPerType);
    void setIsFastSpin(bool isFastSpin) override { m_isFastSpin = isFastSpin; }
    bool isFastSpin() const { return m_isFastSpin; }
    bool isCascadingSpin() const;

    const SpinSettingsRegularSpinMechanic& getCurrentSpinSettingsRegularSpinMechanic() const;
    const SpinSettingsCascadingSpinMechanic& getCurrentSpinSettingsCascadingSpinMechanic() const;

    float getDelayBeforeFirstReelStopping() const;
    float getDelayBetweenEachReelStopping() const;
    float getDelayBetweenEachReelFastStopping() const;
    float getDelayBetweenEachReelSpinning() const;

private:
    SpinSettingsPerType m_spinSettingsPerType;
    bool m_isFastSpin = false;
};
