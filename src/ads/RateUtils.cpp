/*
 * Keeps the rate prompt's counters and flags in the engine's key-value store and carries out the
 * rating itself. Getters read the store afresh, and a key that was never written reads as 0, false
 * or an empty string. The one value outside the store is the launch-wide mark, which is shared as
 * a plain static.
 */
#include "ads/RateUtils.h"

#include "ads/ExternalUrl.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ConfigurationStorageHandler.h"

namespace {
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

int nowSeconds() { return static_cast<int>(engine::Clock::nowTime()); }
}  // namespace

// Held in memory only, so it does not survive the process as the stored flags do.
bool RateUtils::isRatePopupScheduled = false;

void RateUtils::setRateTime() {
    store()->setInt(kRateTimeKey, nowSeconds());
    store()->flush();
}

int RateUtils::getRateTime() { return store()->getInt(kRateTimeKey, 0); }

// Widening to double comes before the subtraction. With start 1000 and now 4600 the result is
// 3600; a start of 0 gives the full epoch time.
double RateUtils::getResultTimeLeft(int start) { return static_cast<double>(nowSeconds()) - start; }

int RateUtils::getSessionsCount() { return store()->getInt(kSessionCountKey, 0); }

void RateUtils::setSessionsCount(int count) {
    store()->setInt(kSessionCountKey, count);
    store()->flush();
}

bool RateUtils::getIsGameRatingDone() { return store()->getBool(kRateDoneKey, false); }

void RateUtils::setIsGameRatingDone(bool done) {
    store()->setBool(kRateDoneKey, done);
    store()->flush();
}

std::string RateUtils::getLastSessionVersion() { return store()->getString(kLastSessionVersionKey, ""); }

void RateUtils::setLastSessionVersion(const std::string& version) {
    store()->setString(kLastSessionVersionKey, version);
    store()->flush();
}

bool RateUtils::getHasRatePopupDisplayed() { return store()->getBool(kRatePopupDisplayedKey, false); }

void RateUtils::setHasRatePopupDisplayed(bool displayed) {
    store()->setBool(kRatePopupDisplayedKey, displayed);
    store()->flush();
}

// The rating is recorded and flushed before the store opens, so it counts whatever the player does
// there.
void RateUtils::performRateAction() {
    AnalyticsHandler::postGeneralEvent("rateUsDialog");
    setIsGameRatingDone(true);
    ExternalUrl::open(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::UNIVERSAL_STORE_URL),
                      "RateUtils");
}
