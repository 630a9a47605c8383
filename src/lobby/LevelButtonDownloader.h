#pragma once

#include <string>

// Fetches a game's lobby button graphics into its own folder below the writable path. For now
// only the paths of what it writes, which the catalogue uses to find the files.
class LevelButtonDownloader {
public:
    // writable + "ModuleLevelConfig/LevelParts_" + id + "/Base_Sprite.png": the single picture.
    static std::string getLevelButtonGraphicsPath(int levelId);
    // The parts description "Level_Button_Parts_Info.json" in the same folder.
    static std::string getLevelButtonPartsGraphicsPath(int levelId);
    // writable + "ModuleLevelConfig/LevelParts_" + id + "/".
    static std::string getLevelButtonPartsGraphicsDirectoryPath(int levelId);
};
