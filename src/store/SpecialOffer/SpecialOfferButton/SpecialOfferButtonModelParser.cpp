/*
 * Turns the button's table, read from a path or handed over in memory, into a model. The path
 * overload loads the file and passes it to the map overload, which looks up each key of the record
 * and lets the matching setter write its field. The setters run in whatever order the record's map
 * yields its keys, so none may rely on another having run. A field whose key is absent keeps the
 * model's default.
 */
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModelParser.h"

#include <algorithm>

#include "core/ConfigRule.h"
#include "engine/services/FileUtils.h"
#include "services/config/ParseHandler.h"
#include "store/SpecialOfferModelParser.h"

SpecialOfferButtonModelParser::SpecialOfferButtonModelParser()
    : m_setters{{"Offers", &SpecialOfferButtonModelParser::setOffers},
                {"Countdown", &SpecialOfferButtonModelParser::setCountdown},
                {"Interval", &SpecialOfferButtonModelParser::setInterval},
                {"DayLimit", &SpecialOfferButtonModelParser::setDayLimit},
                {"SessionLimit", &SpecialOfferButtonModelParser::setSessionLimit}} {}

SpecialOfferButtonModel SpecialOfferButtonModelParser::parse(const std::string& path, bool& ok) const {
    engine::ValueMap table = engine::FileUtils::getInstance()->readValueMap(path);
    return parse(table, ok);
}

SpecialOfferButtonModel SpecialOfferButtonModelParser::parse(engine::ValueMap& table, bool& ok) const {
    SpecialOfferButtonModel model;
    // Indexing makes a missing key read as null, so a missing and a null list end the same way
    // below.
    const engine::Value& results = table[ParseHandler::kResultsKey];
    if (results.isNull()) {
        ok = false;
        return model;
    }
    ok = true;
    const engine::ValueVector& buttonData = results.asValueVector();
    CONFIG_RULE(buttonData.size() <= 1, "buttonData.size() <= 1 && \"Multiple records for button data\"");
    // No record is a valid table: `ok` is already true and the caller gets the defaults.
    if (buttonData.empty()) {
        return model;
    }
    for (const auto& [key, value] : buttonData.front().asValueMap()) {
        const auto setter = m_setters.find(key);
        if (setter != m_setters.end()) {
            (this->*(setter->second))(model, value);
        }
    }
    return model;
}

// Appends the offers in the table's order. Names that map to NONE are skipped and a repeated offer
// keeps its first place: A, B, A gives A, B.
void SpecialOfferButtonModelParser::setOffers(SpecialOfferButtonModel& model, const engine::Value& value) const {
    for (const engine::Value& name : value.asValueVector()) {
        const SpecialOfferType type = SpecialOfferModelParser::getSpecialOfferTypeFromString(name.asString());
        if (type != SpecialOfferType::NONE &&
            std::find(model.offers.begin(), model.offers.end(), type) == model.offers.end()) {
            model.offers.push_back(type);
        }
    }
}

void SpecialOfferButtonModelParser::setCountdown(SpecialOfferButtonModel& model, const engine::Value& value) const {
    model.countdown = value.asInt();
}

void SpecialOfferButtonModelParser::setInterval(SpecialOfferButtonModel& model, const engine::Value& value) const {
    model.interval = value.asInt();
}

void SpecialOfferButtonModelParser::setDayLimit(SpecialOfferButtonModel& model, const engine::Value& value) const {
    model.dayLimit = value.asInt();
    // Until a state file says otherwise the whole limit is left: a first day counts as any other.
    model.dayLimitRemains = model.dayLimit;
}

void SpecialOfferButtonModelParser::setSessionLimit(SpecialOfferButtonModel& model,
                                                    const engine::Value& value) const {
    model.sessionLimit = value.asInt();
}
