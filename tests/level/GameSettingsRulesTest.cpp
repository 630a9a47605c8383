/*
 * Checks the rules the settings parser enforces, one broken rule at a time, and the values it
 * yields when optional members are left out. The large table edits a valid SettingsText, parses
 * every section and expects the message of the rule that was broken. The smaller tests cover
 * missing sections, defaults, and records that enforce rules without the parser. Since the
 * messages are compared as text, rewording one in the parser means changing it here too.
 */
#include <functional>
#include <string>

#include "GameSettingsTestSupport.h"

namespace {

// Begins with a comma because it is appended to members already written. The mechanic cases add it
// so that missing level-up data cannot be what gets refused.
const std::string kLevelUpData = R"(, "LevelUpData": {"DefaultLevelUpSpinsAtMaxBet": 40})";

// One row of the table: an edit that breaks a valid text and the message this must lead to.
struct RuleCase {
    const char* name;
    // Receives the whole SettingsText, so a case can edit any section, or the same section twice.
    std::function<void(SettingsText&)> change;
    const char* message;
};

class GameSettingsRulesTest : public ContractTest {};

TEST_F(GameSettingsRulesTest, EveryGroupRefusesBrokenRulesWithItsMessage) {
    // Each case should break a single rule, or another message could come first. Values sit right
    // at a boundary where there is one: 9223372036854775808 is one more than a signed 64-bit
    // number holds, and the percentages 0 and 100 are the nearest whole numbers outside 1 to 99.
    const RuleCase cases[] = {
        // Start values and the level-up percentage.
        {"credits beyond the signed range",
         [](SettingsText& t) { t.common = replaced(t.common, "1000", "9223372036854775808"); },
         "Start Credits should be positive"},
        {"negative stars",
         [](SettingsText& t) { t.common = replaced(t.common, "\"StartingStars\": 0", "\"StartingStars\": -1"); },
         "Start Stars should be positive"},
        {"negative xp",
         [](SettingsText& t) { t.common = replaced(t.common, "\"StartingXp\": 0", "\"StartingXp\": -0.5"); },
         "Start Xp should be positive"},
        {"no percentage",
         [](SettingsText& t) {
             // The search text includes the line break and indentation of the default text, so it
             // has to follow any change of that layout. The comma before the member goes too, or
             // the rest would not be valid JSON.
             t.common = replaced(t.common, ",\n                            \"LevelUpBetAmountPercentage\": 10.0", "");
         },
         "LevelUpBetAmountPercentage should be defined"},
        {"percentage text", [](SettingsText& t) { t.common = replaced(t.common, "10.0", "\"10\""); },
         "LevelUpBetAmountPercentage should be number"},
        {"percentage 0", [](SettingsText& t) { t.common = replaced(t.common, "10.0", "0"); },
         "LevelUpBetAmountPercentage should be in range [1, 99]"},
        {"percentage 100", [](SettingsText& t) { t.common = replaced(t.common, "10.0", "100"); },
         "LevelUpBetAmountPercentage should be in range [1, 99]"},
        // Progression mechanic.
        {"mechanic not a string",
         [](SettingsText& t) { t.progression = R"(, "ProgressionMechanic": 1)" + kLevelUpData; },
         "ProgressionMechanic has to be a string"},
        {"mechanic empty", [](SettingsText& t) { t.progression = R"(, "ProgressionMechanic": "")" + kLevelUpData; },
         "ProgressionMechanic cannot be empty"},
        {"mechanic unknown",
         [](SettingsText& t) { t.progression = R"(, "ProgressionMechanic": "linear")" + kLevelUpData; },
         "Unexpected value of ProgressionMechanic"},
        {"mechanic without level-up data",
         [](SettingsText& t) { t.progression = R"(, "ProgressionMechanic": "Linear")"; },
         "LevelUpData is not specified"},
        // Bet ladder.
        {"empty pair", [](SettingsText& t) { t.validBets = R"({"InitialList": [[100, 0], []]})"; },
         "!validBetsToMinStarLevelNumberArray.Empty()"},
        {"short pair", [](SettingsText& t) { t.validBets = R"({"InitialList": [[100]]})"; },
         "validBetsToMinStarLevelNumberArray.Size() == 2"},
        {"negative increment",
         [](SettingsText& t) {
             // The member name is part of the search text, so that no other 500 in the section can
             // be hit.
             t.validBets = replaced(t.validBets, "\"BetSequenceIncrement\": 500", "\"BetSequenceIncrement\": -500");
         },
         "BetSequenceIncrement should be positive number"},
        {"increment without count",
         [](SettingsText& t) { t.validBets = R"({"InitialList": [[100, 0]], "BetSequenceIncrement": 500})"; },
         "BetIncrementAfterLevels should be defined"},
        {"count without increment",
         [](SettingsText& t) { t.validBets = R"({"InitialList": [[100, 0]], "BetIncrementAfterLevels": 3})"; },
         "BetSequenceIncrement isn't defined"},
        {"count 0",
         [](SettingsText& t) {
             // The count says after how many star levels the next bet opens, so 0 would leave the
             // ladder without a step width. 1, a new bet at each level, is the smallest count
             // accepted.
             t.validBets = replaced(t.validBets, "\"BetIncrementAfterLevels\": 3", "\"BetIncrementAfterLevels\": 0");
         },
         "BetIncrementAfterLevels should be greater or equal to 1"},
        {"divisor text",
         [](SettingsText& t) { t.validBets = withMembers(t.validBets, R"(, "MaxBetCreditsDivisor": "20")"); },
         "MaxBetCreditsDivisor has to be a float"},
        {"divisor 0",
         [](SettingsText& t) { t.validBets = withMembers(t.validBets, R"(, "MaxBetCreditsDivisor": 0.0)"); },
         "Invalid value of MaxBetCreditsDivisor"},
        {"divisor without increment",
         [](SettingsText& t) { t.validBets = R"({"InitialList": [[100, 0]], "MaxBetCreditsDivisor": 20.0})"; },
         "MaxBetCreditsDivisor needs a positive BetSequenceIncrement"},
        {"divisor with increment 0",
         [](SettingsText& t) {
             // An increment of 0 meets the divisor's rule here, with the same message as a missing
             // increment. A credits ladder grows by adding the increment until it reaches its
             // limit, and adding 0 would never get there.
             t.validBets = R"({"InitialList": [[100, 0]], "BetSequenceIncrement": 0, "BetIncrementAfterLevels": 1,
                               "MaxBetCreditsDivisor": 20.0})";
         },
         "MaxBetCreditsDivisor needs a positive BetSequenceIncrement"},
        {"start below every minimum star level",
         [](SettingsText& t) { t.validBets = R"({"InitialList": [[100, 1]]})"; },
         "StartingStars should have at least one valid bet"},
        {"no initial bets", [](SettingsText& t) { t.validBets = R"({"InitialList": []})"; },
         "StartingStars should have at least one valid bet"},
        // Simulation.
        {"spin count 0",
         [](SettingsText& t) {
             // 0 is the highest count that is refused; the default of 10 passes.
             t.simulation = replaced(t.simulation, "\"SimulationSpinCount\": 10", "\"SimulationSpinCount\": 0");
         },
         "Number of spins must be greater than 0"},
        {"bet 0",
         [](SettingsText& t) {
             t.simulation = replaced(t.simulation, "\"SimulationBetAmount\": 100", "\"SimulationBetAmount\": 0");
         },
         "Bet Amount must be greater than 0"},
        {"both auto bets",
         [](SettingsText& t) {
             // The default text has both flags off and is accepted, so both have to be switched on
             // to break the rule.
             t.simulation = replaced(t.simulation, "\"IsAutoMaxBetOn\": false", "\"IsAutoMaxBetOn\": true");
             t.simulation = replaced(t.simulation, "\"IsAutoMedianBetOn\": false", "\"IsAutoMedianBetOn\": true");
         },
         "Either AutoMaxBet or AutoMedianBet should be enabled at the same time"},
        {"runs to 0 of 0",
         [](SettingsText& t) { t.simulation = replaced(t.simulation, "\"RunsTo0\": 1", "\"RunsTo0\": 0"); },
         "Runs to 0 coins count should be greated than 0"},
        {"megarama 0",
         [](SettingsText& t) {
             // The order 50 > 25 > 0 is kept, so that the refusal comes from the 0 and not from
             // the comparisons between the values.
             t.simulation = withMembers(t.simulation, R"(, "BigWin": 50, "MegaWin": 25, "MegaramaWin": 0)");
         },
         "Megarama win value should be non negative."},
        {"mega not above megarama",
         [](SettingsText& t) {
             // Equal values are refused as well: mega has to be strictly above megarama. Big at 50
             // keeps its own rule.
             t.simulation = withMembers(t.simulation, R"(, "BigWin": 50, "MegaWin": 10, "MegaramaWin": 10)");
         },
         "Mega win value should be greater than megarama win value."},
        {"big not above mega",
         [](SettingsText& t) {
             // Mega at 25 stays above megarama at 10, which leaves big against mega as the one
             // broken comparison.
             t.simulation = withMembers(t.simulation, R"(, "BigWin": 20, "MegaWin": 25, "MegaramaWin": 10)");
         },
         "Big win value should be greater than mega win value."},
        {"pick index -2",
         [](SettingsText& t) { t.simulation = withMembers(t.simulation, R"(, "PickAGameModeChoiceIndex": -2)"); },
         "PickAGameModeChoiceIndex has to be either -1 (Random) or >= 0"},
        {"no probabilities",
         [](SettingsText& t) {
             // An empty list is refused, while leaving the member out is allowed and gives an
             // empty map.
             t.simulation = withMembers(t.simulation, R"(, "MeterActivationProbabilitiesPerExitPoints": [])");
         },
         "MeterActivationProbabilitiesPerExitPoints is not array or is empty"},
        {"probability without value",
         [](SettingsText& t) {
             // The probability of 5 is within range, so the missing Value is all that is wrong
             // with the entry.
             t.simulation =
                 withMembers(t.simulation, R"(, "MeterActivationProbabilitiesPerExitPoints": [{"Probability": 5}])");
         },
         "MeterActivationProbabilitiesPerExitPoints Value is not specified"},
        {"fractional value",
         [](SettingsText& t) {
             // Values become the int keys of a map, and 1.5 has no such key; it is refused and not
             // rounded.
             t.simulation = withMembers(
                 t.simulation, R"(, "MeterActivationProbabilitiesPerExitPoints": [{"Value": 1.5, "Probability": 5}])");
         },
         "MeterActivationProbabilitiesPerExitPoints Value should be an integer"},
        {"value without probability",
         [](SettingsText& t) {
             t.simulation =
                 withMembers(t.simulation, R"(, "MeterActivationProbabilitiesPerExitPoints": [{"Value": 1}])");
         },
         "MeterActivationProbabilitiesPerExitPoints Probability is not specified"},
        {"probability text",
         [](SettingsText& t) {
             // A number in quotes stays a string and is not converted.
             t.simulation = withMembers(
                 t.simulation, R"(, "MeterActivationProbabilitiesPerExitPoints": [{"Value": 1, "Probability": "5"}])");
         },
         "MeterActivationProbabilitiesPerExitPoints Probability should be an integer"},
        {"probability -1",
         [](SettingsText& t) {
             // -1 is the first whole number below the range; 0 is accepted, as the test of the
             // optional values shows.
             t.simulation = withMembers(
                 t.simulation, R"(, "MeterActivationProbabilitiesPerExitPoints": [{"Value": 1, "Probability": -1}])");
         },
         "Meter activation probabilities should be >= 0"},
        {"probability 101",
         [](SettingsText& t) {
             // 101 is the first whole number above the range; 100 is still accepted.
             t.simulation = withMembers(
                 t.simulation, R"(, "MeterActivationProbabilitiesPerExitPoints": [{"Value": 1, "Probability": 101}])");
         },
         "Meter activation probabilities should be <= 100"},
        // Gameplay.
        {"no delay object", [](SettingsText& t) { t.gameplay = "{}"; }, "DelayBeforeWinAnimations must be configured"},
        {"no isCancelable", [](SettingsText& t) { t.gameplay = R"({"DelayBeforeWinAnimations": {"duration": 0.5}})"; },
         "isCancelable property must be configured"},
        {"isCancelable not bool",
         [](SettingsText& t) { t.gameplay = R"({"DelayBeforeWinAnimations": {"isCancelable": 1, "duration": 0.5}})"; },
         "isCancelable property must be bool"},
        {"no duration", [](SettingsText& t) { t.gameplay = R"({"DelayBeforeWinAnimations": {"isCancelable": true}})"; },
         "duration property must be configured"},
        {"integer duration",
         [](SettingsText& t) { t.gameplay = R"({"DelayBeforeWinAnimations": {"isCancelable": true, "duration": 1}})"; },
         "duration property must be float"},
        {"duration 0",
         [](SettingsText& t) {
             // Written as 0.0 because a plain 0 is an integer and would be refused for its type,
             // as the duration 1 in the case before, without reaching the range check.
             t.gameplay = R"({"DelayBeforeWinAnimations": {"isCancelable": true, "duration": 0.0}})";
         },
         "Duration of delay must be greater than 0.0f"},
        {"spin settings rule",
         [](SettingsText& t) {
             // The member is added to a valid section, so the delay object still passes and the
             // rule of the nested spin settings is the one met. The expected message has two
             // spaces after its first word, and they must stay to match.
             t.gameplay = withMembers(
                 t.gameplay,
                 R"(, "SpinSettingsPerType": {"RegularSpinSettings": {"DelayBetweenEachReelStopping": 0}})");
         },
         "Delay  needs to be greater than 0."},
    };
    for (const RuleCase& rule : cases) {
        // Names the case in a failure, since all of them fail at the same line below.
        SCOPED_TRACE(rule.name);
        // A new text for each case keeps one edit from leaking into the next.
        SettingsText text;
        rule.change(text);
        // All sections are parsed because the broken rule may sit in any of them.
        expectViolation([&] { parseAllSections(text.str()); }, rule.message);
    }
}

