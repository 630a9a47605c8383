/*
 * Brings a device's stored state up to date in four one-time steps, then flushes the key-value
 * store once for all of them. Each step asks isApplied about its own flag, does its work and sets
 * the flag through markApplied, so later runs pass it by. Folders go through removeWritableFolder,
 * while old values are read with a UserDefaultPatcher and written under the new keys. The order
 * counts: the mini-game step writes the two day bonus keys that the daily bonus step reads after
 * it.
 */
#include "shell/GamePatchHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "commonui/ResolutionSelector.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelConfigHandler.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "shell/UserDefaultPatcher.h"
#include "store/IAPPromoManager.h"

namespace {
constexpr const char* kInstallationDetectionFolder = "ModuleInstallationDetection/";
constexpr const char* kConsecutiveDayBonusFolder = "ModuleConsecutiveDayBonus/";

// Keys of the old mini-game version.
constexpr const char* kOldCreditsKey = "nStringCredits";
constexpr const char* kOldGemsKey = "nHomeBlueGems";
constexpr const char* kOldUnlockedLevelsKey = "sUnlockLevels";
constexpr const char* kOldStarsKeyFormat = "nStars_";
constexpr const char* kOldEnterTimeKey = "nEnterTime";
constexpr const char* kOldDailyIndexKey = "nDailyIndex";

// The day bonus's keys before and after its move.
constexpr const char* kDayBonusLoginTimeKey = "ConsecutiveDayBonusLoginTimeKey";
constexpr const char* kDayBonusDayKey = "ConsecutiveDayBonusDayKey";
constexpr const char* kLastClaimedTimeKey = ConsecutiveXDayBonusHandler::kLastClaimedTimeKey;
constexpr const char* kLastClaimedRewardDayKey = ConsecutiveXDayBonusHandler::kLastClaimedRewardDayKey;

// The stars of every unlocked old level ('1' at its position), summed in 64 bits so that no
// number of levels overflows; a star text that is not a number, or too large, counts 0.
int64_t unlockedLevelStars(const UserDefaultPatcher& patcher, const std::string& unlockedLevels) {
    // With "101" the keys read are nStars_0 and nStars_2; if they hold "3" and "2" the sum is 5. A
    // missing key reads as "0" and adds nothing.
    int64_t sum = 0;
    for (size_t i = 0; i < unlockedLevels.size(); ++i) {
        if (unlockedLevels[i] != '1') {
            continue;
        }
        const std::string key = kOldStarsKeyFormat + std::to_string(i);
        sum += UserDefaultPatcher::leadingInteger(patcher.getStringForKey(key.c_str(), "0")).value_or(0);
    }
    return sum;
}
}  // namespace

void GamePatchHandler::runAllValidGamePatches() {
    runResolutionChangePatch();
    runOldMiniGamePatch();
    runDailyBonusPatch();
    runMoreGamesRemovePatch();
    engine::KeyValueStore::getInstance()->flush();
}

void GamePatchHandler::runResolutionChangePatch() {
    // A screen that does not need the patch leaves without setting the flag, so the question is
    // asked again at the next run.
    if (!ResolutionSelector::resolutionChangePatchNeeded() || isApplied(kResolutionPatchKey)) {
        return;
    }
    removeWritableFolder(LevelConfigHandler::kStoredFolder);
    removeWritableFolder(IAPPromoManager::kPromotionFolder);
    removeWritableFolder(kInstallationDetectionFolder);
    // Set even when a folder stayed behind: removeWritableFolder only logs that and reports
    // nothing back.
    markApplied(kResolutionPatchKey);
}

void GamePatchHandler::runOldMiniGamePatch() {
    if (isApplied(kOldMiniGamePatchKey)) {
        return;
    }
    const UserDefaultPatcher patcher;
    const std::string credits = patcher.getStringForKey(kOldCreditsKey, "");
    // Credits stand for the whole old save. When they are missing or empty nothing is copied, so
    // the player's keys are not overwritten with blanks, and the patch still counts as applied.
    if (!credits.empty()) {
        const UserDefaultsDataStorageManager storage(engine::KeyValueStore::getInstance());
        storage.saveStringForKey(PlayerProgressManager::kCreditsKey, credits);
        storage.saveStringForKey(PlayerProgressManager::kGemsKey, patcher.getStringForKey(kOldGemsKey, ""));
        const std::string unlocked = patcher.getStringForKey(kOldUnlockedLevelsKey, "");
        storage.saveStringForKey(PlayerProgressManager::kStarsKey, std::to_string(unlockedLevelStars(patcher, unlocked)));
        storage.saveIntegerForKey(kDayBonusLoginTimeKey, patcher.getIntegerForKey(kOldEnterTimeKey, 0));
        storage.saveIntegerForKey(kDayBonusDayKey, patcher.getIntegerForKey(kOldDailyIndexKey, 0));
    }
    markApplied(kOldMiniGamePatchKey);
}

void GamePatchHandler::runDailyBonusPatch() {
    if (isApplied(kDailyBonusPatchKey)) {
        return;
    }
    removeWritableFolder(kConsecutiveDayBonusFolder);
    markApplied(kDailyBonusPatchKey);
    const UserDefaultPatcher patcher;
    const int loginTime = patcher.getIntegerForKey(kDayBonusLoginTimeKey, 0);
    // A stored day 5 becomes last claimed day 4; with no entry the default 0 becomes -1.
    const int day = patcher.getIntegerForKey(kDayBonusDayKey, 0);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The time goes in as text and the day as an int, so readers have to ask for the same types.
    store->setString(kLastClaimedTimeKey, std::to_string(loginTime));
    // The lowest int has no day before it; it stays itself rather than overflowing.
    store->setInt(kLastClaimedRewardDayKey, day > std::numeric_limits<int>::min() ? day - 1 : day);
}

void GamePatchHandler::runMoreGamesRemovePatch() {
    if (isApplied(kMoreGamesRemovePatchKey)) {
        return;
    }
    // The resolution patch removes this folder too, but only on screens that need that patch; here
    // the screen plays no part.
    removeWritableFolder(kInstallationDetectionFolder);
    markApplied(kMoreGamesRemovePatchKey);
}

bool GamePatchHandler::isApplied(const char* patchKey) {
    // No entry reads as false, so a device that has never run the patch gets it.
    return engine::KeyValueStore::getInstance()->getBool(patchKey, false);
}

void GamePatchHandler::markApplied(const char* patchKey) { engine::KeyValueStore::getInstance()->setBool(patchKey, true); }

void GamePatchHandler::removeWritableFolder(const char* folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // joinUnder may give no path; that case and a folder that does not exist both end quietly, as
    // there is nothing to delete.
    const std::optional<std::string> path = engine::FileUtils::joinUnder(files->getWritablePath(), folder);
    if (!path || !files->directoryExists(*path)) {
        return;
    }
    if (!files->removeDirectory(*path)) {
        engine::log(engine::LogLevel::Warn, "GamePatchHandler", "%s could not be removed", path->c_str());
    }
}
