/*
 * Guards four sets of timings, two per mechanic, so that a set is read or replaced only while its
 * mechanic is selected. Each getter and setter of a set first calls requireRegular or
 * requireCascading, which test m_spinMechanic. Code that fills a cascading record therefore has to
 * call setSpinMechanic first, since a new object starts as Regular.
 */
#include "level/spinsettings/SpinSettingsPerType.h"

#include "level/parser/SettingsRule.h"

void SpinSettingsPerType::requireRegular() const {
    SETTINGS_RULE(m_spinMechanic == SpinMechanic::Regular,
                  "When calling this function SpinMechanic should be Regular.");
}

// Changing the mechanic moves only this check and clears nothing: after a switch to Cascading and
// back, the regular sets still hold their earlier values.
void SpinSettingsPerType::requireCascading() const {
    SETTINGS_RULE(m_spinMechanic == SpinMechanic::Cascading,
                  "When calling this function SpinMechanic should be Cascading.");
}

// The first "Regular" in the name means normal speed as opposed to fast; the second means the
// mechanic.
const SpinSettingsRegularSpinMechanic& SpinSettingsPerType::getRegularSpinSettingsRegularSpinMechanic() const {
    requireRegular();
    return m_regularSpinSettingsRegularSpinMechanic;
}

const SpinSettingsRegularSpinMechanic& SpinSettingsPerType::getFastSpinSettingsRegularSpinMechanic() const {
    requireRegular();
    return m_fastSpinSettingsRegularSpinMechanic;
}

const SpinSettingsCascadingSpinMechanic& SpinSettingsPerType::getRegularSpinSettingsCascadingSpinMechanic() const {
    requireCascading();
    return m_regularSpinSettingsCascadingSpinMechanic;
}

const SpinSettingsCascadingSpinMechanic& SpinSettingsPerType::getFastSpinSettingsCascadingSpinMechanic() const {
    requireCascading();
    return m_fastSpinSettingsCascadingSpinMechanic;
}

void SpinSettingsPerType::setRegularSpinSettingsRegularSpinMechanic(const SpinSettingsRegularSpinMechanic& settings) {
    requireRegular();
    m_regularSpinSettingsRegularSpinMechanic = settings;
}

void SpinSettingsPerType::setFastSpinSettingsRegularSpinMechanic(const SpinSettingsRegularSpinMechanic& settings) {
    requireRegular();
    m_fastSpinSettingsRegularSpinMechanic = settings;
}

void SpinSettingsPerType::setRegularSpinSettingsCascadingSpinMechanic(
    const SpinSettingsCascadingSpinMechanic& settings) {
    requireCascading();
    m_regularSpinSettingsCascadingSpinMechanic = settings;
}

void SpinSettingsPerType::setFastSpinSettingsCascadingSpinMechanic(const SpinSettingsCascadingSpinMechanic& settings) {
    requireCascading();
    m_fastSpinSettingsCascadingSpinMechanic = settings;
}
