// When a game may be played: its release day after the install, the stars it asks, the days it
// waits to unlock, the daily prompt about a locked game, and the bundle a game still needs.
#include <cstdint>
#include <utility>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "lobby/LevelBundleDownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/LevelConfigModel.h"
#include "lobby/LevelUnlockHandler.h"
#include "services/notifications/LocalNotificationHandler.h"

namespace {

constexpr int kDirtyBundleVersion = -2;
constexpr int64_t kSecondsPerDay = 86400;

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// Signed, so that a release time minus now goes below zero once the release has passed, instead of
// wrapping to a huge value.
int64_t now() { return static_cast<int64_t>(CommonModuleUtils::getCurrentTimeInSeconds()); }

}  // namespace

// --- Day-unlock prompt ---------------------------------------------------------------------

std::string LevelConfigHandler::unlockLimitDayKey(int levelId) {
    // The date is part of the key, so the count of shown prompts starts again at 0 on a new day
    // without any reset. The temporary date string lives until the whole call has returned, which
    // keeps its c_str() valid.
    return CommonModuleUtils::getStdStringWithFormat("%s%s_%d", kUnlockLimitDayKeyPrefix,
                                                     CommonModuleUtils::getCurrentDateString().c_str(), levelId);
}

// Returns the first game in the order of m_activeLevelIds that is still locked, has prompts left
// today and has a picture to show, or -1. With a limit of 2 and two prompts already shown, 2 < 2
// fails and the search moves on to the next locked game; a limit of 0 turns prompts off for that
// game. Each active id must have a record, because at() throws for an unknown one.
int LevelConfigHandler::findLevelForUnlockPrompt() {
    LevelConfigHandler* handler = getInstance();
    if (!handler->m_levelUnlockHandler) {
        return -1;  // no day counted before the start-up
    }
    for (const int levelId : handler->m_activeLevelIds) {
        if (handler->m_levelUnlockHandler->isLevelUnlocked(levelId)) {
            continue;
        }
        const int shown = engine::KeyValueStore::getInstance()->getInt(unlockLimitDayKey(levelId), 0);
        const bool hasPicture = files()->fileExists(getLevelButtonInfoPartPath(levelId)) ||
                                files()->fileExists(getLevelButtonImagePath(levelId));
        if (shown < handler->m_levels.at(levelId)->m_unlockPopupLimit && hasPicture) {
            return levelId;
        }
    }
    return -1;
}

bool LevelConfigHandler::shouldShowLevelUnlockUI() { return findLevelForUnlockPrompt() >= 0; }

void LevelConfigHandler::showLevelUnlockUI(engine::Node* parent, std::function<void()> onDone) {
    const int levelId = findLevelForUnlockPrompt();
    // With nothing to show, onDone still runs, so a caller that waits for it before going on is
    // not left hanging.
    if (levelId < 0) {
        if (onDone) {
            onDone();
        }
        return;
    }
    // The prompt is counted and flushed before it opens, so it uses up one of today's prompts even
    // if the app is closed while it is showing.
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string key = unlockLimitDayKey(levelId);
    store->setInt(key, store->getInt(key, 0) + 1);
    store->flush();
    const LevelUnlockStatus status = findRecord(levelId)->m_isUnlockDaysConsecutive
                                         ? LevelUnlockStatus::LockedByConsecutiveDays
                                         : LevelUnlockStatus::LockedByDays;
    LevelUnlockHandler::showLevelUnlockUI(parent, std::move(onDone), levelId, status,
                                          getTotalUnlockDaysForLevel(levelId),
                                          getRemainingUnlockDaysForLevel(levelId));
}

void LevelConfigHandler::showLevelUnlockCongratulationUI(engine::Node* parent, std::function<void(bool)> onClosed,
                                                         int levelId) {
    LevelUnlockHandler::showLevelUnlockCongratulationUI(parent, std::move(onClosed), levelId);
}

// --- Unlock and bundle decisions -----------------------------------------------------------

bool LevelConfigHandler::checkAndSchedulePostInstallNotification(int levelId, int daysPostInstall,
                                                                 const std::string& message) {
    // True means the game is still held back. A game with a stored bundle version, or one whose
    // release time has come, gives false and leaves the notice alone.
    const std::string versionKey = LevelBundleDownloader::kBundleVersionKeyPrefix + std::to_string(levelId);
    if (engine::KeyValueStore::getInstance()->getInt(versionKey, LevelBundleDownloader::kNeverStoredVersion) !=
        LevelBundleDownloader::kNeverStoredVersion) {
        return false;
    }
    // Installed at 1000 with 2 days to wait, at time 87400 this gives 1000 + 172800 - 87400 =
    // 86400, one day left. The cast comes before the multiplication so that a large day count
    // cannot overflow an int.
    const int64_t remaining =
        CommonModule::getGameInstallTime() + static_cast<int64_t>(daysPostInstall) * kSecondsPerDay - now();
    if (remaining <= 0) {
        return false;
    }
    // One notice for all held-back games: it announces the one released first (the earlier row on a tie).
    LevelConfigHandler* handler = getInstance();
    // 0 can stand for "no notice yet" because remaining is above 0 here. Rows with 200, 100 and
    // 100 seconds left register at 200, again at 100, and not for the third, yet all three return
    // true.
    if (handler->m_postInstallNoticeRemaining == 0 || remaining < handler->m_postInstallNoticeRemaining) {
        handler->m_postInstallNoticeRemaining = remaining;
        LocalNotificationHandler::registerLocalNotification(kPostInstallNotificationKey, message,
                                                            static_cast<double>(remaining), false);
    }
    return true;
}

