/*
 * Turns the parsed JSON of the three fixed bonus games into typed records and refuses values the
 * games could not use. The pick and wheel readers share one multiplier list reader, each with its
 * own error texts; the card reader fills its levels and then hands them to
 * checkPlayableCardLevels, which can also be called alone on levels from elsewhere. The functions
 * keep no state between calls, so their order does not matter.
 */
#include "minigames/BonusGamesParser.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/CoinLimits.h"
#include "core/ConfigRule.h"

namespace {

// Also the lowest card value accepted, so -2 and below are refused.
constexpr int32_t kHigherWinCard = -1;
constexpr auto kMaxCardValue = static_cast<int32_t>(coin_limits::kMaxBetMultiplier);

struct MultiplierMessages {
    const char* missing;
    const char* notArray;
};

// IsObject is tested before HasMember, which rapidjson allows on objects alone. An empty array
// passes and gives an empty list, which the pick reader accepts too. Whole and fractional numbers
// are both taken, from 1 up: 1 and 2.5 pass, 0.5 does not.
std::vector<float> parseBetMultipliers(const rapidjson::Value& document, const MultiplierMessages& messages) {
    CONFIG_RULE(document.IsObject() && document.HasMember("BetMultipliers"), messages.missing);
    const rapidjson::Value& list = document["BetMultipliers"];
    CONFIG_RULE(list.IsArray(), messages.notArray);
    std::vector<float> multipliers;
    for (const rapidjson::Value& element : list.GetArray()) {
        CONFIG_RULE(element.IsNumber(), "'BetMultipliers' holds a value that is not a number");
        const double multiplier = element.GetDouble();
        CONFIG_RULE(multiplier >= 1.0, "Bet multiplier cannot be negative");
        // Bounded before it becomes a float, so that a prize at the largest bet is still a coin amount.
        CONFIG_RULE(multiplier <= coin_limits::kMaxBetMultiplier,
                    "'BetMultipliers' value " + std::to_string(multiplier) + " should be at most " +
                        std::to_string(static_cast<int64_t>(coin_limits::kMaxBetMultiplier)));
        multipliers.push_back(static_cast<float>(multiplier));
    }
    return multipliers;
}

}  // namespace

// An empty BonusValues array gives a record with no levels, and the check at the end has nothing
// to refuse. An empty list inside the array is refused there, for having fewer than twelve cards.
DuziZeviData BonusGamesParser::parseDuziZeviData(const rapidjson::Value& document) const {
    CONFIG_RULE(document.IsObject() && document.HasMember("BonusValues"),
                "DuziZevi bonus game json does not have the BonusValues field");
    const rapidjson::Value& levels = document["BonusValues"];
    CONFIG_RULE(levels.IsArray(), "DuziZevi bonus game json BonusValues should be an array");
    DuziZeviData data;
    for (const rapidjson::Value& level : levels.GetArray()) {
        CONFIG_RULE(level.IsArray(), "DuziZevi bonus game json BonusValues should hold arrays of card values");
        std::vector<int32_t> values;
        for (const rapidjson::Value& element : level.GetArray()) {
            // In rapidjson IsInt is false for 2.0 and for numbers outside 32 bits, so GetInt below
            // loses nothing.
            CONFIG_RULE(element.IsInt(), "'BonusValues' holds a card value that is not an int");
            const int32_t value = element.GetInt();
            CONFIG_RULE(value >= kHigherWinCard, "Bonus value cannot less than -1");
            // A pair pays the bet times its value.
            CONFIG_RULE(value <= kMaxCardValue, "'BonusValues' card value " + std::to_string(value) +
                                                    " should be at most " + std::to_string(kMaxCardValue));
            values.push_back(value);
        }
        data.levels.push_back(std::move(values));
    }
    checkPlayableCardLevels(data.levels);
    return data;
}

PickAnObjectData BonusGamesParser::parsePickAnObjectData(const rapidjson::Value& document) const {
    PickAnObjectData data;
    data.betMultipliers = parseBetMultipliers(
        document, {"PickAnObject bonus game json does not have the BetMultipliers field",
                   "PickAnObject bonus game json BetMultipliers should be an array"});
    // Either no multipliers or at least five: a list of one to four could not give each of the
    // five objects its own entry.
    CONFIG_RULE(data.betMultipliers.empty() || data.betMultipliers.size() >= kPickObjectCount,
                "Pick-an-object bonus game needs at least five bet multipliers");
    return data;
}

WheelSpinData BonusGamesParser::parseWheelSpinData(const rapidjson::Value& document) const {
    return WheelSpinData(parseBetMultipliers(document,
                                             {"WheelSpin bonus game json does not have the BetMultipliers field",
                                              "WheelSpin bonus game json BetMultipliers should be an array"}));
}

void BonusGamesParser::checkPlayableCardLevels(const std::vector<std::vector<int32_t>>& levels) {
    for (size_t index = 0; index < levels.size(); ++index) {
        const std::vector<int32_t>& values = levels[index];
        CONFIG_RULE(values.size() >= kCardsPerDeal, "A card-flip level needs at least twelve card values");
        // The largest deal without a pair takes every zero and one card of each other value;
        // a deal of twelve must always hold a pair, or the game can never end.
        std::set<int32_t> distinctWinning;
        // Zeros are counted one by one because they never pair, while -1 goes into the set as a
        // value that can. Ten zeros plus the values 1 and 2 make 12 and are refused; two zeros
        // plus the values 1 to 5, twice each, make 7 and pass.
        size_t zeros = 0;
        for (int32_t value : values) {
            if (value == 0) {
                ++zeros;
            } else {
                distinctWinning.insert(value);
            }
        }
        CONFIG_RULE(distinctWinning.size() + zeros < kCardsPerDeal,
                    "A card-flip level can deal twelve cards without a winning pair");
        // One -1 is still allowed in the last level, as a single card cannot pair; earlier levels
        // may hold several.
        if (index + 1 == levels.size()) {
            CONFIG_RULE(std::count(values.begin(), values.end(), kHigherWinCard) <= 1,
                        "The last card-flip level cannot hold a higher-win pair");
        }
    }
}
