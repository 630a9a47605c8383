#pragma once

#include <map>
#include <string>

#include "level/settings/GameplaySettingsData.h"
#include "level/bundles/ILevelAssetsStore.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsParser.h"

// The parsed presentation of every loaded level, by level index, for the life of the app. A level
// is read once: loading it again does nothing until it is removed or the manager is cleared. A
// load or a check that fails leaves the loaded levels exactly as they were.
class LevelAssetsManager : public ILevelAssetsStore {
public:
    // The game-wide settings give every level its default spin settings.
    explicit LevelAssetsManager(const GameplaySettingsData& gameplaySettingsData);
    LevelAssetsManager(const LevelAssetsManager&) = delete;
    LevelAssetsManager& operator=(const LevelAssetsManager&) = delete;

    // For a bundled file: a missing or malformed file and every broken rule are fatal.
    void load(const std::string& fileName, int levelIndex) override;
    // For a downloaded file: reads and checks it with every rule of a load, stores nothing and
    // never stops the program; false with the broken rule's message in `reason`.
    bool validate(const std::string& fileName, std::string& reason) const override;
    bool validate(const std::string& fileName, std::string& reason,
                  std::vector<std::string>& gridLayerScenes) const override;

    // The reference stays valid until the level is removed or the manager is cleared.
    const LevelAssetsData& getLevelAssetsData(int levelIndex) const;
    bool isLevelAssetDataLoaded(int levelIndex) const override;
    void removeLevelAssetData(int levelIndex) override;
    void clear() override;

private:
    LevelAssetsData readLevelAssetsData(const std::string& fileName) const;

    std::map<int, LevelAssetsData> m_levelAssetsDataList;
    LevelAssetsParser m_levelAssetsParser;
};