TEST_F(GameSettingsRulesTest, MissingSectionsAreNamed) {
    // StartCredits is present so that the last check gets past it and StartGems is the first
    // member found missing. That one is reported by the general message for members, while the two
    // sections have messages of their own.
    rapidjson::Document document = parseJson(R"({"StartCredits": 1})");
    const GameSettingsParser parser;
    expectViolation([&] { parser.parseSimulationData(document); },
                    "SimulationSettings is not specified in the GameSettings.json");
    expectViolation([&] { parser.parseGameplayData(document); },
                    "GameplaySettings is not specified in the GameSettings.json");
    expectViolation([&] { parser.parseGameSettingsData(document); }, "JSON: missing member \"StartGems\"");
}

TEST_F(GameSettingsRulesTest, WithoutMechanicTheLevelUpDataIsNotRead) {
    SettingsText text;
    // A string here would fail if it were read as level-up data. Parsing succeeds because the
    // member is looked at only when ProgressionMechanic is present.
    text.progression = R"(, "LevelUpData": "not even an object")";
    rapidjson::Document document = parseJson(text.str());
    const GameSettingsData data = GameSettingsParser().parseGameSettingsData(document);
    EXPECT_EQ(data.progressionMechanic, ProgressionMechanic::Nonlinear);
    // -1 and the empty ranges mean that no level-up data was read, and Nonlinear is the mechanic
    // used when none is named.
    EXPECT_EQ(data.levelUpData.defaultLevelUpSpinsAtMaxBet, -1);
    EXPECT_TRUE(data.levelUpData.levelUpSpinsAtMaxBetStarRanges.empty());
    EXPECT_FLOAT_EQ(data.levelUpBetAmountPercentage, 10.0f);
    EXPECT_EQ(data.betIncrement, 500);
    // Read from BetIncrementAfterLevels: the number of star levels per added bet, not a number of
    // bets.
    EXPECT_EQ(data.betCountIncrement, 3);
    // 0 stands for a divisor that was not given; it cannot be confused with a given one, since the
    // parser refuses 0.0.
    EXPECT_EQ(data.maxBetCreditsDivisor, 0.0f);

    // Once a mechanic is named, the same member is read, and its 40 replaces the -1.
    text.progression = R"(, "ProgressionMechanic": "Linear")" + kLevelUpData;
    rapidjson::Document linear = parseJson(text.str());
    const GameSettingsData linearData = GameSettingsParser().parseGameSettingsData(linear);
    EXPECT_EQ(linearData.progressionMechanic, ProgressionMechanic::Linear);
    EXPECT_EQ(linearData.levelUpData.defaultLevelUpSpinsAtMaxBet, 40);
}

