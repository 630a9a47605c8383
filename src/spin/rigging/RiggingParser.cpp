/*
 * Turns the JSON text into a RiggingConfiguration in one pass from the root down.
 * parseRiggingData() checks the root and calls one method per top-level member; these use the
 * smaller methods for ranges, limits and names. Members are looked up through findMember() and
 * checked for presence, then type, then value, because the rapidjson getters require the right
 * type. A missing player type, rigging group, special offer or rig type has a fallback, while
 * other missing members fail a check.
 */
#include "spin/rigging/RiggingParser.h"

#include "engine/base/Assert.h"
#include "store/SpecialOfferModelParser.h"

namespace {

const char* const kOrderMessage = "End boundary of previous range should be less than start boundary of next range.";

// The member of an object, which must be an object itself to be searched.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name) {
    // rapidjson's FindMember requires an object. With this test a list element such as 5 is
    // reported as having no "Range" by the caller's own check.
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto found = object.FindMember(name);
    // The pointer leads into the document and is valid only as long as that lives. A member set to
    // null is found, not missing, so "PlayerType": null fails the string check instead of taking
    // the fallback.
    return found == object.MemberEnd() ? nullptr : &found->value;
}

}  // namespace

// Names match exactly, including case: "casual" is not accepted. FTUX has no name here, so it
// cannot be configured.
const std::map<std::string, PlayerType> RiggingParser::m_stringToPlayerType = {
    {"Casual", PlayerType::CASUAL},
    {"Casino", PlayerType::CASINO},
};

RiggingConfiguration RiggingParser::parseRiggingData(const std::string& jsonText) const {
    rapidjson::Document document;
    engine::parseJson(document, jsonText);
    // Text such as "[]" is valid JSON but has no members to look up, so the root must be an object
    // as well.
    GAME_ASSERT(!document.HasParseError() && document.IsObject(), "RiggingData JSON file contains error.");
    const int spinsBetweenPrompts = parseSpinsBetweenPlayerTypeChoicePopups(document);
    std::vector<PlayerType> playerTypes = parsePlayerTypeConfiguration(document);
    SpinBasedRiggingDatum spinBased = parseSpinNumberRiggingData(document);
    CoinBasedRiggingDatum coinBased = parseLowCoinRiggingData(document);
    return RiggingConfiguration(spinsBetweenPrompts, std::move(spinBased), std::move(coinBased),
                                std::move(playerTypes));
}

int RiggingParser::parseSpinsBetweenPlayerTypeChoicePopups(const rapidjson::Value& document) const {
    const rapidjson::Value* value = findMember(document, "SpinsBetweenPlayerTypeChoicePopups");
    GAME_ASSERT(value != nullptr, "SpinsBetweenPlayerTypeChoicePopups is not specified");
    // IsInt() refuses 5.0, which rapidjson stores as a double, and numbers beyond 32 bits.
    GAME_ASSERT(value->IsInt(), "SpinsBetweenPlayerTypeChoicePopups is of incorrect type");
    return value->GetInt();
}

std::vector<PlayerType> RiggingParser::parsePlayerTypeConfiguration(const rapidjson::Value& document) const {
    const rapidjson::Value* playerTypeJson = findMember(document, "PlayerType");
    if (playerTypeJson == nullptr) {
        // An empty list makes isPlayerTypeConfigured() false; a missing member is allowed.
        return {};
    }
    GAME_ASSERT(playerTypeJson->IsString(), "playerTypeJson.IsString()");
    // The braces build a list of exactly one entry, which keeps to the limit that
    // RiggingConfiguration asserts.
    return {getPlayerTypeFromString(std::string(playerTypeJson->GetString(), playerTypeJson->GetStringLength()))};
}

PlayerType RiggingParser::getPlayerTypeFromString(const std::string& name) const {
    const auto found = m_stringToPlayerType.find(name);
    GAME_ASSERT(found != m_stringToPlayerType.end(), "Defined player type not supported");
    return found->second;
}

SpinBasedRiggingDatum RiggingParser::parseSpinNumberRiggingData(const rapidjson::Value& document) const {
    SpinBasedRiggingDatum datum;
    const rapidjson::Value* object = findMember(document, "SpinNumberBasedRig");
    if (object == nullptr) {
        // Without the group the datum keeps its default values.
        return datum;
    }
    GAME_ASSERT(object->IsObject(), "SpinNumberBasedRig should be an object.");
    // The flag does not cut parsing short: a group with "IsActivated": false must still have valid
    // ranges, day limits and spin count.
    datum.isActivated = isRigActivated(*object);
    datum.rigOptions = parseRigOptions("SpinNumberRanges", *object);
    datum.dayLimits = parseSpinRangeDayLimits(*object);
    datum.firstTimeUserExperienceSpinCount = parseFirstTimeUserExperienceSpinCount(*object);
    return datum;
}

