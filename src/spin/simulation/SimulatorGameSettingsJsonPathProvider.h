#pragma once

#include <string>

#include "level/settings/AbstractGameSettingsJsonPathProvider.h"

// Reads the game settings of a simulation run from one folder only: a simulation never uses a
// downloaded settings file, so both paths are the same.
class SimulatorGameSettingsJsonPathProvider : public AbstractGameSettingsJsonPathProvider {
public:
    // The folder is used as given: it must end in its separator ("settings/").
    explicit SimulatorGameSettingsJsonPathProvider(std::string folder) : m_folder(std::move(folder)) {}

    std::string getGameSettingsJsonPath() const override { return getDefaultGameSettingsJsonPath(); }
    std::string getDefaultGameSettingsJsonPath() const override { return m_folder + "GameSettings.json"; }

private:
    std::string m_folder;
};