TEST_F(GameSettingsRulesTest, OptionalSimulationAndGameplayValues) {
    SettingsText text;
    // The default text has none of the optional members, so this document shows what the parser
    // fills in.
    rapidjson::Document plain = parseJson(text.str());
    const GameSettingsParser parser;
    const SimulationSettingsData defaults = parser.parseSimulationData(plain);
    // -1 means a random choice, which is why the parser accepts it but refuses -2.
    EXPECT_EQ(defaults.pickAGameModeChoice, -1);
    EXPECT_FALSE(defaults.bigWinDataPercentile.isConfigured());
    EXPECT_TRUE(defaults.exitPointValueToActivationProbability.empty());
    EXPECT_FALSE(parser.parseGameplayData(plain).enableStartSpinOnTappingGrid);

    // Index 0 is the lowest fixed choice. Value 2 occurs twice, and the later entry wins: its
    // probability goes from 0 to 100, so the map ends up with two entries for three rows. 0 and
    // 100 are also the outer values of the allowed range.
    text.simulation = withMembers(text.simulation, R"(, "PickAGameModeChoiceIndex": 0,
        "MeterActivationProbabilitiesPerExitPoints": [{"Value": 2, "Probability": 0}, {"Value": 5, "Probability": 30},
                                                      {"Value": 2, "Probability": 100}])");
    // Both flags are the opposite of what a default might give by chance, and the duration is
    // written 1.0 because an integer is refused.
    text.gameplay = R"({"EnableStartSpinOnTappingGrid": true,
                        "DelayBeforeWinAnimations": {"isCancelable": false, "duration": 1.0}})";
    rapidjson::Document full = parseJson(text.str());
    const SimulationSettingsData simulation = parser.parseSimulationData(full);
    EXPECT_EQ(simulation.pickAGameModeChoice, 0);
    EXPECT_EQ(simulation.exitPointValueToActivationProbability, (std::map<int, int>{{2, 100}, {5, 30}}));
    const GameplaySettingsData gameplay = parser.parseGameplayData(full);
    EXPECT_TRUE(gameplay.enableStartSpinOnTappingGrid);
    EXPECT_FALSE(gameplay.delayBeforeWinAnimations.isCancelable);
    EXPECT_FLOAT_EQ(gameplay.delayBeforeWinAnimations.duration, 1.0f);
}

// The records check their own values, so code that fills them without the parser is held to the
// same rules and messages.
TEST_F(GameSettingsRulesTest, RecordsKeepTheirOwnRules) {
    expectViolation([] { DelayBeforeWinAnimations(true, 0.0f); }, "Duration of delay must be greater than 0.0f");
    BigWinDataPercentile percentile;
    // The arguments run from big over mega to megarama, and each must be greater than the next.
    percentile.setBigWinDataPercentile(50.0f, 25.0f, 10.0f);
    EXPECT_TRUE(percentile.isConfigured());
    BigWinDataPercentile untouched;
    // A refused call must leave the record unconfigured, so the values have to be checked before
    // any of them marks it as set.
    expectViolation([&] { untouched.setBigWinDataPercentile(50.0f, 25.0f, -1.0f); },
                    "Megarama win value should be non negative.");
    EXPECT_FALSE(untouched.isConfigured());
}

}  // namespace
