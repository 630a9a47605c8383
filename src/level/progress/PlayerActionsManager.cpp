/*
 * Accumulates per-level play counters in the key-value store and turns them into analytics events.
 * Each add method reads one stored value, raises it and writes it back, so no count is held in
 * memory between calls. The report walks the same keys level by level, posts the counters that are
 * not zero and clears them. Both sides build their keys with getKey, so a change of its format
 * would orphan the counts already stored. Spins are kept as an int, seconds as a double and the
 * bet and win sums as decimal text.
 */
#include "level/progress/PlayerActionsManager.h"

#include <cmath>
#include <limits>

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "level/progress/StoredNumber.h"
#include "lobby/LevelConfigHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "core/ConfigurationKeys.h"

namespace {

constexpr const char* kLogTag = "PlayerActions";

// The application's analytics entry point.
class AnalyticsHandlerSink : public PlayerActionsManager::IAnalyticsSink {
public:
    void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters,
                         bool sendNow) override {
        AnalyticsHandler::postCustomEvent(name, parameters, sendNow);
    }
    void postCustomEvent(const std::string& name, const std::string& value, bool sendNow) override {
        AnalyticsHandler::postCustomEvent(name, value, sendNow);
    }
    void endGameAnalyticsSession() override { AnalyticsHandler::endGameAnalyticsSession(); }
};

}  // namespace

PlayerActionsManager::PlayerActionsManager()
    : PlayerActionsManager(engine::KeyValueStore::getInstance(), std::make_shared<AnalyticsHandlerSink>()) {}

// The store is a plain pointer that this class never deletes, while the sink is shared and kept
// alive here.
PlayerActionsManager::PlayerActionsManager(engine::KeyValueStore* store, std::shared_ptr<IAnalyticsSink> analytics)
    : m_store(store), m_analytics(std::move(analytics)) {
    GAME_ASSERT(m_store != nullptr, "PlayerActionsManager needs a key-value store");
    GAME_ASSERT(m_analytics != nullptr, "PlayerActionsManager needs an analytics sink");
}

std::string PlayerActionsManager::getKey(const char* counterName, int levelIndex) {
    return CommonModuleUtils::getStdStringWithFormat("%s_%d", counterName, levelIndex);
}

// An updated application builds a new key, finds no flag under it and so counts as running its
// first report again.
std::string PlayerActionsManager::getFirstRunKey(const std::string& appVersion) {
    return CommonModuleUtils::getStdStringWithFormat("%s_%s", kFirstRunNoOfSpins, appVersion.c_str());
}

// Missing or empty text is an ordinary 0 and logs nothing; only text that fails to parse is
// logged.
long long PlayerActionsManager::readSum(const std::string& key) const {
    const std::string text = m_store->getString(key, "");
    if (text.empty()) {
        return 0;
    }
    long long value = 0;
    if (!stored_number::parseInteger(text, value)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "stored \"%s\" is not a number (\"%s\"); counted as 0",
                    key.c_str(), text.c_str());
        return 0;
    }
    return value;
}

long PlayerActionsManager::readSeconds(const std::string& key, bool* damaged) const {
    if (damaged != nullptr) {
        *damaged = false;
    }
    // NaN and infinity pass through trunc unchanged and are caught by isfinite. The upper test
    // uses >= because the maximum of a 64-bit long rounds up to 2^63 as a double, which no longer
    // fits; the minimum is a power of two and converts exactly.
    const double stored = std::trunc(m_store->getDouble(key, 0.0));
    // Converting a value outside the range of long is undefined; such a value is damage.
    if (!std::isfinite(stored) || stored < static_cast<double>(std::numeric_limits<long>::min()) ||
        stored >= static_cast<double>(std::numeric_limits<long>::max())) {
        engine::log(engine::LogLevel::Warn, kLogTag, "stored \"%s\" is not a number of seconds; counted as 0",
                    key.c_str());
        if (damaged != nullptr) {
            *damaged = true;
        }
        return 0;
    }
    return static_cast<long>(stored);
}

void PlayerActionsManager::addToUserSpinCount(int levelIndex) {
    const std::string key = getKey(kSpinsCounter, levelIndex);
    const int spins = m_store->getInt(key, 0);
    // At the largest int the count stays where it is, since one more would be signed overflow.
    m_store->setInt(key, spins < std::numeric_limits<int>::max() ? spins + 1 : spins);
}

