#pragma once

#include <string>
#include <utility>
#include <vector>

#include "commonui/LocalizationHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "rewards/ConsecutiveDailyRewardData.h"

namespace dailybonustest {

// The game's own resources, scenes, sounds and English texts, in a frame of the given size.
inline engine::testing::HarnessOptions resources(engine::Size frame = {2048, 1152}) {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    options.frameSize = frame;
    return options;
}

inline void useGameContent() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
        files->addSearchPath(folder);
    }
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
}

inline void leaveGameContent() {
    SingletonRegistry::destroyAll();
    LocalizationHandler::reset();
}

// A row of a days table; a missing amount is left out of the row.
inline engine::Value row(int day, double coins, double gems) {
    engine::ValueMap fields{{"Day", engine::Value(day)}};
    if (coins != 0) fields.emplace("Coins", engine::Value(coins));
    if (gems != 0) fields.emplace("Gems", engine::Value(gems));
    return engine::Value(std::move(fields));
}

inline engine::ValueMap table(engine::ValueVector rows) {
    return engine::ValueMap{{"results", engine::Value(std::move(rows))}};
}

// What a report carried, as "kind:amount" entries.
inline std::vector<std::string> described(const std::vector<ConsecutiveDailyRewardData>& rewards) {
    std::vector<std::string> entries;
    for (const ConsecutiveDailyRewardData& reward : rewards) {
        entries.push_back(std::to_string(reward.type) + ":" + std::to_string(reward.amount));
    }
    return entries;
}

}  // namespace dailybonustest
