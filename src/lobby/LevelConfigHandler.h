#pragma once

#include <string>

// The level catalogue. For now the folder of a downloaded level bundle, which level validation
// needs, and the level count from the bundled level folders; the catalogue itself arrives with
// the lobby.
class LevelConfigHandler {
public:
    // The writable path + "ModuleLevelConfig/Level" + index + "/"; the folder may not exist.
    static std::string getLevelPathByIndex(int levelIndex);
    // One more than the highest index i with a folder "levels/level<i>/" in the resource root,
    // so a walk over the indices 0 to count - 1 reaches every bundled level; 0 without any.
    static int getTotalLevelCount();
    // Deletes the cached remote level table, the writable path + "ModuleLevelConfig/LevelsConfig.plist",
    // when it exists, so that the next start fetches the table anew.
    static void removeParseConfiguration();
};
