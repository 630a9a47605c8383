/*
 * Turns a settings document into three separate records, for the game, the simulation and the
 * gameplay, checking values against their rules as they are read. Each of the three entry methods
 * takes the whole document and returns a fresh record, so none of them needs another to have run
 * first. The game record is filled in stages by helpers that share one GameSettingsData, and the
 * rules that span several fields run after those fields are set. A broken rule ends the parse, so
 * a caller gets either a complete record or none.
 */
#include "level/settings/GameSettingsParser.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/SharedJsonKeys.h"
#include "level/parser/ContentLimits.h"
#include "level/settings/LevelUpDataParser.h"
#include "level/parser/SettingsJson.h"
#include "level/spinsettings/SpinSettingsPerTypeParser.h"

using settings_json::findMember;
using settings_json::requireMember;

namespace {

constexpr const char* kStartCreditsKey = "StartCredits";
constexpr const char* kStartGemsKey = "StartGems";
constexpr const char* kStartingStarsKey = "StartingStars";
constexpr const char* kStartingXpKey = "StartingXp";
constexpr const char* kLevelUpBetAmountPercentageKey = "LevelUpBetAmountPercentage";
constexpr const char* kProgressionMechanicKey = "ProgressionMechanic";
constexpr const char* kValidBetsKey = "ValidBets";
constexpr const char* kInitialListKey = "InitialList";
constexpr const char* kBetSequenceIncrementKey = "BetSequenceIncrement";
constexpr const char* kBetIncrementAfterLevelsKey = "BetIncrementAfterLevels";
constexpr const char* kMaxBetCreditsDivisorKey = "MaxBetCreditsDivisor";

constexpr const char* kSimulationSettingsKey = "SimulationSettings";
constexpr const char* kSimulationSpinCountKey = "SimulationSpinCount";
constexpr const char* kSimulationBetAmountKey = "SimulationBetAmount";
constexpr const char* kIsAutoMaxBetOnKey = "IsAutoMaxBetOn";
constexpr const char* kIsAutoMedianBetOnKey = "IsAutoMedianBetOn";
constexpr const char* kRunsTo0Key = "RunsTo0";
using shared_json_keys::kBigWinKey;
using shared_json_keys::kMegaWinKey;
using shared_json_keys::kMegaramaWinKey;
constexpr const char* kPickAGameModeChoiceIndexKey = "PickAGameModeChoiceIndex";
constexpr const char* kMeterActivationProbabilitiesKey = "MeterActivationProbabilitiesPerExitPoints";
using shared_json_keys::kValueKey;
using shared_json_keys::kProbabilityKey;

constexpr const char* kGameplaySettingsKey = "GameplaySettings";
constexpr const char* kEnableStartSpinOnTappingGridKey = "EnableStartSpinOnTappingGrid";
constexpr const char* kDelayBeforeWinAnimationsKey = "DelayBeforeWinAnimations";
constexpr const char* kIsCancelableKey = "isCancelable";
constexpr const char* kDurationKey = "duration";

// Unsigned in the document, signed in the records: a value beyond the signed range turns
// negative here and then fails the record's own "not negative" rule.
long long signedFromUnsigned(const rapidjson::Value& object, const char* key) {
    // The largest unsigned value, 18446744073709551615, comes out as -1, while 9223372036854775807
    // is the last one to pass unchanged. Callers therefore have to test the sign of the result
    // before using it.
    return static_cast<long long>(settings_json::uint64Value(requireMember(object, key), key));
}

}  // namespace

GameSettingsData GameSettingsParser::parseGameSettingsData(const rapidjson::Value& document) const {
    GameSettingsData data;
    // This value survives only when the document names no progression mechanic. Otherwise
    // parseProgressionMechanic overwrites levelUpData as a whole, which is why it is set before
    // the helpers run.
    data.levelUpData.defaultLevelUpSpinsAtMaxBet = -1;
    parseCommonData(document, data);
    parseProgressionMechanic(document, data);
    parseValidAndAllowedBetsData(document, data);

    // A new player must be able to bet: callers take the last or the median bet of the ladder,
    // and star levels only grow, so a ladder that is not empty at the start never is later.
    const bool startHasBet =
        std::any_of(data.initialValidBetMinStarLevels.begin(), data.initialValidBetMinStarLevels.end(),
                    [&](int minStarLevel) { return minStarLevel <= data.startingStars; });
    SETTINGS_RULE(startHasBet, "StartingStars should have at least one valid bet");
    return data;
}

