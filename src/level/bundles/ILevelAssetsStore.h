#pragma once

#include <string>
#include <vector>

// What the level bundles ask of the store of level presentation assets, which lives with the
// views: load a level's assets once, check a downloaded file without storing it, and forget a
// level or everything.
class ILevelAssetsStore {
public:
    // A missing or malformed file and every broken rule are fatal; a cached level is not read again.
    virtual void load(const std::string& fileName, int levelIndex) = 0;
    // Reads and checks without storing and without stopping; false with the broken rule in `reason`.
    virtual bool validate(const std::string& fileName, std::string& reason) const = 0;
    // The same, and on success the grid-layer scene files the level's game modes name, each once.
    virtual bool validate(const std::string& fileName, std::string& reason,
                          std::vector<std::string>& gridLayerScenes) const = 0;
    virtual bool isLevelAssetDataLoaded(int levelIndex) const = 0;
    virtual void removeLevelAssetData(int levelIndex) = 0;
    virtual void clear() = 0;

protected:
    ~ILevelAssetsStore() = default;
};