// The id check must come first: the record is dereferenced below without a null test.
bool LevelConfigHandler::checkDaysPostInstall(int levelId) {
    if (!throwAssertForInvalidValue(levelId)) {
        return false;
    }
    const int64_t releaseTime = CommonModule::getGameInstallTime() +
                                static_cast<int64_t>(findRecord(levelId)->m_daysPostInstall) * kSecondsPerDay;
    // In whole seconds, "less than 1" means the release time is reached: release 500 at time 500
    // gives 0 and passes, at time 499 it gives 1 and does not. This agrees with the remaining <= 0
    // test of the notification.
    return releaseTime - now() < 1;
}

// The first unmet condition decides the status: release day, then stars, then days. A game short
// of both stars and days is therefore reported as locked by stars. Having exactly the required
// stars is enough, and an invalid id comes back as NotReleased through checkDaysPostInstall.
LevelUnlockStatus LevelConfigHandler::getLevelUnlockStatus(int levelId, int stars) {
    if (!checkDaysPostInstall(levelId)) {
        return LevelUnlockStatus::NotReleased;
    }
    if (stars < getUnlockStarsRequired(levelId)) {
        return LevelUnlockStatus::LockedByStars;
    }
    const LevelConfigModel* record = findRecord(levelId);
    const std::shared_ptr<LevelUnlockHandler>& unlock = getInstance()->m_levelUnlockHandler;
    // Without the unlock handler (before the start-up ran) no day has been counted.
    if (!record->m_hasUnlockDays || (unlock && unlock->isLevelUnlocked(levelId))) {
        return LevelUnlockStatus::Unlocked;
    }
    return record->m_isUnlockDaysConsecutive ? LevelUnlockStatus::LockedByConsecutiveDays
                                             : LevelUnlockStatus::LockedByDays;
}

// An unknown id needs no download. The null test must stay in front, since the later conditions
// read the record; a game shipped with the app or marked as coming soon gives false whatever its
// bundle state.
bool LevelConfigHandler::isLevelBundleDownloadNeeded(int levelId) {
    const LevelConfigModel* record = findRecord(levelId);
    return record != nullptr && !record->m_isResourceLocal && LevelBundleDownloader::isDownloadNeeded(*record) &&
           !isComingSoonEnabled(levelId);
}

bool LevelConfigHandler::isLevelBundleUpdateNeeded(int levelId) {
    const LevelConfigModel* record = findRecord(levelId);
    return record != nullptr && !record->m_isResourceLocal && LevelBundleDownloader::isUpdateNeeded(*record) &&
           !isComingSoonEnabled(levelId);
}

void LevelConfigHandler::markLevelDirty(int levelId) { _markLevelDirty(levelId, true); }

// Overwrites the stored bundle version of the game. Pass flush as false when marking several
// games, and flush once afterwards, as checkAndMarkDeletedLevelFolders does.
void LevelConfigHandler::_markLevelDirty(int levelId, bool flush) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(LevelBundleDownloader::kBundleVersionKeyPrefix + std::to_string(levelId), kDirtyBundleVersion);
    if (flush) {
        store->flush();
    }
}

void LevelConfigHandler::checkAndMarkDeletedLevelFolders() {
    // Over the records' own ids, so a gap in the ids hides no game.
    for (const auto& [levelId, record] : m_levels) {
        // Only games whose bundle counts as present and current go on to the folder test. The
        // others are shipped, not offered yet, or already due for a download or update, so a mark
        // would add nothing.
        if (record->m_isResourceLocal || isComingSoonEnabled(levelId) || isLevelBundleDownloadNeeded(levelId) ||
            isLevelBundleUpdateNeeded(levelId)) {
            continue;
        }
        // The folder of the current resolution is tested, so a game stored only for another
        // resolution is marked as well.
        if (!files()->directoryExists(getLevelPathByIndex(levelId) + "gfx/" + m_resolution)) {
            _markLevelDirty(levelId, false);
        }
    }
    engine::KeyValueStore::getInstance()->flush();
}

// --- Day-based unlock ----------------------------------------------------------------------

int LevelConfigHandler::getRemainingUnlockDaysForLevel(int levelId) {
    // Before the start-up there is no handler and no day has been counted, so the full number is
    // still to go: a game that asks for 5 days reports 5.
    const std::shared_ptr<LevelUnlockHandler>& unlock = getInstance()->m_levelUnlockHandler;
    return unlock ? unlock->getRemainingUnlockDaysForLevel(levelId) : getTotalUnlockDaysForLevel(levelId);
}

// An empty list can mean that no game is ready or that the start-up has not run yet; callers
// cannot tell the two apart.
std::vector<int> LevelConfigHandler::getReadyLevels() {
    const std::shared_ptr<LevelUnlockHandler>& unlock = getInstance()->m_levelUnlockHandler;
    return unlock ? unlock->getReadyLevels() : std::vector<int>();
}

std::vector<int> LevelConfigHandler::getUnlockedLevels() {
    const std::shared_ptr<LevelUnlockHandler>& unlock = getInstance()->m_levelUnlockHandler;
    return unlock ? unlock->getUnlockedLevels() : std::vector<int>();
}

void LevelConfigHandler::clearUnlockedLevels() {
    // Without a handler there is nothing to clear, and the call does nothing.
    if (const std::shared_ptr<LevelUnlockHandler>& unlock = getInstance()->m_levelUnlockHandler) {
        unlock->clearUnlockedLevels();
    }
}
