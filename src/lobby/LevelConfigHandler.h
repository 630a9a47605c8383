#pragma once

#include <string>

// The level catalogue. For now only the folder of a downloaded level bundle, which level
// validation needs; the catalogue itself arrives with the lobby.
class LevelConfigHandler {
public:
    // The writable path + "ModuleLevelConfig/Level" + index + "/"; the folder may not exist.
    static std::string getLevelPathByIndex(int levelIndex);
};
