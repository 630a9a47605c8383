/*
 * Saves and restores one offer's progress as a small JSON object. Both directions run the same
 * member functions from `m_serializers`, with `writing` choosing the side, so a field's two halves
 * stay next to each other. Reading first checks the members' types, then fills a copy of the
 * offer, and assigns it back once the whole list has run. The shown count is stored with the
 * in-game day it belongs to and is dropped when that day is not the current one.
 */
#include "store/SpecialOffer/SpecialOfferModelDumper.h"

#include <cmath>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "core/ConfigRule.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// The keys as they stand in files already written. Renaming `startTime` or `dayIndex` would have
// those files refused, since both are required; renaming one of the other two would quietly lose
// its value.
const char* const kStartTime = "startTime";
const char* const kShown = "shown";
const char* const kDayIndex = "dayIndex";
const char* const kActivationType = "offerActivationType";

}  // namespace

// The order matters on reading: the activation type comes last because its step ends with
// `initValues`, which then finds the start time and the shown count in place.
SpecialOfferModelDumper::SpecialOfferModelDumper()
    : m_serializers{&SpecialOfferModelDumper::serializeOfferStartTime, &SpecialOfferModelDumper::serializeOfferDayLimit,
                    &SpecialOfferModelDumper::serializeCurrentOfferActivationType} {}

std::string SpecialOfferModelDumper::stateFilePath(const std::string& objectId) {
    return files()->getWritablePath() + kFolder + "/specialOffer_" + objectId + ".json";
}

int32_t SpecialOfferModelDumper::_getInGameDayIndex() {
    // 86,399 seconds after installation is 0.99 days, truncated to 0, so day 1; 90,000 seconds is
    // 1.04 days, so day 2. Truncation goes towards zero, so a clock set back to half a day before
    // installation still gives day 1.
    const double days =
        (CommonModuleUtils::getCurrentTimeInSeconds() - static_cast<double>(CommonModule::getGameInstallTime())) /
        86400.0;
    return static_cast<int32_t>(std::trunc(days)) + 1;
}

// The offer is not const because the serializers share one signature for both directions; with
// `writing` true they change nothing in it.
bool SpecialOfferModelDumper::dump(SpecialOfferDataModel& offer) const {
    rapidjson::Document document(rapidjson::kObjectType);
    for (const Serializer serializer : m_serializers) {
        (this->*serializer)(document, offer, true);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return files()->writeText(stateFilePath(offer.m_objectId), std::string_view(buffer.GetString(), buffer.GetSize()));
}

bool SpecialOfferModelDumper::restoreFromDump(SpecialOfferDataModel& offer) const {
    AnalyticsHandler::postCrashlyticsCustomLog("Restoring offer " + offer.m_objectId);
    const std::string path = stateFilePath(offer.m_objectId);
    if (!files()->fileExists(path)) {
        return true;
    }
    const std::string text = files()->readText(path);
    // Read into a copy: a file refused half way leaves the record as configured.
    SpecialOfferDataModel restored = offer;
    try {
        // While this object lives, a broken rule throws the violation caught below. That also
        // covers rules broken inside the serializers, such as the range of the activation type.
        const ScopedConfigValidation validation;
        rapidjson::Document document;
        // Must come first: `HasMember` may be asked only of an object, and the serializers read
        // with typed getters that rely on the checks here.
        CONFIG_RULE(engine::parseJson(document, text).empty() && document.IsObject(), "not a JSON object");
        CONFIG_RULE(document.HasMember(kStartTime) && document[kStartTime].IsInt64(), "no whole startTime");
        CONFIG_RULE(document.HasMember(kDayIndex) && document[kDayIndex].IsInt(), "no whole dayIndex");
        // The last two members may be absent: the count then reads as 0 and the activation method
        // falls back to the preferred one.
        CONFIG_RULE(!document.HasMember(kShown) || document[kShown].IsInt(), "shown is not whole");
        CONFIG_RULE(!document.HasMember(kActivationType) || document[kActivationType].IsInt(),
                    "offerActivationType is not whole");
        for (const Serializer serializer : m_serializers) {
            (this->*serializer)(document, restored, false);
        }
    } catch (const engine::ContractViolation&) {
        AnalyticsHandler::postCrashlyticsCustomLog("Parsing failed: " + text);
        // Kept for a look, out of the way of the next dump.
        if (!files()->renameFile(path, path + ".bad")) {
            // Once the file is gone, the next start finds nothing to restore and goes on with the
            // configured record.
            files()->removeFile(path);
        }
        return false;
    }
    offer = std::move(restored);
    return true;
}

void SpecialOfferModelDumper::serializeOfferStartTime(rapidjson::Document& document, SpecialOfferDataModel& offer,
                                                      bool writing) const {
    if (writing) {
        // `StringRef` keeps a pointer to the key, not a copy; the keys are literals and outlive
        // the document.
        document.AddMember(rapidjson::StringRef(kStartTime), rapidjson::Value(static_cast<int64_t>(offer.m_startTime)),
                           document.GetAllocator());
        return;
    }
    offer.setStartTime(document[kStartTime].GetInt64());
}

void SpecialOfferModelDumper::serializeOfferDayLimit(rapidjson::Document& document, SpecialOfferDataModel& offer,
                                                     bool writing) const {
    if (writing) {
        document.AddMember(rapidjson::StringRef(kShown), rapidjson::Value(offer.m_shownToday), document.GetAllocator());
        document.AddMember(rapidjson::StringRef(kDayIndex), rapidjson::Value(_getInGameDayIndex()),
                           document.GetAllocator());
        return;
    }
    // Any other day, earlier or later, starts the count anew: 2 shown on day 3 reads as 2 on day 3
    // and as 0 on day 4.
    const bool sameDay = document[kDayIndex].GetInt() == _getInGameDayIndex();
    offer.m_shownToday = sameDay && document.HasMember(kShown) ? document[kShown].GetInt() : 0;
}

void SpecialOfferModelDumper::serializeCurrentOfferActivationType(rapidjson::Document& document,
                                                                  SpecialOfferDataModel& offer, bool writing) const {
    if (writing) {
        document.AddMember(rapidjson::StringRef(kActivationType),
                           rapidjson::Value(static_cast<int>(offer.m_activationMethod)), document.GetAllocator());
        return;
    }
    SpecialOfferActivationMethod method = offer.m_preferedActivationMethod;
    if (document.HasMember(kActivationType)) {
        // Only the low byte counts: 257 reads as 1, and 256 reads as 0, which keeps the preferred
        // method chosen above.
        const int stored = document[kActivationType].GetInt() & 0xff;
        CONFIG_RULE(stored <= static_cast<int>(SpecialOfferActivationMethod::IAP), "offerActivationType out of range");
        if (stored != 0) {
            method = static_cast<SpecialOfferActivationMethod>(stored);
        }
    }
    offer.setActivationMethod(method);
    offer.initValues();
}
