/*
 * Checks the step from JSON text to GenericBonusGameData: sample files must yield the expected
 * rounds, omitted keys must take their defaults, and malformed documents must be refused with the
 * right message. Most tests go through parse(), which returns the rounds or ends in a broken rule;
 * the default test calls parseBoxes() directly. The tables pair each refused value with its
 * message, and a later test accepts values exactly at the limits. The last test swaps the
 * assertion handler and has to put the throwing one back before it parses again.
 */
#include "BonusTestSupport.h"
#include "core/ConfigRule.h"

namespace {

// Covers each game type with a sample file, then looks closer at single boxes, a chain of two
// rounds and a transition game.
TEST_F(BonusLogicTest, TheSampleGamesParseToTheirRounds) {
    using Type = GenericBonusGameType;
    const struct {
        const char* file;
        // Transition.json hands out free spins, which an ordinary game may not do, so its row has
        // to ask for transition rules.
        bool isTransition;
        Type type;
        // Picks, spins and retries share this one field. The wheel rows and the random number row
        // fill it as well, while a match round leaves it at 0 and uses playerMatches.
        int playerPicks;
        int playerMatches;
        int threshold;
        // Counts box entries in the file, whereas `slots` adds up their instances.
        // PlayerPicks.json has 5 entries for 7 slots: the first has 2 instances and the other four
        // share 5. WheelSpin.json has 4 and 4, so each of its entries stands for one slot.
        size_t definitions;
        int slots;
    } cases[] = {
        {"PlayerPicks.json", false, Type::PlayerPicks, 3, 0, 1, 5, 7},
        {"PlayerMatches.json", false, Type::PlayerMatches, 0, 3, 1, 4, 11},
        {"WheelSpin.json", false, Type::WheelSpin, 1, 0, 1, 4, 4},
        {"PlayerPicksUntilRoundOver.json", false, Type::PlayerPicksUntilRoundOver, 0, 0, 2, 3, 7},
        {"VerticalWheelSpin.json", false, Type::VerticalWheelSpin, 2, 0, 1, 3, 5},
        {"AutoPick.json", false, Type::AutoPick, 2, 0, 1, 3, 5},
        {"RandomNumber.json", false, Type::RandomNumber, 1, 0, 1, 3, 3},
        {"Transition.json", true, Type::WheelSpin, 1, 0, 1, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<GenericBonusGameData> rounds = parse(fixture(c.file), c.isTransition);
        // An ASSERT, since the lines below index rounds[0] and would read past the end of an empty
        // result.
        ASSERT_EQ(rounds.size(), 1u);
        EXPECT_EQ(rounds[0].gameType, c.type);
        EXPECT_EQ(rounds[0].playerPicks, c.playerPicks);
        EXPECT_EQ(rounds[0].playerMatches, c.playerMatches);
        EXPECT_EQ(rounds[0].completesRoundThreshold, c.threshold);
        EXPECT_EQ(rounds[0].boxes.size(), c.definitions);
        EXPECT_EQ(rounds[0].getBoxesCount(), c.slots);
    }

    // Boxes keep file order with every key read.
    const std::vector<GenericBonusGameData> pick = parse(fixture("PlayerPicks.json"));
    // Exact comparison works for these floats because 1.0, 2.5 and 2.0 have exact binary forms; a
    // value such as 0.1 would need a float literal or a tolerance.
    EXPECT_EQ(pick[0].boxes[0].bonusReward.betMultiplier, 1.0f);
    EXPECT_EQ(pick[0].boxes[0].instances, 2);
    EXPECT_EQ(pick[0].boxes[1].bonusReward.betMultiplier, 2.5f);
    EXPECT_EQ(pick[0].boxes[2].bonusReward.gems, 5);
    EXPECT_EQ(pick[0].boxes[3].extraPicks, 1);
    EXPECT_EQ(pick[0].boxes[4].outcomeMultiplier, 2.0f);

    const std::vector<GenericBonusGameData> chain = parse(fixture("LevelUpChain.json"));
    // Stops the test before chain[1] is read if the second round is absent.
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].boxes[1].levelUp, 1);
    EXPECT_EQ(chain[1].gameType, Type::WheelSpin);
    EXPECT_EQ(chain[1].boxes[0].weight, 3);

    const std::vector<GenericBonusGameData> transition = parse(fixture("Transition.json"), true);
    EXPECT_EQ(transition[0].boxes[1].transitionReward.freeSpinCount, 10);
    EXPECT_EQ(transition[0].boxes[2].transitionReward.multiplier, 2);
}

