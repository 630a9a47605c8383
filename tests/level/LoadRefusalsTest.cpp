/*
 * Checks that levels and settings with values a run could not cope with are refused when they are
 * parsed, with a message that names the key and, where it helps, the tile or mode. Table rows each
 * change a valid default text through a function and state the expected message. Level rows run
 * through one shared loop, where an empty message means that the level has to load, and a refusal
 * must also leave the parser without a level. Settings rows have their own loop and a closing
 * check of values that are still accepted.
 */
#include <functional>
#include <string>

#include "GameSettingsTestSupport.h"
#include "LevelTestSupport.h"

namespace {

// A level of three modes: Default, "FreeSpins" with `freeSpinsProperties` and "Bonus" with a
// bonus game. The Default tile is "Plain" on 5 x 3.
std::string modesWith(const std::string& defaultProperties, const std::string& freeSpinsProperties = "") {
    // The arguments land between the braces of "Properties". Without the second one "FreeSpins"
    // has no spin count, which the first cases need; "Bonus" always has its bonus game.
    return R"([{"Name": "Default", "Properties": {)" + defaultProperties +
           R"(}}, {"Name": "FreeSpins", "Properties": {)" + freeSpinsProperties +
           R"(}}, {"Name": "Bonus", "Properties": {"BonusGame": "Wheel"}}])";
}

// A trigger from Default to FreeSpins on "Plain"; `rule` and `algorithm` as in a level file.
std::string triggerWith(const std::string& algorithm, const std::string& rule) {
    // `rule` becomes the content of the "Rule" array. The tile "Plain" and priority 1 are fixed
    // here and come back in the expected messages, so changing them means changing those too.
    return R"([{"CurrentMode": ["Default"], "ChangeGameModeTo": "FreeSpins", "TransitionType": "DirectFreeSpinPopup",
               "Priority": 1, "Tile": "Plain", "Algorithm": ")" +
           algorithm + R"(", "Rule": [)" + rule + "]}]";
}

std::string plainWith(const std::string& members) {
    // Keeps the name and id of the default tile, so `members`, which has to open with a comma, is
    // the one difference.
    return tilesArray({tileJson("Plain", 1, "1", members)});
}

// "Plain" and a second tile `name` with the extra flags `flags` in every mode.
std::string plainAnd(const std::string& name, const std::string& flags, const std::string& probability = "1") {
    // "Plain" stays an ordinary tile on all reels, so the second tile is the one under test.
    // `probability` is pasted as JSON and may be a list, as the mega case does with "[1, 0, 0, 0,
    // 0]".
    return tilesArray({tileJson("Plain", 1), tileJson(name, 2, probability, flagsMember(flags))});
}

// repeated("3", 3) gives "[3, 3, 3]", and a count of 0 gives "[]". The element is pasted unread,
// so it need not suit the section it goes into.
std::string repeated(const std::string& element, int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i > 0 ? ", " : "") + element;
    }
    return text + "]";
}

struct LevelCase {
    const char* name;
    // A plain function pointer would not do, because one case captures a local string. That
    // capture is by reference, so the table has to be used while the string is alive.
    std::function<void(LevelText&)> change;
    std::string message;  // empty: the level loads
};

class LoadRefusalsTest : public LevelParserTest {
protected:
    // Taking the array by reference keeps its length, which the range-based loop needs; as a
    // pointer it would be lost.
    template <size_t N>
    void expectCases(const LevelCase (&cases)[N]) {
        // The level text is new for each case but the parser is shared. A refused case that
        // follows a loading one therefore also shows that the earlier level was dropped.
        for (const LevelCase& c : cases) {
            SCOPED_TRACE(c.name);
            LevelText text;
            c.change(text);
            if (c.message.empty()) {
                EXPECT_NO_THROW(parse(text));
                // A level that loads has no refusal to check, and the parser rightly keeps its
                // data.
                continue;
            }
            expectParseViolation(text, c.message);
            // A refused parse leaves no half-built level behind.
            EXPECT_TRUE(parser.getLevelData().rowCountsPerReel.empty());
        }
    }
};