// Reads the starting state from the top level of the document. The credits, gems, stars and
// experience may be zero but not negative; stars also have an upper limit, the same one that
// applies to the minimum star levels of the bets.
void GameSettingsParser::parseCommonData(const rapidjson::Value& document, GameSettingsData& data) const {
    data.startCredits = signedFromUnsigned(document, kStartCreditsKey);
    SETTINGS_RULE(data.startCredits >= 0, "Start Credits should be positive");
    data.startGems = signedFromUnsigned(document, kStartGemsKey);
    SETTINGS_RULE(data.startGems >= 0, "Start Gems should be positive");
    data.startingStars = settings_json::intValue(requireMember(document, kStartingStarsKey), kStartingStarsKey);
    SETTINGS_RULE(data.startingStars >= 0, "Start Stars should be positive");
    settings_json::requireAtMost(data.startingStars, content_limits::kMaxStarLevel, "StartingStars value");
    data.startingXp =
        static_cast<float>(settings_json::numberValue(requireMember(document, kStartingXpKey), kStartingXpKey));
    SETTINGS_RULE(data.startingXp >= 0.0f, "Start Xp should be positive");

    data.levelUpBetAmountPercentage = parseLevelUpBetAmountPercentage(document);
    // Both bounds are exclusive and are tested on the value after its conversion to float. So 0.5
    // passes, 0 and 100 fail, and 99.99999999 fails too because it rounds to 100 as a float.
    SETTINGS_RULE(data.levelUpBetAmountPercentage > 0.0f && data.levelUpBetAmountPercentage < 100.0f,
                  "LevelUpBetAmountPercentage should be in range [1, 99]");
}

float GameSettingsParser::parseLevelUpBetAmountPercentage(const rapidjson::Value& document) const {
    const rapidjson::Value* percentage = findMember(document, kLevelUpBetAmountPercentageKey);
    SETTINGS_RULE(percentage != nullptr, "LevelUpBetAmountPercentage should be defined");
    SETTINGS_RULE(percentage->IsNumber(), "LevelUpBetAmountPercentage should be number");
    return static_cast<float>(percentage->GetDouble());
}

// The mechanic is optional, but naming it makes the level-up data part of the parse: any accepted
// name, whichever it is, leads on to LevelUpDataParser. A key that is present but empty is refused
// instead of being treated as absent.
void GameSettingsParser::parseProgressionMechanic(const rapidjson::Value& document, GameSettingsData& data) const {
    const rapidjson::Value* mechanic = findMember(document, kProgressionMechanicKey);
    if (mechanic == nullptr) {
        // Documents from before the progression mechanic existed: no level-up data is read.
        data.progressionMechanic = ProgressionMechanic::Nonlinear;
        return;
    }
    SETTINGS_RULE(mechanic->IsString(), "ProgressionMechanic has to be a string");
    const std::string name = settings_json::stringOf(*mechanic);
    SETTINGS_RULE(!name.empty(), "ProgressionMechanic cannot be empty");
    data.progressionMechanic = getProgressionMechanicFromString(name);
    data.levelUpData = LevelUpDataParser().parseLevelUpData(document);
}