// parseBoxes() is called directly with a hand-made round, so the defaults can be seen without
// writing a whole game around a box that has no reward.
TEST_F(BonusLogicTest, AnEmptyBoxTakesTheDefaultsAndTheRoundsMatchCount) {
    const rapidjson::Document boxes = document("[{}]");
    GenericBonusGameData matches;
    matches.gameType = GenericBonusGameType::PlayerMatches;
    // A box without its own "PlayerMatches" takes the round's count, which is why the box below
    // ends up with 3.
    matches.playerMatches = 3;
    const BonusGameBox box = parser.parseBoxes(boxes, matches, false)[0];
    EXPECT_EQ(box.bonusReward.betMultiplier, 0.0f);
    EXPECT_EQ(box.bonusReward.gems, 0);
    EXPECT_EQ(box.bonusReward.jackpotIndex, 0);
    // No transition key was given, so the box must not look like one that belongs to a transition
    // game.
    EXPECT_FALSE(box.transitionReward.isConfigured());
    EXPECT_EQ(box.instances, 1);
    EXPECT_EQ(box.weight, 1);
    EXPECT_TRUE(box.allowReselection);
    EXPECT_FALSE(box.completesRound);
    EXPECT_FALSE(box.winAll);
    EXPECT_EQ(box.playerMatches, 3);

    // A round without a match count hands its 0 down to the box. That 0 can only be inherited:
    // written out as a box key it is refused as not being > 0.
    EXPECT_EQ(parser.parseBoxes(boxes, GenericBonusGameData{}, false)[0].playerMatches, 0);
}

