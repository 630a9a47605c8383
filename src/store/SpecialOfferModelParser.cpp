/*
 * Reads a table of special offers into a map keyed by objectId, holding the rows to the
 * configuration rules on the way. Each row goes through parseRow, where a map from column name to
 * member function hands the known values to their handlers, and then through validate, which
 * checks what spans several columns or several rows. A handler looks only at its own value,
 * because the columns arrive in whatever order the row's map yields them. Parsing changes nothing
 * in the parser after construction, so one instance can read several tables.
 */
#include "store/SpecialOfferModelParser.h"

#include "commonui/CommonModuleUtils.h"
#include "core/ConfigRule.h"
#include "engine/services/FileUtils.h"
#include "services/config/ParseHandler.h"

namespace {

// Looks at the stored type and not at the content: text such as "50" is refused even though it
// could be converted to a number.
bool isStoredAsInteger(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::Byte:
        case engine::Value::Type::Integer:
        case engine::Value::Type::Unsigned:
        case engine::Value::Type::Int64:
            return true;
        default:
            return false;
    }
}

// The state file is named after the id: it must stay a plain name inside the offers' folder.
bool isPlainFileName(const std::string& name) {
    // For example "gift_1" passes, while "", ".gift", "a/b" and "a..b" do not. An embedded zero
    // character is refused because C file functions would end the name there.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The texts for the five rules of readRange, in the order it checks them. Callers fill the members
// by position and all have the same type, so a swapped pair would compile and report the wrong
// rule.
struct RangeMessages {
    const char* vector;
    const char* size;
    const char* min;
    const char* max;
    const char* order;
};

// A [smallest, largest] pair of factors or amounts, both above 0.
std::pair<int32_t, int32_t> readRange(const engine::Value& value, const RangeMessages& messages) {
    // The order of the checks matters: the type comes before the value is read as a vector, and
    // the size before elements 0 and 1 are touched. [2, 2] is a valid range, [0, 5] breaks the min
    // rule, [3, 0] the max rule and [5, 3] the order rule.
    CONFIG_RULE(value.isVector(), messages.vector);
    const engine::ValueVector& range = value.asValueVector();
    CONFIG_RULE(range.size() == 2, messages.size);
    const int32_t min = range[0].asInt();
    const int32_t max = range[1].asInt();
    CONFIG_RULE(min > 0, messages.min);
    CONFIG_RULE(max > 0, messages.max);
    CONFIG_RULE(max >= min, messages.order);
    return {min, max};
}

}  // namespace

// Keys must be written in lower case, since getSpecialOfferTypeFromString lowers the name before
// it searches; a key with a capital letter would never be found.
const std::map<std::string, SpecialOfferType> SpecialOfferModelParser::m_offerTypeNamesMap = {
    {"freespinsmultiplier", SpecialOfferType::FREE_SPINS_MULTIPLIER},
    {"winmultiplier", SpecialOfferType::WIN_MULTIPLIER},
    {"xpmultiplier", SpecialOfferType::XP_MULTIPLIER},
    {"levelupmultiplier", SpecialOfferType::LEVEL_UP_MULTIPLIER},
    {"mysterygift", SpecialOfferType::MYSTERY_GIFT},
};

// Unlike the type names, these are matched with their case: "videoad" is not an activation method.
// A method added here also becomes a required member of each non-empty ValueByActivationMethod
// text.
const std::map<std::string, SpecialOfferActivationMethod> SpecialOfferModelParser::m_activationNameToMethodMap = {
    {"VideoAd", SpecialOfferActivationMethod::VIDEO_AD},
    {"SecondaryCurrency", SpecialOfferActivationMethod::SECONDARY_CURRENCY},
    {"IAP", SpecialOfferActivationMethod::IAP},
};

