#pragma once

#include <string>

// Fetches a game's jackpot definition below the writable path. For now only the path of the
// file it writes, which the catalogue prefers over the bundled one.
class LevelJackpotJsonDownloader {
public:
    // writable + "ModuleLevelConfig/Jackpot" + id + ".json".
    static std::string getLevelJackpotJsonFileNameWithPath(int levelId);
};
