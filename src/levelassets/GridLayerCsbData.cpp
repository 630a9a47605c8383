/*
 * Keeps one scene file name per game mode in a map seeded at construction, which later records
 * extend or overwrite before the whole map is checked against the level's modes.
 */
#include "levelassets/GridLayerCsbData.h"

#include <algorithm>

#include "level/modes/GameMode.h"
#include "level/parser/SettingsRule.h"

GridLayerCsbData::GridLayerCsbData()
    : m_gameModeNameToGridLayerCsb{{GameMode::m_defaultGameModeName, kDefaultGridLayerCsb}} {}

void GridLayerCsbData::addData(const std::string& gameModeName, const std::string& gridLayerCsb) {
    SETTINGS_RULE(!gameModeName.empty(), "!gameModeName.empty()");
    SETTINGS_RULE(!gridLayerCsb.empty(), "!gridLayerCsb.empty()");
    m_gameModeNameToGridLayerCsb[gameModeName] = gridLayerCsb;
}

void GridLayerCsbData::validateGridLayerCsbConfig(const std::vector<std::string>& gameModeNames) const {
    // Checks one direction only: a mode in gameModeNames that has no entry here passes.
    for (const auto& entry : m_gameModeNameToGridLayerCsb) {
        const bool known = std::find(gameModeNames.begin(), gameModeNames.end(), entry.first) != gameModeNames.end();
        SETTINGS_RULE(known, "Invalid GameModeName in GridLayerData");
    }
}
