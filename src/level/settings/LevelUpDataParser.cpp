/*
 * Turns the "LevelUpData" object into a default spin count and a list of star ranges, checking
 * each value as it is read. The section and its default are required, while the list of ranges may
 * be absent. Both kinds of spin count go through one key-based reader, so they obey the same
 * limits. The order of the ranges is checked while the list grows, since a single range cannot
 * know its neighbours.
 */
#include "level/settings/LevelUpDataParser.h"

#include "level/parser/SettingsJson.h"

LevelUpData LevelUpDataParser::parseLevelUpData(const rapidjson::Value& document) const {
    const rapidjson::Value* section = settings_json::findMember(document, "LevelUpData");
    // Presence is checked first because the type check below dereferences the pointer.
    SETTINGS_RULE(section != nullptr, "LevelUpData is not specified");
    SETTINGS_RULE(section->IsObject(), "LevelUpData has to be an object");
    LevelUpData levelUpData;
    levelUpData.defaultLevelUpSpinsAtMaxBet = parseDefaultLevelUpSpinsAtMaxBet(*section);
    levelUpData.levelUpSpinsAtMaxBetStarRanges = parseLevelUpSpinAtMaxBetStarRanges(*section);
    return levelUpData;
}

int LevelUpDataParser::parseDefaultLevelUpSpinsAtMaxBet(const rapidjson::Value& object) const {
    return parseLevelUpSpinsAtMaxBetForKey(object, "DefaultLevelUpSpinsAtMaxBet");
}

std::vector<LevelUpSpinsAtMaxBetStarRange> LevelUpDataParser::parseLevelUpSpinAtMaxBetStarRanges(
    const rapidjson::Value& object) const {
    std::vector<LevelUpSpinsAtMaxBetStarRange> ranges;
    const rapidjson::Value* starRanges = settings_json::findMember(object, "StarRanges");
    // Without "StarRanges" the list stays empty and every star level gets the default.
    if (starRanges == nullptr) {
        return ranges;
    }
    SETTINGS_RULE(starRanges->IsArray(), "StarRanges has to be an array");
    // [0, 4] followed by [5, 9] passes because 4 < 5, while [0, 5] followed by [5, 9] fails
    // because both would hold level 5. A gap is accepted: with [0, 4] and [8, 9], levels 5 to 7
    // take the default.
    for (const rapidjson::Value& element : starRanges->GetArray()) {
        LevelUpSpinsAtMaxBetStarRange range = parseLevelUpSpinsAtMaxBetStarRange(element);
        // Strictly increasing ranges never overlap, so the first match of a lookup is the only one.
        SETTINGS_RULE(ranges.empty() || ranges.back().getEnd() < range.getStart(),
                      "End boundary of previous star range should be less than start boundary of next star range.");
        ranges.push_back(range);
    }
    return ranges;
}

LevelUpSpinsAtMaxBetStarRange LevelUpDataParser::parseLevelUpSpinsAtMaxBetStarRange(
    const rapidjson::Value& object) const {
    const int spins = parseLevelUpSpinsAtMaxBetForKey(object, "LevelUpSpinsAtMaxBet");
    const rapidjson::Value& range = settings_json::requireMember(object, "StarRange");
    SETTINGS_RULE(range.IsArray(), "Range should be defined as array");
    // The size is settled before the elements are indexed, since rapidjson asserts on an index
    // past the end.
    SETTINGS_RULE(range.Size() == 2, "Range size should be 2");
    SETTINGS_RULE(range[0u].IsInt() && range[1u].IsInt(), "The begin and end values should be integers");
    const int start = range[0u].GetInt();
    const int end = range[1u].GetInt();
    // Equal ends are allowed: [7, 7] covers star level 7 alone.
    SETTINGS_RULE(start <= end,
                  "LevelUpSpinsAtMaxBet star ranges should have Start that is less than or equal to the End");
    SETTINGS_RULE(start >= 0, "LevelUpSpinsAtMaxBet star ranges should be >= 0");
    return LevelUpSpinsAtMaxBetStarRange(start, end, spins);
}

int LevelUpDataParser::parseLevelUpSpinsAtMaxBetForKey(const rapidjson::Value& object, const char* key) const {
    const rapidjson::Value* value = settings_json::findMember(object, key);
    SETTINGS_RULE(value != nullptr, "LevelUpSpinsAtMaxBet or DefaultLevelUpSpinsAtMaxBet has to be specified");
    SETTINGS_RULE(value->IsInt(), "LevelUpSpinsAtMaxBet and DefaultLevelUpSpinsAtMaxBet have to be an int");
    SETTINGS_RULE(value->GetInt() > 0, "LevelUpSpinsAtMaxBet and DefaultLevelUpSpinsAtMaxBet have to be positive");
    return value->GetInt();
}
