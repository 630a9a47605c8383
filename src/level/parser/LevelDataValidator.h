#pragma once

#include <map>
#include <string>
#include <vector>

class LevelManager;
struct LevelData;
struct SlotTile;

// Runs before a level is loaded. It stops the game when the level's file is missing, and when a
// level that is already cached no longer matches its file (a bundle replaced under a running
// game), after leaving a trail of what it saw in the crash report.
class LevelDataValidator {
public:
    explicit LevelDataValidator(const LevelManager& levelManager);

    // validateLevelConfigurationFile, then validateLoadedLevelData.
    void validate(const std::string& fileName, int levelIndex) const;
    void validateLevelConfigurationFile(const std::string& fileName, int levelIndex) const;
    void validateLoadedLevelData(const std::string& fileName, int levelIndex) const;

    // Texts of the crash-report lines.
    static std::string getTileIdentificatorsString(const std::vector<SlotTile>& tiles);
    static std::string getGameModeNamesString(const std::vector<std::string>& names);
    static std::string getTileIdentificatorsStringPerGameMode(
        const std::map<std::string, std::vector<SlotTile>>& tilesPerGameMode);
    static bool isTileNamesAndIdsSame(const std::vector<SlotTile>& lhs, const std::vector<SlotTile>& rhs);

private:
    void postCrashlyticsLog(const std::string& prefix, const LevelData& levelData) const;
    void postTileIdentificatorsCrashlyticsLog(const std::string& prefix, const std::string& gameModeName,
                                              const std::vector<SlotTile>& tiles) const;

    const LevelManager& m_levelManager;
};
