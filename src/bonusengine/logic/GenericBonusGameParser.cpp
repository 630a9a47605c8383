/*
 * Turns the JSON of a generic bonus game into a list of rounds in document order, and passes the
 * finished list to the validator before returning it. The work goes from the document to a round
 * and on to its boxes, with types and ranges tested as values are read. Within a round the order
 * matters: the game type picks the key that holds the count, and the round's match count must be
 * known before the boxes, which inherit it. Optional keys that are absent leave the field's
 * default in place. Parsing changes nothing in the parser, so one object can read several
 * documents.
 */
#include "bonusengine/logic/GenericBonusGameParser.h"

#include "bonusengine/validators/GenericBonusGameValidator.h"
#include "core/CoinLimits.h"
#include "core/ConfigRule.h"
#include "level/parser/ContentLimits.h"

namespace {

// RapidJSON requires an object here, so callers test the type first. The result points into the
// document and lives as long as it does. A key whose value is JSON null counts as present and then
// fails the type test of its reader.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// The round-level count key of each type, with the messages of its absence and of a round-level
// "PlayerMatches" beside it (null where the type does not test it).
struct RoundCountKey {
    const char* key;
    const char* missingMessage;
    const char* matchesMessage;
};

const RoundCountKey* roundCountKeyOf(GenericBonusGameType type) {
    // Static, because the function returns pointers to these records. The two wheel types share a
    // key and differ in one message.
    static const RoundCountKey kPicks{"PlayerPicks", "Round must have PlayerPicks", "PlayerPicks can not have PlayerMatches"};
    static const RoundCountKey kMatches{"PlayerMatches", "Round must have PlayerMatches", nullptr};
    static const RoundCountKey kWheel{"PlayerSpins", "'PlayerSpins' should be set here in order to specify spin counts",
                                      "WheelSpin can not have PlayerMatches"};
    static const RoundCountKey kVerticalWheel{"PlayerSpins",
                                              "'PlayerSpins' should be set here in order to specify spin counts",
                                              "VerticalWheelSpin cannot have PlayerMatches"};
    static const RoundCountKey kRandom{"PlayerRetries", "Round must have PlayerRetries",
                                       "RandomNumber bonus game can not have PlayerMatches"};
    switch (type) {
        case GenericBonusGameType::PlayerPicks:
        case GenericBonusGameType::AutoPick:
            return &kPicks;
        case GenericBonusGameType::PlayerMatches:
            return &kMatches;
        case GenericBonusGameType::WheelSpin:
            return &kWheel;
        case GenericBonusGameType::VerticalWheelSpin:
            return &kVerticalWheel;
        case GenericBonusGameType::RandomNumber:
            return &kRandom;
        // This type has no count key, so it leaves the switch for the null below, which the caller
        // takes as nothing to read.
        case GenericBonusGameType::PlayerPicksUntilRoundOver:
            break;
    }
    return nullptr;
}

// Typed reads of an optional box key: absent leaves the field as it is.
int32_t intOf(const rapidjson::Value& value, const char* typeMessage) {
    // Accepts a whole number that fits 32 bits: 5 passes, while 5.0, which RapidJSON keeps as a
    // double, and 3000000000 do not.
    CONFIG_RULE(value.IsInt(), typeMessage);
    return value.GetInt();
}

// A factor of the bet (or of the coins won so far): bounded before it becomes a float, so that
// its product with the largest bet is still a coin amount.
float factorOf(const rapidjson::Value& value, const char* key, const char* typeMessage) {
    // Whole numbers are welcome as well, so both 2 and 2.5 pass.
    CONFIG_RULE(value.IsNumber(), typeMessage);
    const double factor = value.GetDouble();
    // Tested as a double, before narrowing could round the value or exceed the float range. The
    // lower limit is left to the caller, as it is 0 for a bet multiplier and 1 for the outcome
    // multipliers.
    CONFIG_RULE(factor <= coin_limits::kMaxBetMultiplier,
                std::string("'") + key + "' " + std::to_string(factor) + " should be at most " +
                    std::to_string(static_cast<int64_t>(coin_limits::kMaxBetMultiplier)));
    return static_cast<float>(factor);
}

int32_t boundedIntOf(const rapidjson::Value& value, const char* key, const char* typeMessage, int32_t most) {
    const int32_t number = intOf(value, typeMessage);
    // The limit itself is allowed. Lower limits are tested by the caller on the returned number.
    CONFIG_RULE(number <= most, std::string("'") + key + "' " + std::to_string(number) + " should be at most " +
                                    std::to_string(most));
    return number;
}

bool boolOf(const rapidjson::Value& value, const char* typeMessage) {
    // The numbers 0 and 1 and the string "true" are refused.
    CONFIG_RULE(value.IsBool(), typeMessage);
    return value.GetBool();
}

}  // namespace