// Each row must break the rule named beside it, so the table also fixes which check comes first. A
// round with no type and an empty box list, for example, is reported for its type and not for its
// boxes.
TEST_F(BonusLogicTest, BrokenDocumentsAreRefusedWithTheirRule) {
    // A valid box list for the rows whose error lies in the round, so that the boxes give no other
    // reason to refuse them.
    const std::string coins = R"([{"BetMultiplier": 1}])";
    // Puts the keys under test on the first of two boxes; the second is plain and valid. The text
    // "Gems": 0 becomes [{"Gems": 0}, {"Gems": 1}] in a round of one pick. As it is the single
    // round of its game, it is also the last one, so rows about "NextRoundOutcomeMultiplier"
    // values need a second round and are written out in full.
    const auto box = [](const std::string& keys) { return game({picks(1, "[{" + keys + R"(}, {"Gems": 1}])")}); };
    // The instance cap applies to the sum over a round: 600 + 401 = 1001 is one too many. The row
    // with two counts of 2147483647 guards the addition itself. In 32 bits that sum would wrap to
    // -2 and slip under the cap of 1000, so the total must be kept from overflowing before it is
    // compared.
    const struct {
        // Several keys appear once per check, in the order the checks run. "Rubies" is refused as
        // a string for its type, as 0 for its range, and as 2 because the reward isn't supported
        // at all. A number with a decimal point fails an integer key even when it is whole, as
        // "PlayerSpins": 3.0 and "Instances": 1.0 show.
        std::string text;
        // Repeats the parser's own wording, letter for letter, so a changed message there must be
        // changed here too. Wheel and random number rounds share some checks with picks, which is
        // why a badly typed "PlayerSpins" is reported under the name PlayerPicks.
        std::string message;
    } cases[] = {
        {"{}", "'Rounds' should be an array"},
        {R"({"Rounds": {}})", "'Rounds' should be an array"},
        {"[]", "'Rounds' should be an array"},
        {R"({"Rounds": []})", "There must be at least one Round Defined in GenericBonusGame JSON"},
        {R"({"Rounds": [3]})", "A round should be an object"},
        {R"({"Rounds": [{"PlayerPicks": 1, "Boxes": []}]})", "Round must have game type"},
        {R"({"Rounds": [{"GameType": 3, "PlayerPicks": 1, "Boxes": [{"BetMultiplier": 1}]}]})", "Game type must be String"},
        {game({round("Pick", "", coins)}), "Invalid Type"},
        {game({round("playerPicks", "\"PlayerPicks\": 1", coins)}), "Invalid Type"},
        {game({round("PlayerPicks", R"("PlayerPicks": 1, "CompletesRoundThreshold": "2")", coins)}),
         "CompletesRoundThreshold type must be int"},
        {game({round("PlayerPicks", R"("PlayerPicks": 1, "CompletesRoundThreshold": 0)", coins)}),
         "CompletesRoundThreshold value should be greater than Zero"},
        // The count key of each type: missing, then a round-level "PlayerMatches" beside it.
        {game({round("PlayerPicks", "", coins)}), "Round must have PlayerPicks"},
        {game({round("PlayerPicks", R"("PlayerPicks": 1, "PlayerMatches": 3)", coins)}),
         "PlayerPicks can not have PlayerMatches"},
        {game({round("PlayerMatches", "", coins)}), "Round must have PlayerMatches"},
        {game({round("WheelSpin", "", coins)}), "'PlayerSpins' should be set here in order to specify spin counts"},
        {game({round("WheelSpin", R"("PlayerSpins": 1, "PlayerMatches": 3)", coins)}),
         "WheelSpin can not have PlayerMatches"},
        {game({round("VerticalWheelSpin", "", coins)}),
         "'PlayerSpins' should be set here in order to specify spin counts"},
        {game({round("VerticalWheelSpin", R"("PlayerSpins": 1, "PlayerMatches": 3)", coins)}),
         "VerticalWheelSpin cannot have PlayerMatches"},
        {game({round("AutoPick", "", coins)}), "Round must have PlayerPicks"},
        {game({round("AutoPick", R"("PlayerPicks": 1, "PlayerMatches": 3)", coins)}),
         "PlayerPicks can not have PlayerMatches"},
        {game({round("RandomNumber", "", coins)}), "Round must have PlayerRetries"},
        {game({round("RandomNumber", R"("PlayerRetries": 1, "PlayerMatches": 3)", coins)}),
         "RandomNumber bonus game can not have PlayerMatches"},
        {game({round("WheelSpin", R"("PlayerSpins": 3.0)", coins)}), "PlayerPicks type must be int"},
        {game({round("PlayerMatches", R"("PlayerMatches": "3")", coins)}), "PlayerMatches type must be int"},
        // Spins and retries that never end the round.
        {game({round("VerticalWheelSpin", R"("PlayerSpins": 0)", coins)}), "'PlayerSpins' should be at least 1"},
        {game({round("WheelSpin", R"("PlayerSpins": -2)", coins)}), "'PlayerSpins' should be at least 1"},
        {game({round("RandomNumber", R"("PlayerRetries": 0)", coins)}), "'PlayerRetries' should be at least 1"},
        // Boxes.
        {R"({"Rounds": [{"GameType": "PlayerPicks", "PlayerPicks": 1}]})", "Boxes should be defined"},
        {game({picks(1, "{}")}), "Boxes type must be an array"},
        {game({picks(1, "[]")}), "At least one box should be defined"},
        {game({picks(1, "[1]")}), "Box type should be Object"},
        {box(R"("BetMultiplier": "1")"), "BetMultiplier type must be double"},
        {box(R"("BetMultiplier": 0)"), "BetMultiplier should be more then zero"},
        {box(R"("Gems": 1.5)"), "Gems type must be long long"},
        {box(R"("Gems": 0)"), "Gems should be positive"},
        {box(R"("Rubies": "1")"), "Rubies type must be int"},
        {box(R"("Rubies": 0)"), "Rubies must be positive"},
        {box(R"("Rubies": 2)"), "'Rubies' reward is not supported at the moment and shouldn't be set"},
        {box(R"("Jackpot": 1.0)"), "Jackpot type should be an integer"},
        {box(R"("Jackpot": 0)"), "Jackpot should be positive"},
        {box(R"("FreeSpinCountProperty": true)"), "FreeSpinCountProperty type must be int"},
        {box(R"("FreeSpinCountProperty": 0)"), "FreeSpinCountProperty should be positive"},
        {box(R"("MultiplierProperty": 1.5)"), "MultiplierProperty type must be int"},
        {box(R"("MultiplierProperty": 1)"), "MultiplierProperty should be more then one"},
        {box(R"("XPMultiplierProperty": "2")"), "XPMultiplierProperty type must be int"},
        {box(R"("XPMultiplierProperty": 1)"), "XPMultiplierProperty should be more then one"},
        {box(R"("GameMode": 5)"), "GameMode type must be a string"},
        {box(R"("GameMode": "")"), "GameMode cannot be empty"},
        {box(R"("ExtraPicks": 1.5)"), "ExtraPicks type should be int"},
        {box(R"("ExtraPicks": 0)"), "ExtraPicks should be positive"},
        {box(R"("CompletesRound": 1)"), "CompletesRound type should be bool"},
        {box(R"("OutcomeMultiplier": "2")"), "OutcomeMultiplier type should be float"},
        {box(R"("OutcomeMultiplier": 1)"), "OutcomeMultiplier should be more then one"},
        {box(R"("NextRoundPicks": "1")"), "NextRoundPicks type should be int"},
        {box(R"("NextRoundPicks": 0)"), "NextRoundPicks shoule be positive"},
        // Refused in the last round before its type is looked at.
        {box(R"("NextRoundOutcomeMultiplier": "x")"), "Last Round should not contain NextRoundOutcomeMultiplier property"},
        {game({picks(1, R"([{"NextRoundOutcomeMultiplier": "x"}, {"Gems": 1}])"), picks(1, coins)}),
         "NextRoundOutcomeMultiplier type should be float"},
        {game({picks(1, R"([{"NextRoundOutcomeMultiplier": 1}, {"Gems": 1}])"), picks(1, coins)}),
         "NextRoundOutcomeMultiplier should be more then one"},
        {box(R"("LevelUp": "1")"), "LevelUp type should be int"},
        {box(R"("LevelUp": 0)"), "LevelUp should be positive: Cannot level up to the first round"},
        {box(R"("Instances": 1.0)"), "Instances type should be int"},
        {box(R"("Instances": 0)"), "Instances should be  > 0"},
        {box(R"("AllowReselection": "no")"), "AllowReselection type should be bool"},
        {box(R"("PlayerMatches": 2.5)"), "PlayerMatches type should be int"},
        {box(R"("PlayerMatches": 0)"), "PlayerMatches should be  > 0"},
        {box(R"("WinAll": 0)"), "WinAll type should be bool"},
        {box(R"("Weight": 1.5)"), "'Weight' type should be int"},
        {box(R"("Weight": -1)"), "'Weight' shoudn't ne negative value"},
        // Bundle files are untrusted: grids and weighted draws stay bounded.
        {box(R"("Weight": 1000001)"), "'Weight' should be at most 1000000"},
        {game({picks(1, R"([{"BetMultiplier": 1, "Instances": 600}, {"Gems": 1, "Instances": 401}])")}),
         "The boxes of a round can have at most 1000 instances in total"},
        {game({picks(1, R"([{"BetMultiplier": 1, "Instances": 2147483647}, {"Gems": 1, "Instances": 2147483647}])")}),
         "The boxes of a round can have at most 1000 instances in total"},
    };
    // The transition flag stays at its default of false, so these documents are all read as
    // ordinary games.
    for (const auto& c : cases) {
        expectRule(c.text, c.message);
    }
}

