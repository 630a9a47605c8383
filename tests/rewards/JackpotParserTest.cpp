/*
 * Feeds small jackpot files to the parser and checks the message of each refusal and the model of
 * each success. The files are put together from valid member texts, and a case adds a single bad
 * or missing member after them. parse() then turns the text into a JSON document, passes it on
 * with a fresh model, and returns the result, the message and the model together. Since the parser
 * stops at the first broken rule, the growing prefixes also pin the order of the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotParser.h"

namespace {

// A jackpot file whose members after `head` are the valid ones, so each case breaks one rule.
std::string file(const std::string& members) { return "{" + members + "}"; }

// These texts are single members without commas or braces; the cases put the commas between them
// and file() adds the braces.
const std::string kMin = R"("min_jackpot_value": 1000000)";
const std::string kMax = R"("max_jackpot_value": 2000000)";
const std::string kMinutes = R"("jackpot_timeup_minutes": 100)";
const std::string kChance = R"("fake_player_win_probability": 0.25)";
// Has no min_bet, which is complete for "max"; the member is required just for "min".
const std::string kMaxBet = R"("eligibility_criteria": {"bet": "max"})";

struct Parsed {
    bool ok;
    std::string error;
    std::shared_ptr<JackpotModel> model;
};

// The game id comes from the caller and not from the file, so the tests can tell where the model
// got it.
Parsed parse(const std::string& text, int gameId = 4) {
    rapidjson::Document document;
    // A syntax error is not handled here: the document is passed on as it is, and the parser
    // refuses it as not being an object.
    engine::parseJson(document, text);
    // The marker text shows whether the parser wrote a message at all; on success it must still be
    // there.
    Parsed parsed{false, "untouched", std::make_shared<JackpotModel>()};
    parsed.ok = JackpotParser::parseAndMakeJackpotModel(document, parsed.model, gameId, parsed.error);
    return parsed;
}

TEST(JackpotParserTest, TheRulesAreCheckedInFileOrderEachWithItsMessage) {
    // A missing member and one of the wrong type give the same message. For whole numbers three
    // checks follow each other: 1e30 fails as a number because it is beyond the integer range,
    // 10.5 fails as not whole, and 0 or -1 as not positive. A maximum equal to the minimum of
    // 1000000 is refused too, so it must be strictly greater.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"[1]", "Jackpot file is not a JSON object"},
        {R"({"min_jackpot_value": )", "Jackpot file is not a JSON object"},
        {file(kMax), "minJackpot should be a number."},
        {file(R"("min_jackpot_value": "5")"), "minJackpot should be a number."},
        {file(R"("min_jackpot_value": 10.5)"), "minJackpot should be a whole number."},
        {file(R"("min_jackpot_value": 0)"), "minJackpot should have positive value."},
        {file(kMin), "maxJackpot should be a number."},
        {file(kMin + R"(, "max_jackpot_value": 1e30)"), "maxJackpot should be a number."},
        {file(kMin + R"(, "max_jackpot_value": 2000000.5)"), "maxJackpot should be a whole number."},
        {file(kMin + R"(, "max_jackpot_value": -1)"), "maxJackpot should have positive value."},
        {file(kMin + R"(, "max_jackpot_value": 1000000)"), "Max jackpot value should be greater than min value"},
        {file(kMin + "," + kMax + R"(, "jackpot_timeup_minutes": 0)"), "Jackpot time up should be greater than 0"},
        {file(kMin + "," + kMax + R"(, "jackpot_timeup_minutes": 1.5)"), "Jackpot time up should be greater than 0"},
        {file(kMin + "," + kMax + "," + kMinutes), "fakePlayerProbability should be a number"},
        {file(kMin + "," + kMax + "," + kMinutes + R"(, "fake_player_win_probability": 1.5)"),
         "Fake player probability should be between 0-1"},
        {file(kMin + "," + kMax + "," + kMinutes + R"(, "fake_player_win_probability": -0.1)"),
         "Fake player probability should be between 0-1"},
        {file(kMin + "," + kMax + "," + kMinutes + "," + kChance), "eligibility_criteria should be an object"},
        {file(kMin + "," + kMax + "," + kMinutes + "," + kChance + R"(, "eligibility_criteria": {"bet": 1})"),
         "bet should be a text"},
        {file(kMin + "," + kMax + "," + kMinutes + "," + kChance + R"(, "eligibility_criteria": {"bet": "min"})"),
         "min_bet should be a number"},
        {file(kMin + "," + kMax + "," + kMinutes + "," + kChance +
              R"(, "eligibility_criteria": {"bet": "min", "min_bet": "5"})"),
         "min_bet should be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Parsed parsed = parse(c.text);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.error);
        // The id is set even for text that is not an object, so a refused model is not an
        // untouched one.
        EXPECT_EQ(parsed.model->gameId, 4) << "stored before any rule";
    }
}

TEST(JackpotParserTest, TheBetRuleSelectsTheEligibility) {
    const std::string head = kMin + "," + kMax + "," + kMinutes + "," + kChance + R"(, "eligibility_criteria": )";
    // Just the exact text "min" selects the minimum bet. "MIN" and "min " with its trailing space
    // fall to the maximum rule without an error, and their min_bet of 500 is ignored, leaving 0. A
    // fraction is cut off, not rounded: 1999.9 becomes 1999.
    const struct {
        const char* criteria;
        eJackpotEligibility eligibility;
        int64_t minBet;
    } cases[] = {
        {R"({"bet": "max", "min_bet": 500})", eJackpotEligibility::MAX_BET, 0},
        {R"({"bet": "MIN", "min_bet": 500})", eJackpotEligibility::MAX_BET, 0},
        {R"({"bet": "min ", "min_bet": 500})", eJackpotEligibility::MAX_BET, 0},
        {R"({"bet": "min", "min_bet": 1999.9})", eJackpotEligibility::MIN_BET, 1999},
        {R"({"bet": "min", "min_bet": 500})", eJackpotEligibility::MIN_BET, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        // Uses 9 and not the default 4, so the check below cannot pass on a fixed id.
        const Parsed parsed = parse(file(head + c.criteria), 9);
        // Ends the test on a refusal, as the model's fields would mean nothing then.
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.error, "untouched");
        const JackpotModel& model = *parsed.model;
        EXPECT_EQ(model.gameId, 9);
        EXPECT_EQ(model.minJackpotValue, 1000000);
        EXPECT_EQ(model.maxJackpotValue, 2000000);
        EXPECT_EQ(model.timeUpMinutes, 100);
        EXPECT_FLOAT_EQ(model.fakePlayerWinProbability, 0.25f);
        EXPECT_EQ(model.eligibility, c.eligibility);
        EXPECT_EQ(model.minBet, c.minBet);
    }
}

TEST(JackpotParserTest, TheEndsOfTheProbabilityAreAccepted) {
    // Both limits belong to the range, and whole-number literals count as numbers here; 1.5 and
    // -0.1 are refused by the rules test above.
    for (const char* chance : {"0", "1"}) {
        // The chance is written in place of kChance, with all other members valid, so a refusal
        // could come from this value alone.
        const Parsed parsed = parse(file(kMin + "," + kMax + "," + kMinutes + R"(, "fake_player_win_probability": )" +
                                         chance + "," + kMaxBet));
        EXPECT_TRUE(parsed.ok) << chance << ": " << parsed.error;
    }
}

}  // namespace
