/*
 * Reads the settings row through a map from column name to handler, the path overload loading the
 * file for the map overload. The rules on the row run before any handler, so a table that breaks
 * one yields no half-filled settings when the scoped rule check is active.
 */
#include "store/SpecialOffer/SpecialOfferSettingsParser.h"

#include "core/ConfigRule.h"
#include "engine/services/FileUtils.h"
#include "services/config/ParseHandler.h"

SpecialOfferSettingsParser::SpecialOfferSettingsParser()
    : m_keyHandlers{{"ShowCancellationPopup", &SpecialOfferSettingsParser::parseShowCancellationPopup}} {}

SpecialOfferSettingsModel SpecialOfferSettingsParser::parse(const std::string& path, bool& parsed) const {
    engine::ValueMap table = engine::FileUtils::getInstance()->readValueMap(path);
    return parse(table, parsed);
}

SpecialOfferSettingsModel SpecialOfferSettingsParser::parse(engine::ValueMap& table, bool& parsed) const {
    SpecialOfferSettingsModel settings;
    const engine::Value& results = table[ParseHandler::kResultsKey];
    if (results.isNull()) {
        return settings;
    }
    parsed = true;
    const engine::ValueVector& rows = results.asValueVector();
    // Unlike the button's table, an empty list breaks the rule too; `front` below needs a row to
    // exist.
    CONFIG_RULE(rows.size() == 1, "'SpecialOfferSettings' parse table should contain 1 record only sharp");
    const engine::ValueMap& row = rows.front().asValueMap();
    // Required although no handler reads it. In the loop below such columns are passed over, so
    // further ones may be added to the table freely.
    CONFIG_RULE(row.count("objectId") != 0, "Settings should contain 'objectId' field (default by parse)");
    CONFIG_RULE(row.count("ShowCancellationPopup") != 0, "Settings should contain 'ShowCancellationPopup' field");
    for (const auto& [key, value] : row) {
        const auto handler = m_keyHandlers.find(key);
        if (handler != m_keyHandlers.end()) {
            (this->*(handler->second))(settings, value);
        }
    }
    return settings;
}

void SpecialOfferSettingsParser::parseShowCancellationPopup(SpecialOfferSettingsModel& settings,
                                                            const engine::Value& value) const {
    settings.m_showCancellationPopup = value.asBool();
}
