/*
 * Stores the moment of a share as whole epoch seconds and measures the time passed since such a
 * moment.
 */
#include "ads/Share/XPlatformShareUtils.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"

void XPlatformShareUtils::setShareTime() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(kShareTimeKey, static_cast<int>(engine::Clock::nowTime()));
    store->flush();
}

int XPlatformShareUtils::getShareTime() { return engine::KeyValueStore::getInstance()->getInt(kShareTimeKey, 0); }

// Passing 0, the value for no share, yields the full epoch time; a clock set back yields a
// negative result.
double XPlatformShareUtils::getResultTimeLeft(int since) {
    const double elapsed = static_cast<double>(engine::Clock::nowTime()) - since;
    engine::log(engine::LogLevel::Debug, "XPlatformShareUtils", "TIme==%lf", elapsed);
    return elapsed;
}
