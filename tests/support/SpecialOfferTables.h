#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "store/SpecialOffer/SpecialOfferModelDumper.h"
#include "store/SpecialOfferHandler.h"

// The special offers a test plays with, set up the way the game gets them: rows of the offers
// table written as its cache, each offer's state file, and the handler's own loading. Header only.
namespace offertables {

// One row of the offers table: a timed offer giving `multiplier` for `minutes` whichever way it is
// activated (a mystery gift ignores both), by the method named, enabled and without limits unless
// the row is changed.
inline engine::ValueMap offerRow(const std::string& type, int multiplier = 2, int minutes = 10,
                                 const std::string& method = "VideoAd") {
    const std::string values = "{\"Multiplier\":" + std::to_string(multiplier) + ",\"Timer\":" +
                               std::to_string(minutes) + "}";
    engine::ValueMap row{{"objectId", engine::Value("offer" + type)},
                         {"Type", engine::Value(type)},
                         {"IsEnabled", engine::Value(true)},
                         {"limit_per_day", engine::Value(-1)},
                         {"limit_per_session", engine::Value(-1)},
                         {"ActivationMethod", engine::Value(method)}};
    if (type != "MysteryGift") {
        row["ValueByActivationMethod"] = engine::Value("{\"IAP\":" + values + ",\"SecondaryCurrency\":" + values +
                                                       ",\"VideoAd\":" + values + "}");
    }
    return row;
}

inline std::string offersCachePath() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    return files->getWritablePath() + SpecialOfferModelDumper::kFolder + "/" + SpecialOfferHandler::kOffersTable +
           ".plist";
}

// The rows as the cached table, loaded by the handler as at start-up.
inline void useOffers(const engine::ValueVector& rows) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath() + SpecialOfferModelDumper::kFolder);
    files->writeValueMap(engine::ValueMap{{"results", engine::Value(rows)}}, offersCachePath());
    SpecialOfferHandler::getInstance()->loadLocalConfigs();
}

// The state file of the offer with that id, as the game writes it.
inline void writeState(const std::string& objectId, int64_t startTime, int shown = 0, int dayIndex = 1,
                       int activationType = 0) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath() + SpecialOfferModelDumper::kFolder);
    files->writeText(SpecialOfferModelDumper::stateFilePath(objectId),
                     "{\"startTime\":" + std::to_string(startTime) + ",\"shown\":" + std::to_string(shown) +
                         ",\"dayIndex\":" + std::to_string(dayIndex) +
                         ",\"offerActivationType\":" + std::to_string(activationType) + "}");
}

// The type's text in the offers table.
inline std::string typeText(SpecialOfferType type) {
    switch (type) {
        case SpecialOfferType::FREE_SPINS_MULTIPLIER:
            return "FreeSpinsMultiplier";
        case SpecialOfferType::WIN_MULTIPLIER:
            return "WinMultiplier";
        case SpecialOfferType::XP_MULTIPLIER:
            return "XPMultiplier";
        case SpecialOfferType::LEVEL_UP_MULTIPLIER:
            return "LevelUpMultiplier";
        case SpecialOfferType::MYSTERY_GIFT:
            return "MysteryGift";
        case SpecialOfferType::NONE:
            break;
    }
    return "";
}

// The special-offer button's table as its cache (with "Offers" and whatever else the record
// says), used at the next load of the offers.
inline void useButton(const engine::ValueMap& record) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath() + SpecialOfferModelDumper::kFolder);
    files->writeValueMap(engine::ValueMap{{"results", engine::Value(engine::ValueVector{engine::Value(record)})}},
                         files->getWritablePath() + SpecialOfferModelDumper::kFolder + "/SpecialOfferButton.plist");
}

// A timed offer of the type running with `secondsLeft` left and that multiplier: a row of
// `minutes` and a state file that started it long enough ago, among the other rows.
inline void runOffer(const std::string& type, int64_t secondsLeft, int multiplier, engine::ValueVector rows = {},
                     int minutes = 30) {
    const int64_t now = engine::Clock::nowMilliseconds() / 1000;
    writeState("offer" + type, now + secondsLeft - static_cast<int64_t>(minutes) * 60);
    rows.emplace_back(offerRow(type, multiplier, minutes));
    useOffers(rows);
}

inline void runOffer(SpecialOfferType type, int64_t secondsLeft, int multiplier, engine::ValueVector rows = {},
                     int minutes = 30) {
    runOffer(typeText(type), secondsLeft, multiplier, std::move(rows), minutes);
}

}  // namespace offertables