CoinBasedRiggingDatum RiggingParser::parseLowCoinRiggingData(const rapidjson::Value& document) const {
    CoinBasedRiggingDatum datum;
    const rapidjson::Value* object = findMember(document, "CoinAmountBasedRig");
    if (object == nullptr) {
        return datum;
    }
    GAME_ASSERT(object->IsObject(), "CoinAmountBasedRig should be an object.");
    datum.isActivated = isRigActivated(*object);
    // Required even in a group that is not activated, like the ranges below.
    datum.daysFromInstallation = parseDayLimit("DaysFromInstallationWhenLowCoinsRiggActive", *object);
    datum.rigOptions = parseRigOptions("LowCoinRanges", *object);
    return datum;
}

bool RiggingParser::isRigActivated(const rapidjson::Value& object) const {
    const rapidjson::Value* value = findMember(object, "IsActivated");
    GAME_ASSERT(value != nullptr, "IsActivated is not defined for rigging.");
    GAME_ASSERT(value->IsBool(), "IsActivated should be boolean for rigging.");
    return value->GetBool();
}

// Reads both the spin ranges and the coin ranges, so the rules on start and order hold for either
// list. The list must be in ascending order without overlaps: 1 to 5 followed by 6 to 10 passes,
// while 1 to 5 followed by 5 to 9 fails, as 5 is not greater than 5. Gaps are allowed.
// RiggingManager takes the first match, and this order leaves no second one.
std::vector<RigOption> RiggingParser::parseRigOptions(const char* paramName, const rapidjson::Value& object) const {
    const rapidjson::Value* ranges = findMember(object, paramName);
    GAME_ASSERT(ranges != nullptr, "Rig ranges is not defined for rigging.");
    GAME_ASSERT(ranges->IsArray(), "Rig ranges is not defined as array for rigging.");
    GAME_ASSERT(!ranges->Empty(), "Rig ranges should not be empty for rigging.");
    std::vector<RigOption> options;
    // Lies below every permitted start, so the first range passes the order check.
    int previousEnd = -1;
    for (const rapidjson::Value& element : ranges->GetArray()) {
        const RiggingRange range = parseRiggingRange(element);
        GAME_ASSERT(range.getStart() >= 1, "Rigging spin ranges should be >= 1.");
        GAME_ASSERT(range.getStart() > previousEnd, kOrderMessage);
        previousEnd = range.getEnd();
        options.push_back(RigOption{range, parseSpecialOfferType(element), parseRigType(element)});
    }
    return options;
}

std::vector<RiggingDayLimit> RiggingParser::parseSpinRangeDayLimits(const rapidjson::Value& object) const {
    const rapidjson::Value* dayLimits = findMember(object, "DayLimits");
    GAME_ASSERT(dayLimits != nullptr, "DayLimits is not defined for SpinNumberBasedRig.");
    GAME_ASSERT(dayLimits->IsArray(), "DayLimits is not defined as array for rigging.");
    GAME_ASSERT(!dayLimits->Empty(), "DayLimits should not be empty for rigging.");
    return parseDayLimitContainer(*dayLimits);
}

// Follows the same order rule as parseRigOptions(), but a range may start at 0. Gaps are allowed
// here too: with limits for days 0 to 3 and 5 to 7, day 4 has none and RiggingManager's day limit
// check fails on it.
std::vector<RiggingDayLimit> RiggingParser::parseDayLimitContainer(const rapidjson::Value& array) const {
    std::vector<RiggingDayLimit> dayLimits;
    int previousEnd = -1;
    for (const rapidjson::Value& element : array.GetArray()) {
        // parseRiggingRange() would catch this as well, but with a message that does not mention
        // the day limit.
        GAME_ASSERT(findMember(element, "Range") != nullptr, "Range is not defined for day limit.");
        const RiggingRange range = parseRiggingRange(element);
        GAME_ASSERT(range.getStart() > previousEnd, kOrderMessage);
        previousEnd = range.getEnd();
        const int maxSessionsPerDay = parseDayLimit("MaxSessionsPerDay", element);
        dayLimits.emplace_back(range, maxSessionsPerDay, parseProbability(element));
    }
    return dayLimits;
}