// Binds the column names, case included, to their handlers. A new column needs an entry here,
// because parseRow passes over names it does not find.
SpecialOfferModelParser::SpecialOfferModelParser()
    : m_keyHandlers{
          {"objectId", &SpecialOfferModelParser::parseObjectId},
          {"Type", &SpecialOfferModelParser::parseType},
          {"IsEnabled", &SpecialOfferModelParser::parseIsEnabled},
          {"limit_per_day", &SpecialOfferModelParser::parseLimitPerDay},
          {"limit_per_session", &SpecialOfferModelParser::parseLimitPerSession},
          {"gems_price", &SpecialOfferModelParser::parseGemPrice},
          {"RewardCoinsProbability", &SpecialOfferModelParser::parseRewardCoinsProbability},
          {"RewardCoinsMultiplier", &SpecialOfferModelParser::parseRewardCoinsMultiplier},
          {"RewardGems", &SpecialOfferModelParser::parseRewardGems},
          {"ActivationMethod", &SpecialOfferModelParser::parseActivationMethod},
          {"ValueByActivationMethod", &SpecialOfferModelParser::parseValueByActivationMethod},
          {"IapItemObjectID", &SpecialOfferModelParser::parseIapItemObjectId},
      } {}

SpecialOfferModelParser::Offers SpecialOfferModelParser::parse(const std::string& path, bool& parsed) const {
    // The table is a local copy, so a null member added by the lookup of the results disappears
    // with it.
    engine::ValueMap table = engine::FileUtils::getInstance()->readValueMap(path);
    return parse(table, parsed);
}

SpecialOfferModelParser::Offers SpecialOfferModelParser::parse(engine::ValueMap& table, bool& parsed) const {
    Offers offers;
    const engine::Value& results = table[ParseHandler::kResultsKey];
    if (results.isNull()) {
        return offers;
    }
    // Set before the rows are checked, so it tells that a table was there and not that its rows
    // keep the rules.
    parsed = true;
    for (const engine::Value& row : results.asValueVector()) {
        SpecialOfferDataModel offer = parseRow(row.asValueMap());
        // Must run before the offer is added, or the offer would clash with its own type. A
        // repeated id with the same type therefore breaks the uniqueness rule; only one with a
        // different type gets as far as being dropped by emplace.
        validate(offer, offers);
        // A repeated id keeps the first row.
        offers.emplace(offer.m_objectId, std::move(offer));
    }
    return offers;
}

SpecialOfferDataModel SpecialOfferModelParser::parseRow(const engine::ValueMap& row) const {
    // The two columns are checked up front because a handler runs only for a column that is
    // present, so a missing one would otherwise go unnoticed in the loop.
    CONFIG_RULE(row.count("objectId") != 0, "Offer should contain 'objectId' field");
    CONFIG_RULE(row.count("Type") != 0, "Offer should contain 'Type' field for offert type");
    SpecialOfferDataModel offer;
    for (const auto& [key, value] : row) {
        const auto handler = m_keyHandlers.find(key);
        if (handler != m_keyHandlers.end()) {
            (this->*(handler->second))(offer, value);
        }
    }
    // Has to follow the loop: only then have the type, the activation method and the per-method
    // values all been applied, whatever their order in the row.
    offer.initValues();
    // readRange refuses a minimum of 0, so a 0 here means that the row gave no such range. The two
    // defaults are independent: a gift with RewardCoinsMultiplier [2, 4] and no RewardGems keeps 2
    // to 4 for coins and gets 1 to 5 for gems.
    if (offer.m_type == SpecialOfferType::MYSTERY_GIFT) {
        if (offer.m_rewardCoinsMultiplierMin == 0) {
            offer.m_rewardCoinsMultiplierMin = 1;
            offer.m_rewardCoinsMultiplierMax = 10;
        }
        if (offer.m_rewardGemsMin == 0) {
            offer.m_rewardGemsMin = 1;
            offer.m_rewardGemsMax = 5;
        }
    }
    return offer;
}

