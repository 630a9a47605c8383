#include "Profile.h"

#include <algorithm>
#include <string>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/services/KeyValueStore.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelUnlockHandler.h"

namespace slothost {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kNoon = kSecondsPerDay / 2;

std::string levelKey(const char* prefix, int level) { return prefix + std::to_string(level); }

}  // namespace

bool writeProfile(const PlayerProfile& profile, const std::map<int, int>& dayWaits, int64_t nowSeconds,
                  engine::KeyValueStore& store) {
    // In the forms the player's record writes them.
    if (profile.stars) {
        store.setString(PlayerProgressManager::kStarsKey, CommonModuleUtils::getStringFromInt(*profile.stars));
    }
    if (profile.xp) {
        store.setString(PlayerProgressManager::kXpKey, CommonModuleUtils::getStringFromDouble(*profile.xp));
    }
    if (profile.credits) {
        store.setString(PlayerProgressManager::kCreditsKey, CommonModuleUtils::getStringFromLongLong(*profile.credits));
    }
    if (profile.days) {
        const int64_t before = static_cast<int64_t>(*profile.days) - 1;
        store.setString(CommonModule::kGameInstallTimeKey, std::to_string(nowSeconds - before * kSecondsPerDay));
        // The stamp of the first day of play, counted from today's noon so that a daylight-saving
        // hour cannot move it to a neighbouring day.
        const int64_t firstDay =
            LevelUnlockHandler::dayStampOf(LevelUnlockHandler::dayStampOf(nowSeconds) + kNoon - before * kSecondsPerDay);
        for (const auto& [level, waited] : dayWaits) {
            const std::string stampKey = levelKey(LevelUnlockHandler::kUnlockTimeKeyPrefix, level);
            const std::string countKey = levelKey(LevelUnlockHandler::kUnlockDayLevelKeyPrefix, level);
            if (before == 0) {
                // A first day: the launch starts every count, as for a new player.
                store.remove(stampKey);
                store.remove(countKey);
                continue;
            }
            // The days before today counted from the first, as far as the game counts: the
            // launch's count of today then finds a run of days in a row (or, for other games, a
            // day since the stamp) and adds today to a game still locked.
            store.setInt64(stampKey, firstDay);
            store.setInt(countKey, static_cast<int>(std::min<int64_t>(before, std::max(waited, 0))));
        }
    }
    return store.flush();
}

}  // namespace slothost