// 0 is accepted, but the member must be there whenever the spin group is.
int RiggingParser::parseFirstTimeUserExperienceSpinCount(const rapidjson::Value& object) const {
    const rapidjson::Value* value = findMember(object, "FirstTimeUserExperienceSpinCount");
    GAME_ASSERT(value != nullptr, "FirstTimeUserExperienceSpinCount is not defined for rigging.");
    GAME_ASSERT(value->IsInt(), "FirstTimeUserExperienceSpinCount should be integer for rigging.");
    GAME_ASSERT(value->GetInt() >= 0, "FirstTimeUserExperienceSpinCount should be non negative for rigging.");
    return value->GetInt();
}

// Serves two different members, the days from installation of the coin group and the sessions per
// day of a day limit. The messages do not include the member's name.
int RiggingParser::parseDayLimit(const char* paramName, const rapidjson::Value& object) const {
    const rapidjson::Value* value = findMember(object, paramName);
    GAME_ASSERT(value != nullptr, "Day limit is not defined for rigging.");
    GAME_ASSERT(value->IsInt(), "Day limit should be integer for rigging.");
    GAME_ASSERT(value->GetInt() >= 0, "Day limit should be non negative for rigging.");
    return value->GetInt();
}

// A whole percentage: 30 means 30 percent, and a fraction such as 0.3 fails the integer check.
// RiggingDayLimit asserts the same bounds again.
int RiggingParser::parseProbability(const rapidjson::Value& object) const {
    const rapidjson::Value* value = findMember(object, "Probability");
    GAME_ASSERT(value != nullptr, "probability is not defined.");
    GAME_ASSERT(value->IsInt(), "probability should be integer.");
    GAME_ASSERT(value->GetInt() >= 0 && value->GetInt() <= 100, "probability should be  in range of 0 to 100");
    return value->GetInt();
}

RiggingRange RiggingParser::parseRiggingRange(const rapidjson::Value& object) const {
    const rapidjson::Value* range = findMember(object, "Range");
    GAME_ASSERT(range != nullptr, "Range is not defined for rigging.");
    GAME_ASSERT(range->IsArray(), "Range should be defined as array for rigging.");
    // The size is checked before the two elements are indexed, since rapidjson requires the index
    // to be in range.
    GAME_ASSERT(range->Size() == 2, "Range size should be 2 for Rigging.");
    const rapidjson::Value& begin = (*range)[0];
    const rapidjson::Value& end = (*range)[1];
    GAME_ASSERT(begin.IsInt() && end.IsInt(), "The begin and end values should be integers.");
    // Equal ends are allowed, so [7, 7] covers a single number. Together with the next check this
    // keeps both ends non-negative.
    GAME_ASSERT(begin.GetInt() <= end.GetInt(),
                "Rigging spin ranges should have Start that is less than or equal to the End.");
    GAME_ASSERT(begin.GetInt() >= 0, "Rigging spin ranges should be >= 0.");
    return RiggingRange(begin.GetInt(), end.GetInt());
}

SpecialOfferType RiggingParser::parseSpecialOfferType(const rapidjson::Value& object) const {
    const rapidjson::Value* value = findMember(object, "SpecialOffer");
    if (value == nullptr) {
        // The offer is optional; an option without one can still rig a spin.
        return SpecialOfferType::NONE;
    }
    GAME_ASSERT(value->IsString(), "SpecialOffer value for rigging should be string.");
    // Built with the stored length, so a null character inside the JSON string does not cut the
    // name short.
    return SpecialOfferModelParser::getSpecialOfferTypeFromString(
        std::string(value->GetString(), value->GetStringLength()));
}

RigType RiggingParser::parseRigType(const rapidjson::Value& object) const {
    const rapidjson::Value* value = findMember(object, "RigType");
    if (value == nullptr) {
        // An option without "RigType" rigs a feature trigger, not a win.
        return RigType::TRIGGER;
    }
    GAME_ASSERT(value->IsString(), "RigType value for rigging should be string.");
    return getRigTypeByName(std::string(value->GetString(), value->GetStringLength()));
}

// Accepts exactly "Trigger" and "Win", case included. The last assertion leaves "Win" as the only
// name that reaches the final return, so a new rig type needs its own branch above it.
RigType RiggingParser::getRigTypeByName(const std::string& name) const {
    GAME_ASSERT(!name.empty(), "rigTypeName should be defined if calling this funcion.");
    if (name == "Trigger") {
        return RigType::TRIGGER;
    }
    GAME_ASSERT(name == "Win", "rigTypeName is inncorect, no corresponding type for it.");
    return RigType::WIN;
}