void PlayerActionsManager::addToTimeSpentInLevel(long seconds, int levelIndex) {
    const std::string key = getKey(kTimeSpentCounter, levelIndex);
    const long total = static_cast<long>(stored_number::saturatingAdd(readSeconds(key), seconds));
    m_store->setDouble(key, static_cast<double>(total));
}

void PlayerActionsManager::addToSum(const char* counterName, long long amount, int levelIndex) {
    const std::string key = getKey(counterName, levelIndex);
    // A stored "250" and an amount of 50 become "300". Text keeps every digit of a 64-bit sum,
    // which a double would lose past 2^53.
    m_store->setString(key, CommonModuleUtils::getStringFromLongLong(stored_number::saturatingAdd(readSum(key), amount)));
}

void PlayerActionsManager::addToBetAmount(long long amount, int levelIndex) {
    addToSum(kTotalBetCounter, amount, levelIndex);
}

void PlayerActionsManager::addToWinAmount(long long amount, int levelIndex) {
    addToSum(kTotalWinCounter, amount, levelIndex);
}

void PlayerActionsManager::logLoadingTime(float seconds) const {
    m_analytics->postCustomEvent(kLoadTimeEvent, CommonModuleUtils::getStringFromfloat(seconds), true);
}

void PlayerActionsManager::logUserActions() {
    const std::string firstRunKey =
        getFirstRunKey(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION));
    // Read once before the loop and cleared after it, so that every level of the first report sees
    // the same answer. A missing flag reads as true.
    const bool isFirstReportOfVersion = m_store->getBool(firstRunKey, true);
    const int levelCount = LevelConfigHandler::getTotalLevelCount();
    for (int levelIndex = 0; levelIndex < levelCount; ++levelIndex) {
        const std::string levelName = CommonModuleUtils::getStdStringWithFormat("Level%d", levelIndex);

        const std::string spinsKey = getKey(kSpinsCounter, levelIndex);
        const int spins = m_store->getInt(spinsKey, 0);
        if (spins != 0) {
            const std::map<std::string, std::string> parameters{
                {levelName, CommonModuleUtils::getStringFromInt(spins)}};
            m_analytics->postCustomEvent(kSpinsCounter, parameters, true);
            m_store->setInt(spinsKey, 0);
            // Sent only for levels with spins; a level first played after this report gets no
            // first-run event for the version.
            if (isFirstReportOfVersion) {
                m_analytics->postCustomEvent(kFirstRunNoOfSpins, parameters, true);
            }
        }

        const std::string timeKey = getKey(kTimeSpentCounter, levelIndex);
        bool damagedSeconds = false;
        const long seconds = readSeconds(timeKey, &damagedSeconds);
        if (seconds != 0) {
            m_analytics->postCustomEvent(kTimeSpentCounter,
                                         {{levelName, CommonModuleUtils::getStringFromLong(seconds)}}, true);
        }
        // Damaged seconds read as 0 and would stay stored without the second test. A sound
        // fraction such as 0.7 also reads as 0 but is left alone.
        if (seconds != 0 || damagedSeconds) {
            m_store->setDouble(timeKey, 0.0);
        }

        for (const char* counterName : {kTotalBetCounter, kTotalWinCounter}) {
            const std::string key = getKey(counterName, levelIndex);
            // The raw text is kept beside the sum because a sum of 0 may mean a missing value, a
            // stored "0" or damage.
            const std::string text = m_store->getString(key, "");
            const long long sum = readSum(key);
            if (sum != 0) {
                m_analytics->postCustomEvent(counterName, {{levelName, CommonModuleUtils::getStringFromLongLong(sum)}},
                                             true);
                m_store->setString(key, "");
            } else if (!text.empty() && text != "0") {
                // A damaged sum is dropped here so that it is not logged again in every report.
                m_store->setString(key, "");
            }
        }
    }
    // Written even when no level had anything to report, so an empty first report also uses up the
    // version's flag.
    m_store->setBool(firstRunKey, false);
    m_analytics->endGameAnalyticsSession();
}
