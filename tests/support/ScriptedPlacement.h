#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsHandler.h"
#include "ads/PlacementHandler.h"
#include "engine/app/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"
#include "support/AdFill.h"

// Placement tables as downloaded copies, and a placement that runs until the test says: one
// rewarded video the Java part holds and answers only when told. Header only.
namespace scriptedplacement {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A placement row: name, probability and the members given (flag name -> platform text).
inline Value placementRow(const std::string& name, int probability,
                          const std::vector<std::pair<std::string, std::string>>& flags) {
    ValueMap row{{"Placement", Value(name)}, {"Probability", Value(probability)}};
    for (const auto& [flag, platforms] : flags) {
        row[flag] = Value(platforms);
    }
    return Value(row);
}
inline Value orderRow(const std::string& type, int priority) {
    return Value(ValueMap{{"Placement", Value(type)}, {"all", Value(priority)}});
}
inline ValueMap document(const ValueVector& rows) { return ValueMap{{"results", Value(rows)}}; }

inline bool cache(const char* fileName, const ValueMap& table) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + PlacementHandler::kCacheFolder;
    return files->createDirectory(folder) && files->writeValueMap(table, folder + fileName);
}

// The three tables as downloaded copies, then a new scheduler started from them; popups per
// placement < 0: a settings copy without rows.
inline void configure(const ValueVector& placementRows, const ValueVector& orderRows, int popupsPerPlacement,
                      const std::shared_ptr<IEngineDelegate>& wallet) {
    PlacementHandler::destroyInstance();
    cache(PlacementHandler::kPlacementFile, document(placementRows));
    cache(PlacementHandler::kOrderFile, document(orderRows));
    cache(PlacementHandler::kSettingsFile,
          popupsPerPlacement < 0 ? ValueMap()
                                 : document({Value(ValueMap{{"PopupsPerPlacement", Value(popupsPerPlacement)}})}));
    PlacementHandler::initializePlacement(wallet);
}

// A rewarded video the Java part holds, within the placement-ad allowance.
inline void videoReady() {
    adfill::detail::useTable(AdsHandler::kLimitTable,
                             {Value(ValueMap{{"Type", Value(AdsHandler::kPlacementAdsLimit)}, {"DaysWait", Value(0)},
                                             {"LimitSession", Value(10)}, {"LimitDay", Value(10)}})});
    adfill::reportVideo(true);
}

// The Java part's outcome of the video shown (the scheduler hears it on the next frame).
inline void videoCloses(bool rewarded) {
    NDKHelper::dispatchMessage("adClosedCallback",
                               Value(ValueMap{{"adType", Value(0)}, {"giveReward", Value(rewarded)}}));
}

// Starts the placement "scripted" whose one task waits for videoCloses(); `onEnd` as given.
inline void startScripted(engine::Node* parent, const PlacementHandler::PlacementsEndFuncCB& onEnd,
                          const std::shared_ptr<IEngineDelegate>& wallet = nullptr) {
    videoReady();
    configure({placementRow("scripted", 100, {{"VideoAd", "all"}})}, {orderRow("VideoAd", 1)}, 1, wallet);
    PlacementHandler::showPlacementAt("scripted", parent, onEnd);
}

}  // namespace scriptedplacement
