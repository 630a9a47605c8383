/*
 * Turns one configuration row into typed reward settings. Each setter fetches its key through
 * member or readRange, checks the value in locals and stores it last, so a rule that throws leaves
 * that field as it was. setModel runs the setters one after another, so fields set before the
 * failing key are already changed. The chances arrive as a JSON text inside the row and must add
 * up to 100, a sum that the map without special offers keeps as well.
 */
#include "hud/taptile/TapATileModel.h"

#include <rapidjson/document.h>

#include <string>

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "level/parser/SettingsRule.h"
#include "store/SpecialOfferModelParser.h"

namespace {

// The result is a reference into the row, so it must not outlive the row.
const engine::Value& member(const engine::ValueMap& row, const char* key) {
    const auto found = row.find(key);
    SETTINGS_RULE(found != row.end(), std::string("Didn't have ") + key);
    return found->second;
}

// The first two numbers of a range; a range is refused unless it has them.
std::pair<double, double> readRange(const engine::ValueMap& row, const char* key) {
    const engine::Value& value = member(row, key);
    // The size is tested before the elements are indexed. Further elements are ignored: [2, 5, 9]
    // reads as 2 and 5.
    SETTINGS_RULE(value.isVector() && value.asValueVector().size() >= 2 && value.asValueVector()[0].isNumber() &&
                      value.asValueVector()[1].isNumber(),
                  std::string(key) + " must hold two numbers");
    const engine::ValueVector& range = value.asValueVector();
    return {range[0].asDouble(), range[1].asDouble()};
}

}  // namespace

// The default chances keep the rule that rows must meet: 20 + 5 + 75 = 100.
TapATileModel::TapATileModel()
    : m_rewardProbability{{RewardType::Coins, 20}, {RewardType::Gem, 5}, {RewardType::SpecialOffer, 75}} {}

// A broken GemReward stops here with the video flag and the coin range already replaced, which is
// why a row belongs on a copy.
void TapATileModel::setModel(const engine::ValueMap& row) {
    setShouldShowVideo(row);
    setCoinRewardMultiplier(row);
    setGemReward(row);
    setEligibleSpecialOffers(row);
    setRewardProbability(row);
}

bool TapATileModel::isModelValid(const engine::ValueMap& row) const {
    for (const char* key : {kShowVideoKey, kCoinRewardMultiplierKey, kGemRewardKey, kEligibleSpecialOffersKey,
                            kRewardProbabilityKey}) {
        if (row.find(key) == row.end()) {
            return false;
        }
    }
    return true;
}

void TapATileModel::setShouldShowVideo(const engine::ValueMap& row) {
    m_showVideo = member(row, kShowVideoKey).asBool();
}

void TapATileModel::setCoinRewardMultiplier(const engine::ValueMap& row) {
    const auto range = readRange(row, kCoinRewardMultiplierKey);
    const float min = static_cast<float>(range.first);
    const float max = static_cast<float>(range.second);
    // The rules test the narrowed floats, the values that are stored. A NaN bound fails these
    // comparisons and is refused.
    SETTINGS_RULE(min > 0.0f, "Coin Reward must be higher than 0");
    SETTINGS_RULE(min <= max, "Range must be in order");
    // The multiplier is drawn as a 32-bit integer.
    SETTINGS_RULE(max < 2147483648.0f, "Coin Reward is out of range");
    m_coinRewardMultiplier = {min, max};
}

void TapATileModel::setGemReward(const engine::ValueMap& row) {
    const auto range = readRange(row, kGemRewardKey);
    // Out of the 64-bit range a truncation has no defined value.
    SETTINGS_RULE(range.first > -9.2e18 && range.first < 9.2e18 && range.second > -9.2e18 && range.second < 9.2e18,
                  "Gem Reward is out of range");
    // The fraction is dropped before the next two rules: [1.9, 3.7] is stored as 1 and 3, while a
    // lower bound of 0.5 becomes 0 and is refused.
    const int64_t min = static_cast<int64_t>(range.first);
    const int64_t max = static_cast<int64_t>(range.second);
    SETTINGS_RULE(min > 0, "Gem Reward must be higher than 0");
    SETTINGS_RULE(min <= max, "Range must be in order");
    m_gemReward = {min, max};
}

void TapATileModel::setEligibleSpecialOffers(const engine::ValueMap& row) {
    const engine::Value& value = member(row, kEligibleSpecialOffersKey);
    SETTINGS_RULE(value.isVector(), "EligibleSpecialOffers must be a list of names");
    // The list is built aside and replaces the old one only after the last name. Order and
    // duplicates are kept, and an empty list is accepted.
    std::vector<SpecialOfferType> offers;
    for (const engine::Value& name : value.asValueVector()) {
        offers.push_back(SpecialOfferModelParser::getSpecialOfferTypeFromString(name.asString()));
    }
    m_eligibleSpecialOffers = std::move(offers);
}

void TapATileModel::setRewardProbability(const engine::ValueMap& row) {
    const auto found = row.find(kRewardProbabilityKey);
    SETTINGS_RULE(found != row.end(), "Didn't have RewardProbability");
    SETTINGS_RULE(found->second.isString(), "RewardProbability must be a JSON text");
    rapidjson::Document document;
    const std::string error = engine::parseJson(document, found->second.asString());
    // FindMember below needs an object, so a text that parses to an array or a bare number is
    // refused here.
    SETTINGS_RULE(error.empty() && document.IsObject(), "External trigger JSON file contains error.");
    Probabilities probabilities;
    // The JSON says "Gems" where the enumerator is Gem. Other members of the object are ignored.
    const std::pair<const char*, RewardType> keys[] = {
        {"Coins", RewardType::Coins}, {"Gems", RewardType::Gem}, {"SpecialOffer", RewardType::SpecialOffer}};
    for (const auto& [name, type] : keys) {
        const auto value = document.FindMember(name);
        SETTINGS_RULE(value != document.MemberEnd(), std::string("Didn't have ") + name);
        SETTINGS_RULE(value->value.IsInt(), std::string(name) + " must be an integer");
        probabilities[type] = value->value.GetInt();
    }
    assertRewardProbabilitiesValidity(probabilities);
    m_rewardProbability = std::move(probabilities);
}

void TapATileModel::assertRewardProbabilitiesValidity(Probabilities probabilities) const {
    // 64 bits, so that adding 32-bit chances cannot overflow before the comparison with 100.
    int64_t sum = 0;
    for (const auto& entry : probabilities) {
        sum += entry.second;
    }
    SETTINGS_RULE(!probabilities.empty() && sum == 100, "Probabilities are invalid");
}

// Works on a copy, so the chances in force keep their special offer. With the defaults 20, 5 and
// 75, the offer's entry goes, gems stay at 5 and coins become 100 - 5 = 95.
TapATileModel::Probabilities TapATileModel::getRewardTypeProbabilitiesWithoutSpecialOffer() const {
    Probabilities probabilities = m_rewardProbability;
    const auto offer = probabilities.find(RewardType::SpecialOffer);
    GAME_ASSERT(offer != probabilities.end(), "Couldn't find Special offer");
    probabilities.erase(offer);
    const auto gems = probabilities.find(RewardType::Gem);
    GAME_ASSERT(gems != probabilities.end(), "Couldn't find Gems");
    probabilities[RewardType::Coins] = 100 - gems->second;
    return probabilities;
}