// The counterpart to the refusals above: values next to a limit, or keys that have no effect on a
// type, must still parse.
TEST_F(BonusLogicTest, ValuesTheRulesAllowAreAccepted) {
    // A weight of 0 takes a box out of the draw; other boxes still carry weight.
    EXPECT_EQ(parse(game({wheel(1, R"([{"BetMultiplier": 1, "Weight": 0}, {"Gems": 1}])")}))[0].boxes[0].weight, 0);
    // A round-level "PlayerMatches" means nothing to a pick-until-round-over round.
    const auto untilOver = parse(game({round("PlayerPicksUntilRoundOver", R"("PlayerMatches": 3)",
                                             R"([{"BetMultiplier": 1}, {"CompletesRound": true}])")}));
    // The key is skipped rather than stored. The same key is refused beside the count of a pick,
    // wheel or random number round.
    EXPECT_EQ(untilOver[0].playerMatches, 0);
    // Multipliers accept integers and decimals alike.
    const auto multipliers = parse(game({picks(1, R"([{"OutcomeMultiplier": 1.5}, {"BetMultiplier": 2}])")}));
    // Both numbers have exact float forms, so equality is a fair check here.
    EXPECT_EQ(multipliers[0].boxes[0].outcomeMultiplier, 1.5f);
    EXPECT_EQ(multipliers[0].boxes[1].bonusReward.betMultiplier, 2.0f);
    // Exactly at the caps.
    EXPECT_EQ(parse(game({picks(1, R"([{"BetMultiplier": 1, "Instances": 999}, {"Gems": 1}])")}))[0].getBoxesCount(),
              1000);
    // One more, 1000001, is refused in the table of broken documents.
    EXPECT_EQ(parse(game({wheel(1, R"([{"BetMultiplier": 1, "Weight": 1000000}])")}))[0].boxes[0].weight, 1000000);
}

// A refused game must reach its caller as a catchable violation and leave nothing behind in the
// parser that would spoil the next game.
TEST_F(BonusLogicTest, ADownloadedGameIsRefusedToItsCallerAndTheParserStaysUsable) {
    // Checked inside a validation scope the rule reaches the caller, whatever handler is installed.
    engine::setAssertionHandler([](const engine::AssertionInfo&) { ADD_FAILURE() << "the handler was called"; });
    {
        // The braces limit the validation scope to the refused parse, so it has ended by the time
        // the handler is put back.
        ScopedConfigValidation validation;
        engine::testing::expectViolation([&] { parse(game({picks(1, "[]")})); }, "At least one box should be defined");
    }
    // Must come before the next parse: the handler set above reports a failure for any call and
    // does not throw.
    engine::installThrowingAssertionHandler();
    // Uses the same parser object as the refused game, so rounds left over from that attempt would
    // change the count of 2.
    EXPECT_EQ(parse(fixture("LevelUpChain.json")).size(), 2u);
}

}  // namespace
