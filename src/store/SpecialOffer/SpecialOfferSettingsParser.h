#pragma once

#include <map>
#include <string>

#include "engine/services/Value.h"
#include "store/SpecialOffer/SpecialOfferSettingsModel.h"

// Turns the settings table (exactly one row) into the settings, with the table's rules as
// configuration rules, like the offers table.
class SpecialOfferSettingsParser {
public:
    SpecialOfferSettingsParser();

    // As the offers parser: `parsed` true when "results" is present and not null; the defaults
    // when it is not.
    SpecialOfferSettingsModel parse(const std::string& path, bool& parsed) const;
    SpecialOfferSettingsModel parse(engine::ValueMap& table, bool& parsed) const;

private:
    using KeyHandler = void (SpecialOfferSettingsParser::*)(SpecialOfferSettingsModel&, const engine::Value&) const;

    void parseShowCancellationPopup(SpecialOfferSettingsModel& settings, const engine::Value& value) const;

    std::map<std::string, KeyHandler> m_keyHandlers;
};
