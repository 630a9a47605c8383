#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "LevelAssetsTestSupport.h"
#include "level/settings/GameplaySettingsData.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsParser.h"

// Game-wide settings that differ from a default-constructed record, so a test can tell that a
// level took them.
inline GameplaySettingsData gameWideSettings() {
    SpinSettingsPerType spinSettings;
    SpinSettingsRegularSpinMechanic regular;
    regular.setDelayBeforeFirstReelStopping(1.75f);
    spinSettings.setRegularSpinSettingsRegularSpinMechanic(regular);
    SpinSettingsRegularSpinMechanic fast;
    fast.setDelayBetweenEachReelStopping(0.125f);
    spinSettings.setFastSpinSettingsRegularSpinMechanic(fast);
    return GameplaySettingsData(spinSettings, false, DelayBeforeWinAnimations(true, 0.5f));
}

inline LevelAssetsData parseAssets(const std::string& text) {
    return LevelAssetsParser(gameWideSettings()).parseLevelAssetsData(parseJson(text));
}

// A presentation file with one plain tile view and the given further top-level members.
inline std::string withTileViews(const std::string& members = "") {
    return R"({"TileViews": [{"ItemKey": 1, "Properties": {"Default": {}}}])" +
           (members.empty() ? std::string() : ", " + members) + "}";
}

inline std::string fixturePath(const std::string& name) { return std::string(SLOT_TEST_FIXTURES_DIR) + name; }

inline std::string fixtureText(const std::string& name) {
    std::ifstream file(fixturePath(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