// Fills two parallel lists, in which entry i of initialValidBetMinStarLevels is the star level
// that unlocks entry i of initialValidBetList. An InitialList of [[100, 0], [200, 3]] gives the
// bets 100 and 200 and the levels 0 and 3. Code that adds to, removes from or reorders one list
// must do the same to the other.
void GameSettingsParser::parseValidAndAllowedBetsData(const rapidjson::Value& document, GameSettingsData& data) const {
    const rapidjson::Value& validBets =
        settings_json::objectValue(requireMember(document, kValidBetsKey), kValidBetsKey);
    const rapidjson::Value& initialList =
        settings_json::arrayValue(requireMember(validBets, kInitialListKey), kInitialListKey);
    for (const rapidjson::Value& validBetsToMinStarLevelNumberArray : initialList.GetArray()) {
        // Called for its check alone; the result is not needed. It has to precede the size tests,
        // which make sense only for an array, and those in turn must precede the reads of elements
        // 0 and 1.
        settings_json::arrayValue(validBetsToMinStarLevelNumberArray, "an InitialList element");
        SETTINGS_RULE(!validBetsToMinStarLevelNumberArray.Empty(), "!validBetsToMinStarLevelNumberArray.Empty()");
        SETTINGS_RULE(validBetsToMinStarLevelNumberArray.Size() == 2, "validBetsToMinStarLevelNumberArray.Size() == 2");
        data.initialValidBetList.push_back(
            settings_json::intValue(validBetsToMinStarLevelNumberArray[0u], "an InitialList bet"));
        const int minStarLevel =
            settings_json::intValue(validBetsToMinStarLevelNumberArray[1u], "an InitialList minimum star level");
        // The star ladder grows with the stars above the last minimum star level.
        SETTINGS_RULE(minStarLevel >= 0,
                      "InitialList minimum star level " + std::to_string(minStarLevel) + " should not be negative");
        settings_json::requireAtMost(minStarLevel, content_limits::kMaxStarLevel, "InitialList minimum star level");
        data.initialValidBetMinStarLevels.push_back(minStarLevel);
    }

    const rapidjson::Value* increment = findMember(validBets, kBetSequenceIncrementKey);
    const rapidjson::Value* countIncrement = findMember(validBets, kBetIncrementAfterLevelsKey);
    // The increment and its level step belong together: both present or both absent. An increment
    // of 0 may be written out, but it still needs the level step beside it.
    if (increment == nullptr) {
        SETTINGS_RULE(countIncrement == nullptr, "BetSequenceIncrement isn't defined");
        data.betIncrement = 0;
        // Keeps the step at 1 or more, the same range the other branch enforces, so readers of the
        // record can count on it whether or not the document has an increment.
        data.betCountIncrement = 1;
    } else {
        data.betIncrement = settings_json::int64Value(*increment, kBetSequenceIncrementKey);
        SETTINGS_RULE(data.betIncrement >= 0, "BetSequenceIncrement should be positive number");
        SETTINGS_RULE(countIncrement != nullptr, "BetIncrementAfterLevels should be defined");
        data.betCountIncrement = settings_json::intValue(*countIncrement, kBetIncrementAfterLevelsKey);
        SETTINGS_RULE(data.betCountIncrement >= 1, "BetIncrementAfterLevels should be greater or equal to 1");
    }

    // Read last because the rule that follows compares it with betIncrement. A divisor of 50 with
    // an increment of 0 is refused, an increment of 0 without a divisor passes, and so does a
    // divisor of 50 with an increment of 100.
    data.maxBetCreditsDivisor = parseMaxBetCreditsDivisor(validBets);
    // Without an increment the maximum bet limit is 0 and no credits ladder can be built: refuse
    // the document now rather than at the first credits query.
    SETTINGS_RULE(data.maxBetCreditsDivisor == 0.0f || data.betIncrement > 0,
                  "MaxBetCreditsDivisor needs a positive BetSequenceIncrement");
}

float GameSettingsParser::parseMaxBetCreditsDivisor(const rapidjson::Value& validBets) const {
    const rapidjson::Value* divisor = findMember(validBets, kMaxBetCreditsDivisorKey);
    if (divisor == nullptr) {
        // Zero stands for "no divisor in the document". It cannot be confused with a written
        // value, because a written one must be above zero.
        return 0.0f;
    }
    SETTINGS_RULE(divisor->IsNumber(), "MaxBetCreditsDivisor has to be a float");
    const float value = static_cast<float>(divisor->GetDouble());
    // Tested after the conversion to float, so a number too small for a float, such as 1e-60, has
    // already become 0 and is refused instead of passing for an absent divisor.
    SETTINGS_RULE(value > 0.0f, "Invalid value of MaxBetCreditsDivisor");
    return value;
}

