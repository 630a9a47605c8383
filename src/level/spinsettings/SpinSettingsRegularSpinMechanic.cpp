/*
 * Guards the delays of the regular mechanic: each setter runs the shared check before it assigns.
 */
#include "level/spinsettings/SpinSettingsRegularSpinMechanic.h"

#include "level/parser/SettingsRule.h"

namespace {

// The message names no delay: every delay of both mechanics shares it.
void requirePositiveDelay(float seconds) { SETTINGS_RULE(seconds > 0.0f, "Delay  needs to be greater than 0."); }

}  // namespace

void SpinSettingsRegularSpinMechanic::setDelayBeforeFirstReelStopping(float seconds) {
    // The check asks for `> 0` rather than rejecting `<= 0`, so NaN fails it along with zero and
    // negative values.
    requirePositiveDelay(seconds);
    m_delayBeforeFirstReelStopping = seconds;
}

void SpinSettingsRegularSpinMechanic::setDelayBetweenEachReelStopping(float seconds) {
    requirePositiveDelay(seconds);
    m_delayBetweenEachReelStopping = seconds;
}

void SpinSettingsRegularSpinMechanic::setDelayBetweenEachReelFastStopping(float seconds) {
    requirePositiveDelay(seconds);
    m_delayBetweenEachReelFastStopping = seconds;
}
