/*
 * Picks the fast or the normal set of spin timings and hands out single delays from it. The two
 * getCurrent methods make that choice, and the delay getters go through them. The sets come from
 * the per-type record, which checks the mechanic on every read.
 */
#include "level/spinsettings/SpinSettingsManager.h"

void SpinSettingsManager::setSpinSettingsPerType(const SpinSettingsPerType& spinSettingsPerType) {
    m_spinSettingsPerType = spinSettingsPerType;
}

// Tells a caller which getters it may use: the two stopping delays and the delay before the first
// stop need Regular, the spinning delay needs Cascading.
bool SpinSettingsManager::isCascadingSpin() const {
    return m_spinSettingsPerType.getSpinMechanic() == SpinMechanic::Cascading;
}

// The reference points into m_spinSettingsPerType, so the values behind it change when
// setSpinSettingsPerType assigns a new record.
const SpinSettingsRegularSpinMechanic& SpinSettingsManager::getCurrentSpinSettingsRegularSpinMechanic() const {
    return m_isFastSpin ? m_spinSettingsPerType.getFastSpinSettingsRegularSpinMechanic()
                        : m_spinSettingsPerType.getRegularSpinSettingsRegularSpinMechanic();
}

const SpinSettingsCascadingSpinMechanic& SpinSettingsManager::getCurrentSpinSettingsCascadingSpinMechanic() const {
    return m_isFastSpin ? m_spinSettingsPerType.getFastSpinSettingsCascadingSpinMechanic()
                        : m_spinSettingsPerType.getRegularSpinSettingsCascadingSpinMechanic();
}

float SpinSettingsManager::getDelayBeforeFirstReelStopping() const {
    return getCurrentSpinSettingsRegularSpinMechanic().getDelayBeforeFirstReelStopping();
}

float SpinSettingsManager::getDelayBetweenEachReelStopping() const {
    return getCurrentSpinSettingsRegularSpinMechanic().getDelayBetweenEachReelStopping();
}

float SpinSettingsManager::getDelayBetweenEachReelFastStopping() const {
    return getCurrentSpinSettingsRegularSpinMechanic().getDelayBetweenEachReelFastStopping();
}

float SpinSettingsManager::getDelayBetweenEachReelSpinning() const {
    return getCurrentSpinSettingsCascadingSpinMechanic().getDelayBetweenEachReelSpinning();
}
