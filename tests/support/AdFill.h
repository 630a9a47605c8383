#pragma once

#include <string>

#include "ads/AdsHandler.h"
#include "engine/base/Types.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"

// What the Java part reports of its ads, for the tests of the game's features that offer them:
// a network table naming the network, limits that let its kind through, and the cache status
// that says it holds an ad, delivered as the bridge delivers it. Header only.
namespace adfill {

namespace detail {

inline void useTable(const std::string& tableName, const engine::ValueVector& rows) {
    engine::FileUtils::getInstance()->writeValueMap(engine::ValueMap{{"results", engine::Value(rows)}},
                                                    AdsHandler::cachedTablePath(tableName));
    AdsHandler::getInstance()->loadParseConfiguration(tableName);
}

inline engine::Value row(const std::string& network) {
    return engine::Value(engine::ValueMap{{"Network", engine::Value(network)}, {"all", engine::Value(1)}});
}

}  // namespace detail

// A rewarded video ready at "admob", or none.
inline void reportVideo(bool ready) {
    detail::useTable(AdsHandler::kVideoTable, {detail::row("admob")});
    engine::ValueMap status;
    if (ready) {
        status["AdMobVideo"] = engine::Value(true);
    }
    NDKHelper::dispatchMessage("setAdsCacheStatus", engine::Value(status));
}

// A banner of that size ready at the network ("admob" or "facebookad"); an empty name: none.
inline void reportBanner(const std::string& network, const engine::Size& size) {
    detail::useTable(AdsHandler::kBannerTable, {detail::row("admob"), detail::row("facebookad")});
    detail::useTable(AdsHandler::kLimitTable,
                     {engine::Value(engine::ValueMap{{"Type", engine::Value(AdsHandler::kBannerAdsLimit)},
                                                     {"DaysWait", engine::Value(0)}})});
    engine::ValueMap status;
    if (!network.empty()) {
        status[network == "facebookad" ? "FacebookAdBanner" : "AdMobBanner"] = engine::Value(
            engine::ValueMap{{"cached", engine::Value(true)}, {"width", engine::Value(size.width)},
                             {"height", engine::Value(size.height)}});
    }
    NDKHelper::dispatchMessage("setAdsCacheStatus", engine::Value(status));
}

}  // namespace adfill