// The names accepted as "GameType". A new type needs an entry here and, if its rounds have a
// count, a case in `roundCountKeyOf`.
GenericBonusGameParser::GenericBonusGameParser()
    : m_bonusGameNameToType{
          {"PlayerPicks", GenericBonusGameType::PlayerPicks},
          {"PlayerMatches", GenericBonusGameType::PlayerMatches},
          {"WheelSpin", GenericBonusGameType::WheelSpin},
          {"PlayerPicksUntilRoundOver", GenericBonusGameType::PlayerPicksUntilRoundOver},
          {"VerticalWheelSpin", GenericBonusGameType::VerticalWheelSpin},
          {"AutoPick", GenericBonusGameType::AutoPick},
          {"RandomNumber", GenericBonusGameType::RandomNumber},
      } {}

GenericBonusGameParser::~GenericBonusGameParser() = default;

std::vector<GenericBonusGameData> GenericBonusGameParser::parseGenericBonusGameData(const rapidjson::Value& document,
                                                                                    bool isTransition) const {
    // A document that is not an object yields null and so fails the same rule as a missing or
    // mistyped "Rounds".
    const rapidjson::Value* rounds = document.IsObject() ? findMember(document, "Rounds") : nullptr;
    // The lines after a rule rely on it having held: here `rounds` is dereferenced next.
    CONFIG_RULE(rounds != nullptr && rounds->IsArray(), "'Rounds' should be an array");
    CONFIG_RULE(!rounds->Empty(), "There must be at least one Round Defined in GenericBonusGame JSON");

    std::vector<GenericBonusGameData> result;
    result.reserve(rounds->Size());
    for (rapidjson::SizeType i = 0; i < rounds->Size(); ++i) {
        // The flag marks the final element: with 3 rounds it is true for i = 2. Boxes need it
        // because one of their keys refers to a following round.
        result.push_back(parseRound((*rounds)[i], i + 1 == rounds->Size()));
    }
    // Runs once the list is complete, so the validator can see the rounds together. The parsing
    // itself does not depend on `isTransition`.
    GenericBonusGameValidator().validateGenericBonusGame(result, isTransition);
    return result;
}

GenericBonusGameData GenericBonusGameParser::parseRound(const rapidjson::Value& value, bool isLastRound) const {
    CONFIG_RULE(value.IsObject(), "A round should be an object");
    GenericBonusGameData round;

    const rapidjson::Value* gameType = findMember(value, "GameType");
    CONFIG_RULE(gameType != nullptr, "Round must have game type");
    round.gameType = parseGameType(*gameType);

    // Optional for every game type; without the key the threshold stays at 1.
    if (const rapidjson::Value* threshold = findMember(value, "CompletesRoundThreshold")) {
        round.completesRoundThreshold = parseCompletesRoundThreshold(*threshold);
    }
    // Must come before the boxes are parsed, since each box starts from the round's match count.
    parseRoundCount(value, round);

    const rapidjson::Value* boxes = findMember(value, "Boxes");
    CONFIG_RULE(boxes != nullptr, "Boxes should be defined");
    round.boxes = parseBoxes(*boxes, round, isLastRound);
    return round;
}

