/*
 * Checks the rules on how boxes, picks and rounds fit together, using games whose single keys are
 * readable but which could not be played to an end. Most cases run whole documents through
 * parse(), with a flag that selects ordinary or transition rules; the last test calls the
 * validator's methods directly with values the parser would stop earlier. Refused and accepted
 * games are kept in separate tables, so a changed limit usually needs a look at both. One further
 * test keeps the walk over possible plays from growing with the number of paths.
 */
#include "BonusTestSupport.h"
#include "bonusengine/validators/GenericBonusGameValidator.h"

namespace {

// The rows run from rules within one box, through rules per game type, the last round and
// transition games, to those that need a walk through the possible plays. A row should satisfy the
// rules checked before its own, or it would report a different message.
TEST_F(BonusLogicTest, DefinitionsTheRoundsCannotPlayAreRefused) {
    // One box without the array brackets; rows that use it add them.
    const std::string coins = R"({"BetMultiplier": 1})";
    // Builds a match round. A count of 0 can be passed too, as the rule on positive match counts
    // needs it.
    const auto matches = [](int count, const std::string& boxes) {
        return round("PlayerMatches", "\"PlayerMatches\": " + std::to_string(count), boxes);
    };
    // This type has no pick count, so `count` is raw text for optional round keys: empty for none,
    // or a "CompletesRoundThreshold" member.
    const auto untilOver = [](const std::string& count, const std::string& boxes) {
        return round("PlayerPicksUntilRoundOver", count, boxes);
    };
    const struct {
        // Limits compare sums over instances, not entries. With a threshold of 3, one completing
        // box of 2 instances falls short because 2 < 3. A wheel with 3 spins and weights 1, 1 and
        // 0 has 2 boxes that can be drawn, so it is refused. "ExtraPicks": 3 in a round of two
        // boxes exceeds them, 3 > 2.
        std::string text;
        // "LevelUp" is the zero-based index of the target round, not a number of steps, so it must
        // be above the current index and below the round count. In a game of three rounds, a box
        // in round 1 may name 2; naming 1 points back at itself and is refused. Pick rounds and
        // pick-until-round-over rounds report a bad target with different messages.
        std::string message;
        // Rows that give two values leave this false and are read as ordinary games. The flag
        // changes the verdict: a free-spin reward is refused without it, while with it a plain
        // "Gems" reward is.
        bool isTransition = false;
    } cases[] = {
        // Repeated boxes: instances and match counts do not make a box distinct.
        {game({picks(1, R"([{"BetMultiplier": 1}, {"BetMultiplier": 1, "Instances": 2}])")}),
         "'Boxes should be distinct in round def. Use 'Instances' instead of repetitive declaration"},
        {game({matches(2, R"([{"BetMultiplier": 1, "Instances": 3}, {"BetMultiplier": 1, "Instances": 3, "PlayerMatches": 3}])")}),
         "'Boxes should be distinct in round def. Use 'Instances' instead of repetitive declaration"},
        // Four rewards and properties on one box.
        {game({picks(1, R"([{"BetMultiplier": 1, "ExtraPicks": 1, "NextRoundPicks": 1, "LevelUp": 1}, {"Gems": 1}, {"Gems": 2}])"),
               picks(1, R"([{"BetMultiplier": 1}, {"Gems": 1}])")}),
         "A Box cannot have more than 3 in total of rewards and properties"},
        // Per type.
        {game({picks(1, R"([{"ExtraPicks": 3}, {"Gems": 1}])")}),
         "'extraPicks' amount cannot be bigger then boxes into the round"},
        {game({picks(1, R"([{"BetMultiplier": 1, "Weight": 2}, {"Gems": 1}])")}),
         "'Weight' parameter !=1 doesn't make any sense in 'PlayerPicks' mode"},
        {game({matches(0, R"([{"BetMultiplier": 1, "Instances": 3}])")}), "'PlayerMatches' should be positive value"},
        {game({matches(2, R"([{"BetMultiplier": 1, "Instances": 3, "ExtraPicks": 1}])")}),
         "'Box' shouldn't contain extrapicks for game type PlayerMatches"},
        {game({matches(2, R"([{"BetMultiplier": 1, "Instances": 3, "Weight": 0}])")}),
         "'Weight' parameter !=1 doesn't make any sense in 'PlayerMatches' mode"},
        {game({matches(3, R"([{"BetMultiplier": 1, "Instances": 2}])")}),
         "'PlayerMatches' cannot be bigger then 'Instances' for Non-OutComeMultiplier Boxes"},
        {game({matches(3, R"([{"BetMultiplier": 1, "Instances": 3}, {"OutcomeMultiplier": 2, "Instances": 2}])")}),
         "'OutComeMultiplier' Box should not have more than 1 Instance"},
        {game({matches(3, R"([{"BetMultiplier": 1, "Instances": 3}, {"OutcomeMultiplier": 2, "BetMultiplier": 1}])")}),
         "'PlayerMatches' box with 'OutcomeMultiplier' cannot have any other rewards"},
        {game({untilOver("", R"([{"BetMultiplier": 1}, {"CompletesRound": true, "ExtraPicks": 1}])")}),
         "'Box' shouldn't contain extrapicks for game type PickUntilRoundOver"},
        {game({untilOver("", R"([{"BetMultiplier": 1, "Weight": 3}, {"CompletesRound": true}])")}),
         "'Weight' parameter !=1 doesn't make any sense in 'PlayerPicksUntilRoundOver' mode"},
        {game({untilOver(R"("CompletesRoundThreshold": 3)", R"([{"BetMultiplier": 1}, {"CompletesRound": true, "Instances": 2}])")}),
         "'PlayerPicksUntilRoundOver' game should have minimum of one 'CompletesRound' box. If 'CompletesRoundThreshold' "
         "property is mentioned in config then number of boxes with 'CompletesRound' should be >= the value of "
         "'CompletesRoundThreshold'"},
        {game({round("AutoPick", R"("PlayerPicks": 1)", R"([{"ExtraPicks": 3}, {"Gems": 1}])")}),
         "'extraPicks' amount cannot be bigger then selectable boxes into the round"},
        {game({wheel(1, R"([{"BetMultiplier": 1, "Weight": 0}, {"Gems": 1, "Weight": 0}])")}),
         "All the boxes in the round have '0' weight. No one of them can be selected"},
        {game({wheel(3, R"([{"BetMultiplier": 1}, {"Gems": 1}, {"Jackpot": 1, "Weight": 0}])")}),
         "'PlayerSpins' is bigger then non-zero-weighted boxes count. Round is missconfigured"},
        {game({wheel(1, R"([{"LevelUp": 1}, {"Gems": 1}])"), wheel(1, "[" + coins + "]")}),
         "Wheel Based games and Random Number games supports only 1 reward per item (box)"},
        {game({round("RandomNumber", R"("PlayerRetries": 1)", R"([{"BetMultiplier": 1, "Gems": 1}])")}),
         "Wheel Based games and Random Number games supports only 1 reward per item (box)"},
        // The last round points nowhere.
        {game({picks(1, R"([{"BetMultiplier": 1}, {"LevelUp": 1}])")}), "Last round boxes cannot have LevelUp"},
        {game({picks(1, R"([{"BetMultiplier": 1}, {"NextRoundPicks": 1}])")}),
         "Last round boxes cannot have NextRoundPicks"},
        // Transition rewards belong to transition games only, and there follow their own rules.
        {game({wheel(1, R"([{"FreeSpinCountProperty": 3}, {"BetMultiplier": 1}])")}),
         "Box is configured for transitions. Cannot be used in generic Bonus Game"},
        {game({wheel(1, R"([{"Gems": 3}, {"BetMultiplier": 1}])")}), "Transitions support only boxes with Jackpot & coins",
         true},
        {game({picks(1, R"([{"GameMode": "FreeSpins", "ExtraPicks": 1, "AllowReselection": false}, {"BetMultiplier": 1}, {"Jackpot": 1}])")}),
         "Box with 'Game Mode' reward should not have extra picks", true},
        {game({picks(1, R"([{"GameMode": "FreeSpins"}, {"BetMultiplier": 1}])")}),
         "Box with 'Game Mode' reward should always have 'AllowReselection' flag set and it should be 'false'", true},
        {game({picks(2, R"([{"GameMode": "FreeSpins", "AllowReselection": false, "Instances": 2}, {"BetMultiplier": 1}])")}),
         "Only 1 box with 'GameMode' can be defined when maximum picks that can be achieved in round is greater than 1",
         true},
        {game({picks(1, R"([{"GameMode": "A", "AllowReselection": false}, {"LevelUp": 1}])"),
               picks(1, R"([{"GameMode": "B", "AllowReselection": false}, {"BetMultiplier": 1}])")}),
         "Only 1 round should award 'GameMode' rewards", true},
        // A play that ends on a box without a count (or another transition reward) could enter
        // no free-spin mode: refused when the file is read, not when the game ends.
        {game({picks(3, R"([{"BetMultiplier": 1, "Instances": 2}, {"BetMultiplier": 2.5}, {"Jackpot": 1}, {"ExtraPicks": 1}])")}),
         "A box of a transition game must hand over 'FreeSpinCountProperty' (or 'MultiplierProperty', "
         "'XPMultiplierProperty', 'GameMode')",
         true},
        {game({wheel(1, R"([{"FreeSpinCountProperty": 3}, {"BetMultiplier": 2}])")}),
         "A box of a transition game must hand over 'FreeSpinCountProperty' (or 'MultiplierProperty', "
         "'XPMultiplierProperty', 'GameMode')",
         true},
        // The pick exploration: after opening the extra-picks box 3 picks remain for 2 boxes.
        {game({picks(3, R"([{"BetMultiplier": 1}, {"Gems": 1}, {"ExtraPicks": 1}])")}),
         "round picks can get over the total amount of boxes"},
        // Two carried picks make the second round start with 4 picks for 3 boxes.
        {game({picks(1, R"([{"NextRoundPicks": 2}, {"BetMultiplier": 1}])"),
               picks(2, R"([{"BetMultiplier": 1}, {"Gems": 1}, {"Jackpot": 1}])")}),
         "when round started, picks are bigger than boxes that can be selected"},
        {game({picks(0, R"([{"BetMultiplier": 1}])")}), "no picks defined for this round"},
        {game({picks(1, R"([{"BetMultiplier": 1}, {"Gems": 1}])"), picks(1, R"([{"LevelUp": 1}, {"Gems": 1}])"),
               picks(1, "[" + coins + "]")}),
         "level up should always go up"},
        {game({picks(1, R"([{"BetMultiplier": 1}, {"LevelUp": 4}])"), picks(1, "[" + coins + "]")}),
         "level out of range"},
        // Rounds the exploration does not walk: a next round behind or beyond would freeze the game.
        {game({round("PlayerPicksUntilRoundOver", "", R"([{"LevelUp": 1}, {"CompletesRound": true}])"),
               untilOver("", R"([{"LevelUp": 1}, {"CompletesRound": true}])"), picks(1, "[" + coins + "]")}),
         "'LevelUp' 1 of a box in round 1 must name a later round, below 3"},
        {game({untilOver("", R"([{"LevelUp": 2}, {"CompletesRound": true}])"), picks(1, "[" + coins + "]")}),
         "'LevelUp' 2 of a box in round 0 must name a later round, below 2"},
    };
    // expectRule() traces the document text, which tells rows with the same message apart.
    for (const auto& c : cases) {
        expectRule(c.text, c.message, c.isTransition);
    }
}

// Each game sits right at a limit that a row in the table above oversteps, so tightening a rule by
// one shows up here.
TEST_F(BonusLogicTest, DefinitionsAtTheEdgeOfTheRulesAreAccepted) {
    const struct {
        // In the first row, opening the box with three rewards leaves 1 - 1 + 1 = 1 pick for the 2
        // remaining boxes, and its carried pick starts the second round with 2 + 1 = 3 picks for 4
        // boxes. Both stay within the pick limits, so the row tests nothing but the number of
        // rewards on one box.
        std::string text;
        // In the transition row with 3 picks, the instances make 5 slots. Opening the extra-picks
        // box leaves 3 - 1 + 1 = 3 picks for 4 slots, and since it gives back the pick it costs, a
        // play can't end on it. That is why it needs no transition reward of its own.
        bool isTransition = false;
    } cases[] = {
        // Three rewards and properties on one box.
        {game({picks(1, R"([{"BetMultiplier": 1, "ExtraPicks": 1, "NextRoundPicks": 1}, {"Gems": 1}, {"Gems": 2}])"),
               picks(2, R"([{"BetMultiplier": 1}, {"Gems": 1}, {"Jackpot": 1}, {"Gems": 5}])")})},
        // One completing box of two instances meets a threshold of 2.
        {game({round("PlayerPicksUntilRoundOver", R"("CompletesRoundThreshold": 2)",
                      R"([{"BetMultiplier": 1}, {"CompletesRound": true, "Instances": 2}])")})},
        // The outcome-multiplier box of a match round is not held to its match count.
        {game({round("PlayerMatches", R"("PlayerMatches": 3)",
                      R"([{"BetMultiplier": 1, "Instances": 3}, {"OutcomeMultiplier": 2, "PlayerMatches": 3}])")})},
        // Coins may come along in a transition game; every box a play can end on hands over its
        // count, and a box that only adds a pick is never the last one taken.
        {game({picks(3, R"([{"BetMultiplier": 1, "FreeSpinCountProperty": 5, "Instances": 2}, {"FreeSpinCountProperty": 8}, {"Jackpot": 1, "MultiplierProperty": 2}, {"ExtraPicks": 1}])")}),
         true},
        {fixture("LevelUpChain.json")},
        // A game-mode box is alone in a round of one pick.
        {game({picks(1, R"([{"GameMode": "FreeSpins", "AllowReselection": false}, {"FreeSpinCountProperty": 5}])")}), true},
    };
    for (const auto& c : cases) {
        // A refused game throws out of the loop, so the trace has to name the document before
        // parse() runs.
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(parse(c.text, c.isTransition).empty());
    }
}

// There is no explicit time limit: 3^40 is about 1.2 * 10^19, so a walk over single paths would
// simply not return. No box carries picks over, so all paths enter a round with the same one pick,
// and one look at that state is enough for all of them.
TEST_F(BonusLogicTest, ManyRoundsWithSeveralCompletingBoxesAreExploredWithoutRetracingEveryPath) {
    // Every completing box of a round explores the next round; a walk that retraced each path
    // would take 3^40 steps here.
    std::vector<std::string> rounds;
    for (int i = 0; i < 40; ++i) {
        // The multipliers 1, 2 and 3 keep the completing boxes distinct; equal ones would be
        // refused as repeated declarations before the walk is put to the test.
        rounds.push_back(picks(1, R"([{"CompletesRound": true, "BetMultiplier": 1}, {"CompletesRound": true, "BetMultiplier": 2},)"
                                  R"( {"CompletesRound": true, "BetMultiplier": 3}, {"Gems": 1}])"));
    }
    EXPECT_EQ(parse(game(rounds)).size(), 40u);
}

// The parser demands positive values for these keys, so a negative one can't arrive from a
// document. The box is filled in by hand and passed straight to the filters.
TEST_F(BonusLogicTest, TheFiltersRefuseNegativeCounts) {
    GenericBonusGameValidator validator;
    BonusGameBox box;
    box.extraPicks = -1;
    engine::testing::expectViolation([&] { validator.filterExtraPicksBoxes(box); }, "extraPicks can't be negative");
    // Starts from a fresh box so the -1 of the previous check is gone and the next filter sees a
    // single bad field.
    box = BonusGameBox{};
    box.nextRoundPicks = -1;
    engine::testing::expectViolation([&] { validator.filterNextRoundPicks(box); }, "nextRoundPicks can't be negative");
    box = BonusGameBox{};
    box.levelUp = -1;
    engine::testing::expectViolation([&] { validator.filterLevelUpBoxes(box); }, "levelUp can't be negative");
    // An empty list of rounds needs a direct call too, because the parser refuses an empty
    // "Rounds" array with a message of its own.
    engine::testing::expectViolation([&] { validator.validateGenericBonusGame({}, false); }, "no rounds defined");
}

}  // namespace