// Reads a section that must be present, with a mix of required and optional members. The spin
// count, bet amount, both switches and the run count are required; the win tiers, the pick choice
// and the meter probabilities may be left out, and the record then keeps the values it was
// constructed with.
SimulationSettingsData GameSettingsParser::parseSimulationData(const rapidjson::Value& document) const {
    const rapidjson::Value* simulation = findMember(document, kSimulationSettingsKey);
    SETTINGS_RULE(simulation != nullptr, "SimulationSettings is not specified in the GameSettings.json");
    settings_json::objectValue(*simulation, kSimulationSettingsKey);

    SimulationSettingsData data;
    data.simulatedSpinCount = signedFromUnsigned(*simulation, kSimulationSpinCountKey);
    // Zero is refused here, unlike for the starting credits and gems. The same test catches an
    // oversized unsigned number that signedFromUnsigned has turned negative.
    SETTINGS_RULE(data.simulatedSpinCount > 0, "Number of spins must be greater than 0");
    data.simulationBetAmount = signedFromUnsigned(*simulation, kSimulationBetAmountKey);
    SETTINGS_RULE(data.simulationBetAmount > 0, "Bet Amount must be greater than 0");
    data.isAutoMaxBetOn = settings_json::boolValue(requireMember(*simulation, kIsAutoMaxBetOnKey), kIsAutoMaxBetOnKey);
    data.isAutoMedianBetOn =
        settings_json::boolValue(requireMember(*simulation, kIsAutoMedianBetOnKey), kIsAutoMedianBetOnKey);
    // Only the combination of both switches is refused. Both may be off.
    SETTINGS_RULE(!(data.isAutoMaxBetOn && data.isAutoMedianBetOn),
                  "Either AutoMaxBet or AutoMedianBet should be enabled at the same time");
    data.runsTo0CoinsCount = signedFromUnsigned(*simulation, kRunsTo0Key);
    SETTINGS_RULE(data.runsTo0CoinsCount > 0, "Runs to 0 coins count should be greated than 0");

    // The big win key decides for all three tiers. When it is present the other two become
    // required; when it is absent they are not looked at, even if the document has them.
    if (findMember(*simulation, kBigWinKey) != nullptr) {
        auto percentile = [&](const char* key) {
            const double value = settings_json::numberValue(requireMember(*simulation, key), key);
            // The report reads each tier as the share, in percent, of the spins that win more.
            if (!(value < 100.0)) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", value);
                SETTINGS_RULE(false, std::string("SimulationSettings ") + key + " value " + text + " should be below 100");
            }
            return static_cast<float>(value);
        };
        const float bigWin = percentile(kBigWinKey);
        const float megaWin = percentile(kMegaWinKey);
        const float megaramaWin = percentile(kMegaramaWinKey);
        data.bigWinDataPercentile.setBigWinDataPercentile(bigWin, megaWin, megaramaWin);
    }

    if (const rapidjson::Value* choice = findMember(*simulation, kPickAGameModeChoiceIndexKey)) {
        data.pickAGameModeChoice = settings_json::intValue(*choice, kPickAGameModeChoiceIndexKey);
        // The lower bound is all that is checked here: -1 and 0 pass, -2 is refused, and a large
        // index is not compared with any number of available choices.
        SETTINGS_RULE(data.pickAGameModeChoice >= -1, "PickAGameModeChoiceIndex has to be either -1 (Random) or >= 0");
    }

    if (const rapidjson::Value* probabilities = findMember(*simulation, kMeterActivationProbabilitiesKey)) {
        data.exitPointValueToActivationProbability = parseMeterExitPointValueToActivationProbability(*probabilities);
    }
    return data;
}

