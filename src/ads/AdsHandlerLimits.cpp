/*
 * Loads the limits for each kind of ad from a configuration file into m_adLimits, then answers
 * from them whether another ad may be offered now. The record methods raise a session counter in
 * the handler and a dated counter in the key-value store, and the validity methods compare both
 * with the loaded row. Limits have to be loaded before the first check, because a kind without a
 * row is refused.
 */
#include <map>
#include <string>

#include "ads/AdsHandler.h"
#include "ads/ModuleTable.h"
#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "services/config/ParseHandler.h"

// The rationing of ads: per session in the handler, per UTC day in the key-value store.

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The date is part of the key, so a new date starts counting from 0 without anything being reset.
std::string dayKey(const char* prefix) { return prefix + CommonModuleUtils::getCurrentDateString(); }

}  // namespace

bool AdsHandler::loadAdLimitConfiguration(const std::string& tableName, const std::string& path) {
    const engine::ValueMap document = engine::FileUtils::getInstance()->readValueMap(path);
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end()) {
        // Without the results member the limits loaded earlier stay as they are.
        return false;
    }
    // A type the file does not name keeps its record.
    for (const engine::Value& entry : results->second.asValueVector()) {
        if (!entry.isMap()) {
            engine::log(engine::LogLevel::Warn, kLogTag, "a row of %s that is not a dictionary is skipped",
                        tableName.c_str());
            continue;
        }
        const engine::ValueMap& row = entry.asValueMap();
        const auto type = row.find("Type");
        AdsLimitModel limit;
        limit.setAdLimitType(type != row.end() && type->second.isString() ? type->second.asString() : std::string());
        limit.setDaysWait(ModuleTable::integerOf(row, ModuleTable::kDaysWaitKey));
        limit.setLimitSession(ModuleTable::integerOf(row, "LimitSession"));
        limit.setLimitDay(ModuleTable::integerOf(row, "LimitDay"));
        // Rows are keyed by type, so of two rows with the same type the later one wins.
        m_adLimits[limit.getAdLimitType()] = limit;
    }
    return true;
}

const AdsLimitModel* AdsHandler::getAdLimit(const std::string& type) const {
    const auto found = m_adLimits.find(type);
    if (found == m_adLimits.end()) {
        // No row for it: such ads are not offered rather than offered without a limit.
        engine::log(engine::LogLevel::Warn, kLogTag, "no \"%s\" ad limit: not allowed", type.c_str());
        return nullptr;
    }
    return &found->second;
}

void AdsHandler::recordForDayLimit(const char* dayKeyPrefix, int32_t& sessionCount) {
    ++sessionCount;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string key = dayKey(dayKeyPrefix);
    // Flushed right after the write, so the day's count outlasts the process, while the session
    // count lives in memory only.
    store->setInt(key, store->getInt(key, 0) + 1);
    store->flush();
}

void AdsHandler::recordRewardedVideoForDayLimit() { recordForDayLimit(kRewardedVideoDayKey, m_sessionVideos); }

void AdsHandler::recordOfferWallForDayLimit() { recordForDayLimit(kOfferWallDayKey, m_sessionOfferWalls); }

void AdsHandler::recordPlacementAdsForDayLimit() { recordForDayLimit(kPlacementAdsDayKey, m_sessionPlacementAds); }

bool AdsHandler::isWithinLimits(const char* type, int32_t sessionCount, const char* dayKeyPrefix) const {
    const AdsLimitModel* limit = getAdLimit(type);
    // Both comparisons are strict: with a session limit of 3, a count of 2 passes and a count of 3
    // does not. A limit of 0 allows no ad.
    return limit != nullptr && sessionCount < limit->getLimitSession() &&
           engine::KeyValueStore::getInstance()->getInt(dayKey(dayKeyPrefix), 0) < limit->getLimitDay();
}

bool AdsHandler::installedForDays(int32_t days) {
    const double installed = CommonModuleUtils::getCurrentTimeInSeconds() -
                             static_cast<double>(CommonModule::getGameInstallTime());
    // For 2 days the game must have been installed for at least 172800 seconds. An install time
    // ahead of the clock gives a negative age, which fails even for 0 days.
    return installed >= static_cast<double>(days) * kSecondsPerDay;
}

bool AdsHandler::isRewardedVideoValidForDayLimit() const {
    return isWithinLimits(kRewardedVideoLimit, m_sessionVideos, kRewardedVideoDayKey);
}

bool AdsHandler::isOfferWallValidForDayLimit() const {
    return isWithinLimits(kOfferWallLimit, m_sessionOfferWalls, kOfferWallDayKey);
}

bool AdsHandler::isPlacementAdsValidForDayLimit() const {
    const AdsLimitModel* limit = getAdLimit(kPlacementAdsLimit);
    return limit != nullptr && isWithinLimits(kPlacementAdsLimit, m_sessionPlacementAds, kPlacementAdsDayKey) &&
           installedForDays(limit->getDaysWait());
}

bool AdsHandler::isBannerAdsValidForDayToShow() const {
    // Banners depend on the days since installation alone; the row's session and day limits are
    // not consulted.
    const AdsLimitModel* limit = getAdLimit(kBannerAdsLimit);
    return limit != nullptr && installedForDays(limit->getDaysWait());
}

void AdsHandler::onAdsLimitSessionEndedEvent() {
    // The day counts in the store are left alone, so a new session does not renew the day's
    // allowance.
    m_sessionOfferWalls = 0;
    m_sessionVideos = 0;
    m_sessionPlacementAds = 0;
}
