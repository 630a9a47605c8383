#pragma once

#include "level/spinsettings/SpinMechanic.h"
#include "level/spinsettings/SpinSettingsCascadingSpinMechanic.h"
#include "level/spinsettings/SpinSettingsRegularSpinMechanic.h"

// The spin timings of a game or a level: the mechanic in use and, for each mechanic, one set of
// values for normal spins and one for the player's fast-spin option. Only the pair of the mechanic
// in use may be read or replaced; the other pair keeps its defaults. Copies are member-wise.
class SpinSettingsPerType {
public:
    SpinMechanic getSpinMechanic() const { return m_spinMechanic; }
    void setSpinMechanic(SpinMechanic spinMechanic) { m_spinMechanic = spinMechanic; }

    const SpinSettingsRegularSpinMechanic& getRegularSpinSettingsRegularSpinMechanic() const;
    const SpinSettingsRegularSpinMechanic& getFastSpinSettingsRegularSpinMechanic() const;
    const SpinSettingsCascadingSpinMechanic& getRegularSpinSettingsCascadingSpinMechanic() const;
    const SpinSettingsCascadingSpinMechanic& getFastSpinSettingsCascadingSpinMechanic() const;

    void setRegularSpinSettingsRegularSpinMechanic(const SpinSettingsRegularSpinMechanic& settings);
    void setFastSpinSettingsRegularSpinMechanic(const SpinSettingsRegularSpinMechanic& settings);
    void setRegularSpinSettingsCascadingSpinMechanic(const SpinSettingsCascadingSpinMechanic& settings);
    void setFastSpinSettingsCascadingSpinMechanic(const SpinSettingsCascadingSpinMechanic& settings);

private:
    void requireRegular() const;
    void requireCascading() const;

    SpinMechanic m_spinMechanic = SpinMechanic::Regular;
    SpinSettingsRegularSpinMechanic m_regularSpinSettingsRegularSpinMechanic;
    SpinSettingsRegularSpinMechanic m_fastSpinSettingsRegularSpinMechanic;
    SpinSettingsCascadingSpinMechanic m_regularSpinSettingsCascadingSpinMechanic;
    SpinSettingsCascadingSpinMechanic m_fastSpinSettingsCascadingSpinMechanic;
};
