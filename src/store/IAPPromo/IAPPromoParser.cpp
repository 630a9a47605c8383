/*
 * Reads one promotion row, a dictionary of loosely typed values, into the fields of a model the
 * caller already made. Small helpers fetch a member by key as text or number and map the type and
 * offer words to enums; another builds the address of the graphics package from the row, the
 * resolution text and the file-server setting. No state is kept between calls. An unknown type or
 * offer word is not an error here: it comes out as UNDEFINED or NONE, and the registry drops such
 * a model afterwards.
 */
#include "store/IAPPromo/IAPPromoParser.h"

#include <algorithm>
#include <cctype>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/ResolutionSelector.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "store/IAPPromo/IAPPromoModel.h"

namespace {

constexpr const char* kLogTag = "IAPPromoParser";

std::string textOf(const engine::ValueMap& row, const char* key, const std::string& fallback = std::string()) {
    return IAPPromoParser::getValueForKey(row, key, engine::Value(fallback)).asString();
}

// The fallback serves a missing key only; a member that is present goes through asInt, whatever
// its type.
int32_t numberOf(const engine::ValueMap& row, const char* key, int32_t fallback) {
    return IAPPromoParser::getValueForKey(row, key, engine::Value(fallback)).asInt();
}

// Compared in lower case, so "FirstTime" and "firsttime" both give FIRST_TIME; empty or other text
// gives UNDEFINED.
IAPPromoType typeOf(const std::string& text) {
    const std::string lower = CommonModuleUtils::toLower(text);
    if (lower == "firsttime") {
        return IAPPromoType::FIRST_TIME;
    }
    return lower == "lowcoins" ? IAPPromoType::LOW_COINS : IAPPromoType::UNDEFINED;
}

IAPPromoOffer offerOf(const std::string& text) {
    const std::string lower = CommonModuleUtils::toLower(text);
    if (lower == "coins") {
        return IAPPromoOffer::COINS;
    }
    return lower == "price" ? IAPPromoOffer::PRICE : IAPPromoOffer::NONE;
}

// The package's address: the row's own, or the file server's copy of it.
std::string assetsUrlOf(const engine::ValueMap& row, const IAPPromoModel& model) {
    const std::string member = std::string(IAPPromoParser::kAssetsPrefix) + ResolutionSelector::getResultionString();
    const auto assets = row.find(member);
    if (assets == row.end()) {
        return std::string();
    }
    const engine::ValueMap& dictionary = assets->second.asValueMap();
    const auto url = dictionary.find("url");
    if (url == dictionary.end() || !url->second.isString()) {
        // The row's other values still make a promotion; it runs with its default scene.
        engine::log(engine::LogLevel::Error, kLogTag, "promotion '%s': %s holds no \"url\", no package",
                    model.m_name.c_str(), member.c_str());
        return std::string();
    }
    // Without the file server the row's own address is used as it stands; the id check below
    // concerns just the path that is built from the id.
    if (!CommonModule::useFileServer()) {
        return url->second.asString();
    }
    if (!IAPPromoParser::isSafeObjectId(model.m_objectId)) {
        engine::log(engine::LogLevel::Error, kLogTag, "promotion '%s': object id '%s' cannot name a server path",
                    model.m_name.c_str(), model.m_objectId.c_str());
        return std::string();
    }
    // With id "promo_7" and resolution text "hd" the address ends in
    // "/IAPPromo/promo_7/Assets_hd.zip". The row's "url" text is not used here, yet it had to be
    // present to get this far.
    return CommonModule::getFileServerPath() + ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION) +
           "/IAPPromo/" + model.m_objectId + "/" + member + ".zip";
}

}  // namespace

engine::Value IAPPromoParser::getValueForKey(const engine::ValueMap& valueMap, const std::string& key,
                                             const engine::Value& fallback) {
    const auto found = valueMap.find(key);
    return found != valueMap.end() ? found->second : fallback;
}

bool IAPPromoParser::isSafeObjectId(const std::string& objectId) {
    if (objectId.empty()) {
        return false;
    }
    for (const char c : objectId) {
        // The cast matters: std::isalnum is undefined for a negative char, which a UTF-8 byte can
        // be. "a-1_b" passes; "../x" fails at its first dot.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

void IAPPromoParser::parseAndMakeIAPPRomoModel(const engine::Value& row, const std::shared_ptr<IAPPromoModel>& model) {
    const engine::ValueMap& values = row.asValueMap();
    IAPPromoModel& promo = *model;
    promo.m_name = textOf(values, "Name");
    promo.m_objectId = textOf(values, "objectId", "default_id");
    // Needs the name and the object id set just above: the name goes into the log lines, the id
    // into the server path.
    promo.m_assetsUrl = assetsUrlOf(values, promo);
    promo.m_iap1ObjectId = textOf(values, "IAP1");
    promo.m_iap2ObjectId = textOf(values, "IAP2");
    promo.m_packageName = textOf(values, "PackageName");

    promo.m_daysPostInstall = numberOf(values, "DaysPostInstall", 0);
    promo.m_timer = numberOf(values, "Timer", 0);
    ENGINE_SOFT_ASSERT(promo.m_timer >= 0, "parseAndMakeIAPPRomoModel: Timer can not be negative");
    // Corrected whatever the soft assert does: a Timer of -5 becomes 0, which means not
    // time-limited.
    if (promo.m_timer < 0) {
        promo.m_timer = 0;
    }
    promo.m_repeat = numberOf(values, "Repeat", 1);
    ENGINE_SOFT_ASSERT(promo.m_repeat >= 1, "parseAndMakeIAPPRomoModel: Repeat must be at least 1");
    if (promo.m_repeat < 1) {
        promo.m_repeat = 1;
    }
    promo.m_repeatEnd = numberOf(values, "RepeatEnd", -1);

    promo.m_notification = textOf(values, "Notification");

    promo.m_limitDay = numberOf(values, "LimitDay", 0);
    promo.m_limitSession = numberOf(values, "LimitSession", 0);
    promo.m_limitSessionTime = numberOf(values, "LimitSessionTime", 0);
    promo.m_numberOfSpinsToSkip = std::max(numberOf(values, "NumberOfSpinsToSkip", 0), 0);

    promo.m_type = typeOf(textOf(values, "Type"));
    promo.m_offer = offerOf(textOf(values, "Offer"));

    promo.m_lowCoinsValue = numberOf(values, "LowCoinsValue", 0);
    promo.m_updatedAt = textOf(values, "updatedAt");
}