// Each case names the internal check the spin used to stop on, in the middle of a run, with a
// level that loaded; now the load stops and names the mode or tile and the key.
TEST_F(LoadRefusalsTest, LevelsThatStoppedInTheMiddleOfARunAreRefusedAtLoad) {
    // Empty "ActionProperties" means that the trigger brings no free spins of its own, so the mode
    // it enters has to supply them or a bonus game.
    const std::string freeSpinsTrigger = triggerWith("Scatter", R"({"Count": 3, "ActionProperties": {}})");
    const LevelCase cases[] = {
        {"There is no other case now. (trigger)",
         [&](LevelText& t) {
             t.gameModes = modesWith("");
             t.triggers = freeSpinsTrigger;
         },
         "Game mode \"FreeSpins\", entered by the trigger on tile \"Plain\" with priority 1 in game mode \"Default\", "
         "has neither \"FreeSpinCount\" nor \"BonusGame\""},
        {"There is no other case now. (meter exit point)",
         [](LevelText& t) {
             // Enters the same mode through a meter of "Default" instead of a trigger. The message
             // therefore names the exit point 10 rather than a tile.
             t.gameModes = modesWith(R"("Meters": [{"Name": "M", "Start": 0, "ExitPoints": [{"ExitPoint": 10,
                 "Priority": 1, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct",
                 "ActionProperties": {}}]}])");
         },
         "Game mode \"FreeSpins\", entered by the exit point at 10 with priority 1 of a meter in game mode "
         "\"Default\", has neither \"FreeSpinCount\" nor \"BonusGame\""},
        {"free spins given by the trigger itself load",
         [](LevelText& t) {
             t.gameModes = modesWith("");
             // The mode is as bare as in the first case, but the count of 5 comes with the
             // trigger. A count in one of the two places is enough.
             t.triggers = triggerWith("Scatter", R"({"Count": 3, "ActionProperties": {"FreeSpinCount": 5}})");
         },
         ""},
        {"There have to be a win (tile)",
         [](LevelText& t) {
             // 0 is the nearest value below the lowest accepted count of 1.
             t.tiles = plainWith(R"(, "Algorithm": "LeftToRight", "PayTable": [{"Count": 0, "Reward": 5}])");
         },
         "PayTable of tile \"Plain\": Count 0 should be at least 1"},
        {"There have to be a win (win group)",
         [](LevelText& t) {
             // The same rule for the other kind of pay table; the message names the win group in
             // place of the tile.
             t.extra = R"(, "WinGroupPayouts": [{"Name": "Low", "PayTable": [{"Count": -1, "Reward": 5}]}])";
         },
         "PayTable of win group \"Low\": Count -1 should be at least 1"},
        {"There must be a win or jackpot win",
         [](LevelText& t) {
             // Compare with the next case: the same row loads once it has a jackpot, so a reward
             // of 0 is refused for paying nothing, not for being 0.
             t.tiles = plainWith(R"(, "Algorithm": "Scatter", "PayTable": [{"Count": 3, "Reward": 0}])");
         },
         "PayTable of tile \"Plain\": a row with Reward 0 and no Jackpot pays nothing"},
        {"a jackpot row without a reward loads",
         [](LevelText& t) {
             t.tiles = plainWith(R"(, "Algorithm": "Scatter", "PayTable": [{"Count": 3, "Reward": 0, "Jackpot": 1}])");
         },
         ""},
        {"negative reward",
         [](LevelText& t) {
             // The jackpot is set so that the row pays something, which leaves the sign as the
             // reason to refuse it.
             t.tiles = plainWith(R"(, "Algorithm": "Scatter", "PayTable": [{"Count": 3, "Reward": -5, "Jackpot": 1}])");
         },
         "PayTable of tile \"Plain\": Reward -5 should not be negative"},
        // A reward whose win, doubled by a free-spin mode, would no longer be a coin amount.
        {"huge reward",
         [](LevelText& t) {
             // 2000000000 still fits a 32-bit int, whose largest value is 2147483647, but doubled
             // it is 4000000000 and does not.
             t.tiles = plainWith(R"(, "Algorithm": "Scatter", "PayTable": [{"Count": 3, "Reward": 2000000000}])");
         },
         "PayTable of tile \"Plain\": Reward 2000000000 should be at most 10000000"},
        {"huge win-group reward",
         [](LevelText& t) {
             // One above the limit, which pins the boundary exactly and shows that win groups
             // share it with tiles.
             t.extra = R"(, "WinGroupPayouts": [{"Name": "Low", "PayTable": [{"Count": 3, "Reward": 10000001}]}])";
         },
         "PayTable of win group \"Low\": Reward 10000001 should be at most 10000000"},
        {"Row should be non negative",
         [](LevelText& t) {
             // Reel 2 exists, so the row alone is wrong. A place depends on the grid, which is why
             // this message names the game mode as well as the tile.
             t.tiles = plainWith(R"(, "Algorithm": "Precise", "PayTable": [{"Reel": 2, "Row": -1, "Reward": 5}])");
         },
         "PayTable of tile \"Plain\" in game mode \"Default\": Reel 2 and Row -1 is not a place of the grid"},
        {"Reel Index out of range",
         [](LevelText& t) {
             // Reels count from 0, so five reels are 0 to 4 and 5 is the first one outside.
             t.tiles = plainWith(R"(, "Algorithm": "Precise", "PayTable": [{"Reel": 5, "Row": 0, "Reward": 5}])");
         },
         "PayTable of tile \"Plain\" in game mode \"Default\": Reel 5 and Row 0 is not a place of the grid"},
        {"Row Index out of range (trigger)",
         [](LevelText& t) {
             // The free spins make the trigger's target valid, so the place is what is refused.
             // Rows count from 0 as well: three rows are 0 to 2, and 3 is just outside.
             t.gameModes = modesWith("", R"("FreeSpinCount": 5)");
             t.triggers = triggerWith("Precise", R"({"Reel": 0, "Row": 3, "ActionProperties": {}})");
         },
         "Rule of the trigger on tile \"Plain\" with priority 1 in game mode \"Default\": Reel 0 and Row 3 is not a "
         "place of the grid"},
        {"Duration cannot be negative.",
         [](LevelText& t) {
             t.tiles = plainAnd("Lock", R"({"Sticky": {"Duration": -1}})");
         },
         "Sticky Duration -1 should not be negative"},
        {"Sticky Tiles Start parameter's RandomCount is too high",
         [](LevelText& t) {
             // The 5 x 3 grid has 15 places and the listed position takes one of them. That leaves
             // 14 for the random ones, so 15 is one too many.
             t.tiles = plainAnd("Lock", R"({"Sticky": {"Start": {"RandomCount": 15, "Positions": [{"Reel": 0, "Row": 0}]}}})");
         },
         "Sticky Start RandomCount 15 of tile \"Lock\" is above the 14 places of game mode \"Default\" that no listed "
         "position takes"},
        {"Meter name doesn't exist in meter to fill amount container",
         [](LevelText& t) {
             // No mode of the default text declares a meter, so "M" cannot be found.
             t.tiles = plainAnd("Coin", R"({"AffectedMeters": [{"MeterName": "M", "EffectAmount": 5}]})");
         },
         "AffectedMeters MeterName \"M\" of tile \"Coin\" is not a meter of game mode \"Default\""},
        {"Transform to tile has not been resolved to a tile id",
         [](LevelText& t) { t.tiles = tilesArray({tileJson("Plain", -1)}); },
         "ItemKey -1 of tile \"Plain\" should not be negative"},
        {"Invalid addSimulationTileForNudging call",
         [](LevelText& t) {
             // The rule ties a flag of the tile to a property of its mode, so both sections have
             // to change.
             t.gameModes = R"([{"Name": "Default", "Properties": {"EmptySpaceAboveAndBelow": false}}])";
             t.tiles = plainAnd("Seven", R"({"ClassicNudge": {}})");
         },
         "ClassicNudge tile \"Seven\" in game mode \"Default\" needs \"EmptySpaceAboveAndBelow\": true"},
    };
    expectCases(cases);
}

