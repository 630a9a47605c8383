#pragma once

#include "level/settings/AbstractGameSettingsJsonPathProvider.h"

// The game's own choice: the copy downloaded from the remote "GameSettings" table when there is
// one, else the bundled "data/GameSettings.json".
class GameSettingsJsonPathProvider : public AbstractGameSettingsJsonPathProvider {
public:
    std::string getGameSettingsJsonPath() const override;
    std::string getDefaultGameSettingsJsonPath() const override;

    // Where the downloaded copy lives: the writable path + "GameSettingsFromParse.json".
    static std::string getDownloadedGameSettingsJsonPath();
};