// Fills either `playerMatches` or `playerPicks`, depending on the type, and leaves the other at 0.
// A WheelSpin round with "PlayerSpins" 3 gets 3 picks, and is refused if it also has
// "PlayerMatches".
void GenericBonusGameParser::parseRoundCount(const rapidjson::Value& value, GenericBonusGameData& round) const {
    const RoundCountKey* count = roundCountKeyOf(round.gameType);
    if (count == nullptr) {
        return;  // a pick-until-round-over round has no count; a "PlayerMatches" there is ignored
    }
    const rapidjson::Value* countValue = findMember(value, count->key);
    CONFIG_RULE(countValue != nullptr, count->missingMessage);
    if (count->matchesMessage != nullptr) {
        CONFIG_RULE(findMember(value, "PlayerMatches") == nullptr, count->matchesMessage);
    }
    if (round.gameType == GenericBonusGameType::PlayerMatches) {
        round.playerMatches = parsePlayerMatches(*countValue);
        return;
    }
    // Picks, spins and retries share this one field; the game type tells which of them it counts.
    round.playerPicks = parsePlayerPicks(*countValue);
    // Spins and retries are used up one by one and nothing adds to them: with none the round
    // could never end. Pick rounds may start at 0, filled by picks carried from the round before.
    if (isWeightedGameType(round.gameType)) {
        CONFIG_RULE(round.playerPicks >= 1, std::string("'") + count->key + "' should be at least 1");
    }
}

GenericBonusGameType GenericBonusGameParser::parseGameType(const rapidjson::Value& value) const {
    CONFIG_RULE(value.IsString(), "Game type must be String");
    // Built with the explicit length, so a zero byte inside the JSON string stays part of the name
    // instead of cutting it to a valid one.
    const auto found = m_bonusGameNameToType.find(std::string(value.GetString(), value.GetStringLength()));
    CONFIG_RULE(found != m_bonusGameNameToType.end(), "Invalid Type");
    return found->second;
}

int32_t GenericBonusGameParser::parseCompletesRoundThreshold(const rapidjson::Value& value) const {
    const int32_t threshold = intOf(value, "CompletesRoundThreshold type must be int");
    // A written 0 is refused; leaving the key out is the way to get the default.
    CONFIG_RULE(threshold > 0, "CompletesRoundThreshold value should be greater than Zero");
    return threshold;
}

int32_t GenericBonusGameParser::parsePlayerPicks(const rapidjson::Value& value) const {
    return intOf(value, "PlayerPicks type must be int");
}

int32_t GenericBonusGameParser::parsePlayerMatches(const rapidjson::Value& value) const {
    return intOf(value, "PlayerMatches type must be int");
}

std::vector<BonusGameBox> GenericBonusGameParser::parseBoxes(const rapidjson::Value& value,
                                                             const GenericBonusGameData& round,
                                                             bool isLastRound) const {
    CONFIG_RULE(value.IsArray(), "Boxes type must be an array");
    CONFIG_RULE(!value.Empty(), "At least one box should be defined");
    std::vector<BonusGameBox> boxes;
    boxes.reserve(value.Size());
    // Summed in 64 bits and tested after each box. Two boxes of 2147483647 instances would
    // overflow a 32-bit sum, whereas here the limit is applied to the true total. `getBoxesCount`
    // relies on this limit when it narrows its own sum.
    int64_t instances = 0;
    for (const rapidjson::Value& element : value.GetArray()) {
        boxes.push_back(parseBox(element, round, isLastRound));
        instances += boxes.back().instances;
        CONFIG_RULE(instances <= kMaxInstancesPerRound,
                    "The boxes of a round can have at most " + std::to_string(kMaxInstancesPerRound) +
                        " instances in total");
    }
    return boxes;
}