std::map<int, int> GameSettingsParser::parseMeterExitPointValueToActivationProbability(
    const rapidjson::Value& array) const {
    // The key may be missing, but once written it needs at least one element. A document without
    // such probabilities has to leave the key out instead of giving an empty array.
    SETTINGS_RULE(array.IsArray() && !array.Empty(),
                  "MeterActivationProbabilitiesPerExitPoints is not array or is empty");
    std::map<int, int> probabilities;
    for (const rapidjson::Value& element : array.GetArray()) {
        const rapidjson::Value* value = findMember(element, kValueKey);
        SETTINGS_RULE(value != nullptr, "MeterActivationProbabilitiesPerExitPoints Value is not specified");
        SETTINGS_RULE(value->IsInt(), "MeterActivationProbabilitiesPerExitPoints Value should be an integer");
        const rapidjson::Value* probability = findMember(element, kProbabilityKey);
        SETTINGS_RULE(probability != nullptr, "MeterActivationProbabilitiesPerExitPoints Probability is not specified");
        // IsInt has to hold before GetInt is called in the range rules, and it also refuses
        // fractions: 30 is accepted and 30.0 is not. The accepted range of 0 to 100 includes both
        // ends.
        SETTINGS_RULE(probability->IsInt(),
                      "MeterActivationProbabilitiesPerExitPoints Probability should be an integer");
        SETTINGS_RULE(probability->GetInt() >= 0, "Meter activation probabilities should be >= 0");
        SETTINGS_RULE(probability->GetInt() <= 100, "Meter activation probabilities should be <= 100");
        // A later element for the same exit point replaces the earlier one.
        probabilities[value->GetInt()] = probability->GetInt();
    }
    return probabilities;
}

// Combines three parts into one record. The spin settings parser is given the built-in defaults
// together with the section, the tap switch is optional and off when absent, and the delay before
// win animations must be written in the document.
GameplaySettingsData GameSettingsParser::parseGameplayData(const rapidjson::Value& document) const {
    const rapidjson::Value* gameplay = findMember(document, kGameplaySettingsKey);
    SETTINGS_RULE(gameplay != nullptr, "GameplaySettings is not specified in the GameSettings.json");
    settings_json::objectValue(*gameplay, kGameplaySettingsKey);

    const SpinSettingsPerType spinSettings = SpinSettingsPerTypeParser(*gameplay, getDefaultSpinSettings()).parse();
    bool enableStartSpinOnTappingGrid = false;
    if (const rapidjson::Value* tap = findMember(*gameplay, kEnableStartSpinOnTappingGridKey)) {
        enableStartSpinOnTappingGrid = settings_json::boolValue(*tap, kEnableStartSpinOnTappingGridKey);
    }
    const rapidjson::Value* delay = findMember(*gameplay, kDelayBeforeWinAnimationsKey);
    SETTINGS_RULE(delay != nullptr, "DelayBeforeWinAnimations must be configured");
    return GameplaySettingsData(spinSettings, enableStartSpinOnTappingGrid, parseDelayBeforeWinAnimations(*delay));
}

// Both members are required, so there is no default delay to fall back on. The object check comes
// first because the member lookups below depend on it.
DelayBeforeWinAnimations GameSettingsParser::parseDelayBeforeWinAnimations(const rapidjson::Value& object) const {
    settings_json::objectValue(object, kDelayBeforeWinAnimationsKey);
    const rapidjson::Value* cancelable = findMember(object, kIsCancelableKey);
    SETTINGS_RULE(cancelable != nullptr, "isCancelable property must be configured");
    SETTINGS_RULE(cancelable->IsBool(), "isCancelable property must be bool");
    const rapidjson::Value* duration = findMember(object, kDurationKey);
    SETTINGS_RULE(duration != nullptr, "duration property must be configured");
    // A literal without a fraction or exponent is an integer and refused, so that a duration is
    // always written as seconds with a fraction.
    SETTINGS_RULE(duration->IsDouble(), "duration property must be float");
    SETTINGS_RULE(duration->GetDouble() > 0.0, "Duration of delay must be greater than 0.0f");
    return DelayBeforeWinAnimations(cancelable->GetBool(), static_cast<float>(duration->GetDouble()));
}

// Returns a new record by value on each call, so a caller that changes its copy does not affect
// the defaults that the next parse starts with.
SpinSettingsPerType GameSettingsParser::getDefaultSpinSettings() {
    // The built-in values of the records: mechanic Regular; per mechanic, normal and fast alike,
    // delays 2.0 / 0.5 / 0.2 s, speed 3000, time to stop 0.5 s with a back-out stop; cascading
    // 2.0 s between reels and 0.5 s to stop.
    return SpinSettingsPerType();
}