// Checks a finished offer against the offers accepted before it, so of two rows with the same type
// the later one breaks the rule. Unknown type names all become NONE and count as one type here.
void SpecialOfferModelParser::validate(const SpecialOfferDataModel& offer, const Offers& accepted) {
    for (const auto& [objectId, other] : accepted) {
        CONFIG_RULE(other.m_type != offer.m_type, "Offer with the same type already exists!! Should be unique");
    }
    // What the handler requires of an offer when it chooses its method, asked of the table
    // already: a downloaded row must not stop the program later, in the middle of a dialog.
    CONFIG_RULE(offer.m_preferedActivationMethod != SpecialOfferActivationMethod::NONE,
                "ActivationMethod should be defined for Special offer");
    // The item id is required for IAP alone; an offer activated in another way may leave it empty.
    // It is asked here and not in the column's handler, which cannot know whether the method has
    // been read yet.
    CONFIG_RULE(offer.m_preferedActivationMethod != SpecialOfferActivationMethod::IAP ||
                    !offer.m_iapItemObjectId.empty(),
                "iapItemObjectID shouldn't be empty.");
    // Mystery gifts skip these two rules. For the other types a multiplier of 1 is refused and 2
    // is the smallest accepted.
    if (offer.m_isTimed) {
        CONFIG_RULE(offer.m_values.m_multiplier > 1, "The 'Value' field of special offer should be greater then 1");
        CONFIG_RULE(offer.m_values.m_timeInMinutes != 0,
                    "Offer should contain 'Timer' field for offer duration in seconds");
    }
}

SpecialOfferType SpecialOfferModelParser::getSpecialOfferTypeFromString(const std::string& name) {
    // "WinMultiplier" is looked up as "winmultiplier" and gives WIN_MULTIPLIER.
    const auto found = m_offerTypeNamesMap.find(CommonModuleUtils::toLower(name));
    return found == m_offerTypeNamesMap.end() ? SpecialOfferType::NONE : found->second;
}

rapidjson::Document SpecialOfferModelParser::parseJsonString(const std::string& text) {
    rapidjson::Document document;
    // parseJson reports failure through the returned text; an empty one means the document was
    // filled.
    const std::string error = engine::parseJson(document, text);
    CONFIG_RULE(error.empty(), "JSON file contains error.");
    return document;
}

// --- Key handlers --------------------------------------------------------------------------------

void SpecialOfferModelParser::parseObjectId(SpecialOfferDataModel& offer, const engine::Value& value) const {
    const std::string objectId = value.asString();
    offer.setObjectId(objectId);
    CONFIG_RULE(isPlainFileName(objectId), "Offer objectId should be a plain file name");
}

void SpecialOfferModelParser::parseType(SpecialOfferDataModel& offer, const engine::Value& value) const {
    const std::string name = value.asString();
    // The type is set first because m_isTimed is derived from it below. The name keeps the
    // spelling of the row, while the type is found regardless of case.
    offer.setType(getSpecialOfferTypeFromString(name));
    offer.setName(name);
    offer.m_isTimed = offer.m_type != SpecialOfferType::MYSTERY_GIFT;
}

void SpecialOfferModelParser::parseIsEnabled(SpecialOfferDataModel& offer, const engine::Value& value) const {
    offer.m_isEnabled = value.asBool();
}

void SpecialOfferModelParser::parseLimitPerDay(SpecialOfferDataModel& offer, const engine::Value& value) const {
    // The limit and its counter are set together, so an offer with this column starts with nothing
    // shown today.
    offer.m_limitPerDay = value.asInt();
    offer.m_shownToday = 0;
}

void SpecialOfferModelParser::parseLimitPerSession(SpecialOfferDataModel& offer, const engine::Value& value) const {
    offer.m_limitPerSession = value.asInt();
    offer.m_shownThisSession = 0;
}

void SpecialOfferModelParser::parseGemPrice(SpecialOfferDataModel& offer, const engine::Value& value) const {
    // Goes through double so that prices beyond 32 bits survive; a fraction is cut off, so 4.9
    // becomes 4.
    offer.setGemPrice(static_cast<int64_t>(value.asDouble()));
}

void SpecialOfferModelParser::parseRewardCoinsProbability(SpecialOfferDataModel& offer,
                                                          const engine::Value& value) const {
    // Asked before the conversion, as asInt would hide what type the table really held.
    CONFIG_RULE(isStoredAsInteger(value), "The RewardCoinsProbability should be integer in special offer");
    offer.setRewardCoinsProbability(value.asInt());
}