// Reads one box key by key: the type is tested first, then the range. Where the default means
// "none", as 0 does for gems, writing that value out is refused, so a stored default tells that
// the key was absent. Keys not asked for here are ignored.
BonusGameBox GenericBonusGameParser::parseBox(const rapidjson::Value& value, const GenericBonusGameData& round,
                                              bool isLastRound) const {
    CONFIG_RULE(value.IsObject(), "Box type should be Object");
    BonusGameBox box;
    // The starting value for the box; its own "PlayerMatches" may replace it further down.
    box.playerMatches = round.playerMatches;

    if (const rapidjson::Value* v = findMember(value, "BetMultiplier")) {
        box.bonusReward.betMultiplier = factorOf(*v, "BetMultiplier", "BetMultiplier type must be double");
        // Tested after the conversion to float, so a tiny factor such as 1e-50, which becomes 0 as
        // a float, is refused as well.
        CONFIG_RULE(box.bonusReward.betMultiplier > 0.0f, "BetMultiplier should be more then zero");
    }
    if (const rapidjson::Value* v = findMember(value, "Gems")) {
        // Gems are read as 64-bit, unlike the other counts of a box, so an amount beyond
        // 2147483647 is not refused for its type.
        CONFIG_RULE(v->IsInt64(), "Gems type must be long long");
        box.bonusReward.gems = v->GetInt64();
        CONFIG_RULE(box.bonusReward.gems <= coin_limits::kLargestBet,
                    "'Gems' " + std::to_string(box.bonusReward.gems) + " should be at most " +
                        std::to_string(coin_limits::kLargestBet));
        CONFIG_RULE(box.bonusReward.gems > 0, "Gems should be positive");
    }
    if (const rapidjson::Value* v = findMember(value, "Rubies")) {
        box.bonusReward.rubies = intOf(*v, "Rubies type must be int");
        CONFIG_RULE(box.bonusReward.rubies > 0, "Rubies must be positive");
    }
    if (const rapidjson::Value* v = findMember(value, "Jackpot")) {
        box.bonusReward.jackpotIndex = intOf(*v, "Jackpot type should be an integer");
        CONFIG_RULE(box.bonusReward.jackpotIndex > 0, "Jackpot should be positive");
    }
    // A reference, so the writes below land in the box itself.
    TransitionBoxReward& transition = box.transitionReward;
    if (const rapidjson::Value* v = findMember(value, "FreeSpinCountProperty")) {
        transition.freeSpinCount = boundedIntOf(*v, "FreeSpinCountProperty", "FreeSpinCountProperty type must be int",
                                                content_limits::kMaxFreeSpinCount);
        CONFIG_RULE(transition.freeSpinCount > 0, "FreeSpinCountProperty should be positive");
    }
    if (const rapidjson::Value* v = findMember(value, "MultiplierProperty")) {
        transition.multiplier =
            boundedIntOf(*v, "MultiplierProperty", "MultiplierProperty type must be int", kMaxModeMultiplier);
        // A factor of 1 would change nothing, so 2 is the smallest accepted.
        CONFIG_RULE(transition.multiplier > 1, "MultiplierProperty should be more then one");
    }
    if (const rapidjson::Value* v = findMember(value, "XPMultiplierProperty")) {
        transition.xpMultiplier =
            boundedIntOf(*v, "XPMultiplierProperty", "XPMultiplierProperty type must be int", kMaxModeMultiplier);
        CONFIG_RULE(transition.xpMultiplier > 1, "XPMultiplierProperty should be more then one");
    }
    if (const rapidjson::Value* v = findMember(value, "GameMode")) {
        CONFIG_RULE(v->IsString(), "GameMode type must be a string");
        transition.gameMode.assign(v->GetString(), v->GetStringLength());
        // Only emptiness is tested here; whether a mode of that name exists is not looked up.
        CONFIG_RULE(!transition.gameMode.empty(), "GameMode cannot be empty");
    }
    if (const rapidjson::Value* v = findMember(value, "ExtraPicks")) {
        box.extraPicks = intOf(*v, "ExtraPicks type should be int");
        CONFIG_RULE(box.extraPicks > 0, "ExtraPicks should be positive");
    }
    if (const rapidjson::Value* v = findMember(value, "CompletesRound")) {
        box.completesRound = boolOf(*v, "CompletesRound type should be bool");
    }
    if (const rapidjson::Value* v = findMember(value, "OutcomeMultiplier")) {
        box.outcomeMultiplier = factorOf(*v, "OutcomeMultiplier", "OutcomeMultiplier type should be float");
        // The float is what counts: 1.00000001 rounds to 1 and is refused.
        CONFIG_RULE(box.outcomeMultiplier > 1.0f, "OutcomeMultiplier should be more then one");
    }
    if (const rapidjson::Value* v = findMember(value, "NextRoundPicks")) {
        box.nextRoundPicks = intOf(*v, "NextRoundPicks type should be int");
        CONFIG_RULE(box.nextRoundPicks > 0, "NextRoundPicks shoule be positive");
    }
    if (const rapidjson::Value* v = findMember(value, "NextRoundOutcomeMultiplier")) {
        // Comes before the value is read, so the key is refused in the last round whatever it
        // holds. This is the one rule that uses `isLastRound`.
        CONFIG_RULE(!isLastRound, "Last Round should not contain NextRoundOutcomeMultiplier property");
        box.nextRoundOutcomeMultiplier =
            factorOf(*v, "NextRoundOutcomeMultiplier", "NextRoundOutcomeMultiplier type should be float");
        CONFIG_RULE(box.nextRoundOutcomeMultiplier > 1.0f, "NextRoundOutcomeMultiplier should be more then one");
    }
    if (const rapidjson::Value* v = findMember(value, "LevelUp")) {
        box.levelUp = intOf(*v, "LevelUp type should be int");
        // Counts rounds from 0, so 2 leads to the third round. An index beyond the last round is
        // not noticed here, because a box is parsed without knowing how many rounds there are.
        CONFIG_RULE(box.levelUp > 0, "LevelUp should be positive: Cannot level up to the first round");
    }
    if (const rapidjson::Value* v = findMember(value, "Instances")) {
        box.instances = intOf(*v, "Instances type should be int");
        // A box of 0 instances would take no position on the grid. Without the key there is one.
        CONFIG_RULE(box.instances > 0, "Instances should be  > 0");
    }
    if (const rapidjson::Value* v = findMember(value, "AllowReselection")) {
        box.allowReselection = boolOf(*v, "AllowReselection type should be bool");
    }
    if (const rapidjson::Value* v = findMember(value, "PlayerMatches")) {
        // Overrides the inherited count for this box alone: in a round with 3, a box with 2 needs
        // 2 copies while its neighbours still need 3. The game type is not tested here, so the key
        // is read in other rounds too.
        box.playerMatches = intOf(*v, "PlayerMatches type should be int");
        CONFIG_RULE(box.playerMatches > 0, "PlayerMatches should be  > 0");
    }
    if (const rapidjson::Value* v = findMember(value, "WinAll")) {
        box.winAll = boolOf(*v, "WinAll type should be bool");
    }
    if (const rapidjson::Value* v = findMember(value, "Weight")) {
        box.weight = intOf(*v, "'Weight' type should be int");
        // Unlike the counts above, 0 is allowed: it keeps the box in the round but out of weighted
        // selection. Without the key the weight is 1.
        CONFIG_RULE(box.weight >= 0, "'Weight' shoudn't ne negative value");
        CONFIG_RULE(box.weight <= kMaxWeight, "'Weight' should be at most " + std::to_string(kMaxWeight));
    }
    return box;
}
