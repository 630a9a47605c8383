/*
 * Feeds JSON texts to AchievementsParser and checks what it refuses and what it reads. A text that
 * breaks a rule must stop with that rule's message, a value of the wrong JSON type must raise a
 * ContractViolation, and rule names must map to their AchievementType. Each test builds its own
 * Harness before it calls the parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "rewards/achievements/AchievementsParser.h"

namespace {

// One goal whose rule and reward are the given texts.
std::string oneGoal(const std::string& rule, const std::string& reward = "null") {
    // Both texts are pasted in unquoted, so each must be valid JSON itself; the default reward
    // becomes a JSON null, which means the goal has none.
    return R"({"Achievements": [{"Id": 1, "Name": "Goal", "Rule": )" + rule + R"(, "Reward": )" + reward + "}]}";
}

TEST(AchievementsParserTest, AFileThatBreaksARuleStopsWithTheRulesMessage) {
    engine::testing::Harness harness;
    const std::string spin = R"({"Type": "Spin", "Value": 5, "IncrementFactor": 1})";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{\"Achievements\": [", "Achievements JSON file contains error."},
        {R"({"Achievements": null})", "There must be Achievements Array defined in Json"},
        {R"({"Achievements": []})", "There must be atleast one Json rule defined"},
        {R"({"Achievements": [{"Name": "Goal", "Rule": {}}]})", "There must be Achievement Id defined for each achievement"},
        {R"({"Achievements": [{"Id": 1, "Rule": {}}]})", "There must be Achievement Name defined for each achievement"},
        {R"({"Achievements": [{"Id": 1, "Name": "Goal"}]})", "There must be Achievement Rule defined for each achievement"},
        {oneGoal(R"({"Type": "Jump", "Value": 5, "IncrementFactor": 1})"), "RuleType must ba a valid String"},
        {oneGoal(spin, R"({"Type": "Gems", "Value": 5, "IncrementFactor": 1})"), "Reward Type must ba a valid String"},
        // A target of 0 would complete without a step and leave the meter nothing to divide by.
        {oneGoal(R"({"Type": "Spin", "Value": 0, "IncrementFactor": 0})"), "Rule Value must be at least 1"},
        {oneGoal(R"({"Type": "Spin", "Value": 5, "IncrementFactor": -1})"), "Rule IncrementFactor must not be negative"},
    };
    // Every case has to reach its own check. The goal without an Id carries an empty rule, so the
    // Id must be checked before the rule's contents, and the Gems case uses a valid rule so that
    // only its reward can fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        engine::testing::expectViolation([&] { AchievementsParser::parseAchievementsText(c.text); }, c.message);
    }
}

TEST(AchievementsParserTest, AValueOfTheWrongJsonTypeIsRefusedByTheJsonChecks) {
    engine::testing::Harness harness;
    // A quoted number, an absent Value and an object in place of the array. Only the exception
    // type is checked, as no message is fixed for these.
    for (const std::string& text : {oneGoal(R"({"Type": "Spin", "Value": "5", "IncrementFactor": 1})"),
                                    oneGoal(R"({"Type": "Spin", "IncrementFactor": 1})"),
                                    std::string(R"({"Achievements": {"Id": 1}})")}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(AchievementsParser::parseAchievementsText(text), engine::ContractViolation);
    }
}

TEST(AchievementsParserTest, EveryRuleTypeIsReadByItsNameAndAMissingFileIsNoGoals) {
    engine::testing::Harness harness;
    const struct {
        const char* text;
        AchievementType type;
    } types[] = {{"Spin", AchievementType::SPIN},           {"SpinMaxBet", AchievementType::SPIN_MAX_BET},
                 {"5xKindWin", AchievementType::FIVE_X_KIND_WIN}, {"BigWin", AchievementType::BIG_WIN},
                 {"ConsecutiveWin", AchievementType::CONSECUTIVE_WIN}, {"spin", AchievementType::NONE}};
    // The match is case-sensitive: "Spin" gives SPIN, while "spin" falls through to NONE.
    for (const auto& t : types) {
        EXPECT_EQ(AchievementsParser::getAchievementTypeForString(t.text), t.type) << t.text;
    }
    EXPECT_TRUE(AchievementsParser::parseAchievements().empty()) << "the test's fixtures hold no achievements file";
}

}  // namespace