void SpecialOfferModelParser::parseRewardCoinsMultiplier(SpecialOfferDataModel& offer,
                                                         const engine::Value& value) const {
    const auto [min, max] =
        readRange(value, {"The RewardCoinsMultiplierRange should be VECTOR in special offer",
                          "The size of the RewardCoinsMultiplierRange should be 2 for Special Offer",
                          "The min value of the RewardCoinsMultiplier is less then 0 in special offer",
                          "The max value of the RewardCoinsMultiplier is less then 0 in special offer",
                          "The max value of the RewardCoinsMultiplier is less then min value in special offer"});
    offer.m_rewardCoinsMultiplierMin = min;
    offer.m_rewardCoinsMultiplierMax = max;
}

void SpecialOfferModelParser::parseRewardGems(SpecialOfferDataModel& offer, const engine::Value& value) const {
    const auto [min, max] = readRange(value, {"The RewardGemsRange should be VECTOR in special offer",
                                              "The size of the RewardGemsRange should be 2 for Special Offer",
                                              "The min value of the RewardGems is less then 0 in special offer",
                                              "The max value of the RewardGems is less then 0 in special offer",
                                              "The max value of the RewardGems is less then min value in special offer"});
    offer.m_rewardGemsMin = min;
    offer.m_rewardGemsMax = max;
}

void SpecialOfferModelParser::parseActivationMethod(SpecialOfferDataModel& offer, const engine::Value& value) const {
    // A value that is not a string is treated like an unknown name, so both cases break the one
    // rule below and found is dereferenced only when it points to an entry.
    const auto found = value.isString() ? m_activationNameToMethodMap.find(value.asString())
                                        : m_activationNameToMethodMap.end();
    CONFIG_RULE(found != m_activationNameToMethodMap.end(), "Activation method is not defined..");
    offer.m_preferedActivationMethod = found->second;
    offer.m_activationMethod = found->second;
}

void SpecialOfferModelParser::parseValueByActivationMethod(SpecialOfferDataModel& offer,
                                                           const engine::Value& value) const {
    CONFIG_RULE(value.isString(), "value should be string");
    const std::string text = value.asString();
    // Empty text is accepted and sets no per-method values.
    if (text.empty()) {
        return;
    }
    const rapidjson::Document document = parseJsonString(text);
    // Valid JSON such as [1, 2] still fails here; FindMember may be called only on an object.
    CONFIG_RULE(document.IsObject(), "JSON file contains error.");
    // Every method must be present, even those the offer does not use: text with only an "IAP"
    // member breaks the rule at "SecondaryCurrency".
    for (const auto& [methodName, method] : m_activationNameToMethodMap) {
        const auto member = document.FindMember(methodName.c_str());
        CONFIG_RULE(member != document.MemberEnd(), "jsonDoc does not have such a member");
        const rapidjson::Value& values = member->value;
        const bool isObject = values.IsObject();
        // isObject comes first so that HasMember is not called on a number or a string. IsInt
        // refuses 2.0, which rapidjson reads as a double.
        CONFIG_RULE(isObject && values.HasMember("Multiplier") && values["Multiplier"].IsInt(),
                    "valuesByActivationType must contain Multiplier value");
        // Relies on the rule above for values being an object. The timer may need 64 bits, unlike
        // the multiplier.
        CONFIG_RULE(values.HasMember("Timer") && values["Timer"].IsInt64(),
                    "valuesByActivationType must contain Timer value");
        offer.setValuesByActivationMethod(SpecialOfferValues(values["Multiplier"].GetInt(), values["Timer"].GetInt64()),
                                          method);
    }
}

void SpecialOfferModelParser::parseIapItemObjectId(SpecialOfferDataModel& offer, const engine::Value& value) const {
    CONFIG_RULE(value.isString(), "value should be string.");
    offer.m_iapItemObjectId = value.asString();
}