// Every case is a text of a few hundred bytes whose count would size the grid, the lines, a stack
// or a loop: the refusal comes from the count itself, before anything is sized by it.
TEST_F(LoadRefusalsTest, CountsAboveTheirLimitsAreRefusedWithTheKeyAndTheLimit) {
    // Several rows sit right at the edges: 100 rows load, while 0 rows, 101 reels, 10001 lines and
    // 1001 tiles are each one step outside. The texts stay short or cheap to build, though the
    // counts they state may be huge.
    const LevelCase cases[] = {
        {"3,000,000 rows on one reel",
         [](LevelText& t) { t.rows = R"({"Default": [3, 3, 3000000, 3, 3]})"; },
         "RowCountsPerReel value 3000000 is above the limit of 100"},
        {"3,000,000 rows on every reel of a later mode",
         [](LevelText& t) {
             // "Default" keeps its small grid and "FreeSpins" gets a valid spin count, so the
             // refusal has to come from the rows of the second mode.
             t.gameModes = modesWith("", R"("FreeSpinCount": 5)");
             t.rows = R"({"Default": [3, 3, 3, 3, 3], "FreeSpins": [3000000, 3000000, 3000000, 3000000, 3000000]})";
         },
         "RowCountsPerReel value 3000000 is above the limit of 100"},
        {"100 rows", [](LevelText& t) { t.rows = R"({"Default": [100, 100, 100, 100, 100]})"; }, ""},
        {"no rows", [](LevelText& t) { t.rows = R"({"Default": [3, 0, 3, 3, 3]})"; },
         "RowCountsPerReel value 0 is below 1"},
        {"no reels", [](LevelText& t) { t.rows = R"({"Default": []})"; }, "RowCountsPerReel \"Default\" has no reels"},
        {"101 reels", [](LevelText& t) { t.rows = R"({"Default": )" + repeated("3", 101) + "}"; },
         "RowCountsPerReel \"Default\" reel count 101 is above the limit of 100"},
        {"10,001 lines",
         [](LevelText& t) { t.winlines = R"({"Default": )" + repeated("[1, 1, 1, 1, 1]", 10001) + "}"; },
         "Winlines \"Default\" line count 10001 is above the limit of 10000"},
        // The elements are not even tiles: the count is refused before any of them is read.
        {"1,001 tiles", [](LevelText& t) { t.tiles = repeated("0", 1001); },
         "Tiles count 1001 is above the limit of 1000"},
        {"free spins of a game mode",
         [](LevelText& t) { t.gameModes = modesWith("", R"("FreeSpinCount": [10, 3000000])"); },
         "FreeSpinCount value 3000000 is above the limit of 1000000"},
        {"free spins a trigger gives",
         [](LevelText& t) {
             // The mode's own count of 5 is within the limit, so the value refused is the one the
             // trigger gives.
             t.gameModes = modesWith("", R"("FreeSpinCount": 5)");
             t.triggers = triggerWith("Scatter", R"({"Count": 3, "ActionProperties": {"FreeSpinCount": 3000000}})");
         },
         "FreeSpinCount value 3000000 is above the limit of 1000000"},
        {"stack height",
         [](LevelText& t) {
             // The first height, 1, is acceptable; the later value in the list is the one caught.
             t.tiles = plainAnd("Totem", R"({"Stacked": {"Height": [1, 3000000]}})");
         },
         "Height value 3000000 is above the limit of 100"},
        {"mega rows",
         [](LevelText& t) {
             // Two reels fit on the grid, which leaves the row count as the value to refuse.
             t.tiles = plainAnd("Dragon", R"({"Mega": {"ReelCount": 2, "RowCount": 3000000}})", "[1, 0, 0, 0, 0]");
         },
         "Mega RowCount value 3000000 is above the limit of 100"},
        {"re-spins",
         [](LevelText& t) {
             // "Min" stays small so that the refusal is about "Max".
             t.tiles = plainAnd("Again", R"({"ReSpin": {"Max": 3000000, "Min": 1, "Random": true}})");
         },
         "ReSpin Max value 3000000 is above the limit of 1000"},
    };
    expectCases(cases);
}

