/*
 * Checks the delay before storing it; 0 and negative values break the rule.
 */
#include "level/spinsettings/SpinSettingsCascadingSpinMechanic.h"

#include "level/parser/SettingsRule.h"

void SpinSettingsCascadingSpinMechanic::setDelayBetweenEachReelSpinning(float seconds) {
    SETTINGS_RULE(seconds > 0.0f, "Delay  needs to be greater than 0.");
    m_delayBetweenEachReelSpinning = seconds;
}
