#pragma once

#include <string>

#include "level/settings/AbstractGameSettingsJsonPathProvider.h"

// The bundled game settings, read from their absolute path so tests may move the resource root.
class BundledSettingsPath : public AbstractGameSettingsJsonPathProvider {
public:
    std::string getGameSettingsJsonPath() const override { return path(); }
    std::string getDefaultGameSettingsJsonPath() const override { return path(); }
    static std::string path() { return std::string(SLOT_RESOURCES_DIR) + "data/GameSettings.json"; }
};