// Unlike LevelCase, this has no meaning for an empty message: each of these cases has to be
// refused.
struct SettingsCase {
    const char* name;
    std::function<void(SettingsText&)> change;
    const char* message;
};

// Adds nothing to its base; it gives the settings tests a suite name of their own.
class SettingsLoadRefusalsTest : public ContractTest {};

// The star ladder of valid bets is rebuilt on every spin and grows with the stars above the last
// minimum star level; the report reads the big-win tiers as percentages.
TEST_F(SettingsLoadRefusalsTest, LaddersAndPercentilesThatStoppedOrStalledARunAreRefusedAtLoad) {
    // The star cases replace a literal piece of the default text, so the piece has to match that
    // text exactly, spaces included.
    const SettingsCase cases[] = {
        {"3,000,000 starting stars",
         [](SettingsText& t) { t.common = replaced(t.common, "\"StartingStars\": 0", "\"StartingStars\": 3000000"); },
         "StartingStars value 3000000 is above the limit of 100000"},
        {"a negative minimum star level",
         [](SettingsText& t) { t.validBets = replaced(t.validBets, "[1000, 5]", "[1000, -3000000]"); },
         "InitialList minimum star level -3000000 should not be negative"},
        {"a minimum star level of 3,000,000",
         [](SettingsText& t) { t.validBets = replaced(t.validBets, "[1000, 5]", "[1000, 3000000]"); },
         "InitialList minimum star level 3000000 is above the limit of 100000"},
        {"percentage value 9.22337e+18 is invalid",
         [](SettingsText& t) {
             // The message prints the value with six significant digits, the default precision of
             // a C++ stream, so the expected text is rounded the same way.
             t.simulation = withMembers(t.simulation,
                                        R"(, "BigWin": 9.2233720368547758e18, "MegaWin": 25.0, "MegaramaWin": 10.0)");
         },
         "SimulationSettings BigWin value 9.22337e+18 should be below 100"},
        {"a big win of 100 percent",
         [](SettingsText& t) {
             // 100 itself is refused although 99.9 passes below, so this limit is exclusive.
             t.simulation = withMembers(t.simulation, R"(, "BigWin": 100, "MegaWin": 25.0, "MegaramaWin": 10.0)");
         },
         "SimulationSettings BigWin value 100 should be below 100"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new text per case, so one change does not carry over into the next.
        SettingsText text;
        c.change(text);
        expectViolation([&] { parseAllSections(text.str()); }, c.message);
    }

    // The accepted side of both limits in a single text: 100000 stars is exactly the limit and
    // loads, so that limit is inclusive, while 99.9 stays just under 100. Without this, a check
    // that refused too much would go unnoticed.
    SettingsText atTheLimits;
    atTheLimits.common = replaced(atTheLimits.common, "\"StartingStars\": 0", "\"StartingStars\": 100000");
    atTheLimits.simulation =
        withMembers(atTheLimits.simulation, R"(, "BigWin": 99.9, "MegaWin": 25.0, "MegaramaWin": 10.0)");
    EXPECT_NO_THROW(parseAllSections(atTheLimits.str()));
}

}  // namespace
