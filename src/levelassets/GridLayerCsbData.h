#pragma once

#include <map>
#include <string>
#include <vector>

// The grid layer editor scene of each game mode of a level (file names with their ".csb"). Every
// record starts with the default game mode's scene, "GridLayer.csb", so a level always has a grid
// for "Default" whether or not its presentation file names one.
class GridLayerCsbData {
public:
    static constexpr const char* kDefaultGridLayerCsb = "GridLayer.csb";

    GridLayerCsbData();

    // Sets (or overwrites, the built-in "Default" entry included) the scene of one game mode.
    void addData(const std::string& gameModeName, const std::string& gridLayerCsb);

    // Every configured game mode must be one of the level's; "Default" always is configured.
    void validateGridLayerCsbConfig(const std::vector<std::string>& gameModeNames) const;

    const std::map<std::string, std::string>& getGameModeNameToGridLayerCsb() const {
        return m_gameModeNameToGridLayerCsb;
    }

private:
    std::map<std::string, std::string> m_gameModeNameToGridLayerCsb;
};
