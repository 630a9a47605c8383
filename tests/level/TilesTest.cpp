/*
 * Checks how a level's tile section becomes tiles per game mode, with reel weights, win rules,
 * shared group rules and marks for the most valuable tiles, and which inputs stop the parse.
 * Helpers assemble JSON text into a LevelText, the fixture parses it, and tests look up the
 * outcome by mode and tile name. One parser serves a whole test, so each parse replaces the
 * previous level, and references into the old one must not be used afterwards. The levels here
 * have five reels, hence the five weights and five marks per tile.
 */
#include <memory>

#include "LevelTestSupport.h"
#include "spin/algorithms/AllDirectionsAlgorithm.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/NonConsecutiveAlgorithm.h"
#include "spin/algorithms/RightToLeftAlgorithm.h"
#include "spin/rules/WinRuleByCountPerGrid.h"
#include "spin/rules/WinRuleByCountPerWinline.h"
#include "spin/rules/WinRulePrecise.h"

namespace {

// Message texts that several checks expect, kept together so that a reworded message is changed in
// one place.
constexpr const char* kUniqueMessage = "Tiles in tileset should be unique";
constexpr const char* kNegativeMessage = "Tile probability should be greater than zero.";
constexpr const char* kLengthMessage = "Probability per reel should be defined same as reel number";
constexpr const char* kGroupAlgorithmMessage = "Group wins are not implemented for Precise algorithm";
constexpr const char* kReelSumMessage = "At least one tile should have probability > 0 in a reel.";

// A second mode beside "Default" is what makes fallback, per-mode weights and per-mode uniqueness
// observable.
const char* kTwoModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {}}])";

// Replaces the tiles alone; the other sections keep what LevelText starts with, so cases differ
// just in what they test.
LevelText withTiles(std::initializer_list<std::string> tiles) {
    LevelText text;
    text.tiles = tilesArray(tiles);
    return text;
}

LevelText twoModesWithTiles(std::initializer_list<std::string> tiles) {
    LevelText text = withTiles(tiles);
    text.gameModes = kTwoModes;
    return text;
}

// A filler with a weight on every reel. A reel that no tile can fill stops the parse, so this
// stands beside probes that might leave reels empty.
std::string plain() { return tileJson("Plain", 1); }

// A paying tile: `algorithm` and the rows of its "PayTable".
std::string payingTile(const std::string& name, int id, const std::string& algorithm, const std::string& rows,
                       const std::string& probability = "1") {
    // The last argument is raw text placed after the tile's other members, so it must begin with a
    // comma. `rows` is inserted unchecked, which lets tests pass an empty table or the wrong JSON
    // type.
    return tileJson(name, id, probability, R"(, "Algorithm": ")" + algorithm + R"(", "PayTable": )" + rows);
}

// Keeps the order of the rows, so comparing the result also checks the sorting.
std::vector<int> countsOf(const PayTableByCount& rows) {
    std::vector<int> counts;
    for (const PayTableRowByCount& row : rows) {
        counts.push_back(row.count);
    }
    return counts;
}

TEST_F(LevelParserTest, WeightsSpreadOverEveryReelOrFollowTheArray) {
    LevelText text = twoModesWithTiles({tileJson("Spread", 1, "2.5"),
                                        tileJson("PerReel", 2, R"([0, 1, 0, 2.5, 0], "FreeSpins": 4)")});
    // The probability text is written as the value of "Default", so text that goes on with `,
    // "FreeSpins": 4` adds an entry for a second mode. Other tests below use the same trick.
    parse(text);
    // A single number is repeated for all five reels, while an array is taken by position.
    EXPECT_EQ(tileOf("Default", "Spread").probabilities, (std::vector<float>{2.5f, 2.5f, 2.5f, 2.5f, 2.5f}));
    EXPECT_EQ(tileOf("Default", "PerReel").probabilities, (std::vector<float>{0, 1, 0, 2.5f, 0}));
    // A mode with its own entry uses it; the others fall back to "Default".
    EXPECT_EQ(tileOf("FreeSpins", "PerReel").probabilities, (std::vector<float>{4, 4, 4, 4, 4}));
    EXPECT_EQ(tileOf("FreeSpins", "Spread").probabilities, (std::vector<float>{2.5f, 2.5f, 2.5f, 2.5f, 2.5f}));

    // A tile without algorithm, group or flags has null rules and a reward of 0, yet its marks are
    // still sized to the five reels, so they can be indexed by reel.
    const SlotTile& tile = tileOf("Default", "Spread");
    EXPECT_EQ(tile.id, 1);
    EXPECT_TRUE(tile.winGroup.empty());
    EXPECT_EQ(tile.winrule, nullptr);
    EXPECT_EQ(tile.groupWinrule, nullptr);
    EXPECT_EQ(tile.highestReward, 0);
    EXPECT_EQ(tile.isMostHighValueSymbol, std::vector<bool>(5, false));
    EXPECT_FALSE(tile.isEmptyTile);
}

TEST_F(LevelParserTest, WeightRules) {
    struct Case {
        const char* probability;
        const char* message;
    };
    // Six zeros are a length error, not a way to leave the tile out; that takes five zeros or a
    // plain 0. The value 1e39 is a valid JSON number but lies beyond the largest float, about
    // 3.4e38, and weights are stored as float.
    const Case cases[] = {
        {"[1, 1, 1, 1]", kLengthMessage},
        {"[1, 1, 1, 1, 1, 0]", kLengthMessage},  // extra zeros do not make the length right
        {"[0, 0, 0, 0, 0, 0]", kLengthMessage},
        {"-1", kNegativeMessage},
        {"-0.5", kNegativeMessage},
        {"[1, 1, -2, 1, 1]", kNegativeMessage},
        {R"("1")", "JSON: a tile probability should be a number or an array of numbers"},
        {R"([1, 1, "1", 1, 1])", "JSON: a tile probability should be a number"},
        {"1e39", "Tile probability is too large for a weight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.probability);
        // The plain tile fills every reel, so the probe's weight is the one thing wrong with the
        // level.
        expectParseViolation(withTiles({plain(), tileJson("Probe", 2, c.probability)}), c.message);
    }
}

TEST_F(LevelParserTest, ZeroWeightsLeaveATileOutOfThatModeOnly) {
    parse(twoModesWithTiles({plain(), tileJson("FreeOnly", 2, R"(0, "FreeSpins": [0, 0, 3, 0, 0])"),
                             tileJson("Ghost", 3, "[0, 0, 0, 0, 0]")}));
    // A tile is dropped from a mode when its weights there are all zero. "FreeOnly" has 0 in
    // "Default" but 3 on the third reel in "FreeSpins", and that one reel is enough to keep it
    // there.
    EXPECT_EQ(findTile(parser.getLevelData(), "Default", "FreeOnly"), nullptr);
    EXPECT_NE(findTile(parser.getLevelData(), "FreeSpins", "FreeOnly"), nullptr);
    EXPECT_EQ(findTile(parser.getLevelData(), "Default", "Ghost"), nullptr);
    EXPECT_EQ(findTile(parser.getLevelData(), "FreeSpins", "Ghost"), nullptr);
    // Triggers name tiles that may appear in no mode at all.
    EXPECT_EQ(parser.getTileNameToTileId(), (std::map<std::string, int>{{"FreeOnly", 2}, {"Ghost", 3}, {"Plain", 1}}));
}

TEST_F(LevelParserTest, TilesAreUniqueWithinAModeOnly) {
    // Sharing the id alone is refused, and so is sharing the name alone in the next check.
    expectParseViolation(withTiles({plain(), tileJson("Other", 1)}), kUniqueMessage);
    expectParseViolation(withTiles({plain(), tileJson("Plain", 2)}), kUniqueMessage);

    // The same id and name twice, but never in the same mode.
    parse(twoModesWithTiles({plain(), tileJson("Twin", 2, R"(1, "FreeSpins": 0)"),
                             tileJson("Twin", 2, R"(0, "FreeSpins": 1)")}));
    // Weights 1 and 0 put the first twin in "Default", and 0 and 1 put the second in "FreeSpins".
    // Uniqueness therefore counts the tiles a mode really contains, not the entries in the
    // document.
    EXPECT_NE(findTile(parser.getLevelData(), "Default", "Twin"), nullptr);
    EXPECT_NE(findTile(parser.getLevelData(), "FreeSpins", "Twin"), nullptr);
}

TEST_F(LevelParserTest, ProbabilityKeysNameGameModes) {
    // An unknown mode name in a tile's probabilities stops the parse; it is not skipped.
    expectParseViolation(withTiles({tileJson("Plain", 1, R"(1, "Bonus": 1)")}),
                         "GameMode name doesn't exist in gameModeToString container");
    // Every mode falls back to "Default", the default mode included.
    LevelText noDefault = twoModesWithTiles({R"({"Name": "Plain", "ItemKey": 1, "Probability": {"FreeSpins": 1}})"});
    // The tile has a weight for "FreeSpins", but that does not excuse the absent "Default" entry.
    expectParseViolation(noDefault, "JSON: missing member \"Default\"");
}

TEST_F(LevelParserTest, ByCountRowsAreSortedLargestCountFirstAndPreciseRowsKeepTheirOrder) {
    parse(withTiles({payingTile("Cherry", 1, "LeftToRight",
                                R"([{"Count": 3, "Reward": 5}, {"Count": 5, "Reward": 50, "Jackpot": 7},
                                    {"Count": 4, "Reward": 20}])"),
                     payingTile("Corner", 2, "Precise",
                                R"([{"Reel": 4, "Row": 2, "Reward": 9}, {"Reel": 0, "Row": 0, "Reward": 30, "Jackpot": 2}])")}));

    // The rows were written with counts 3, 5, 4. The cast is asserted because the lines below
    // dereference it.
    auto cherry = std::dynamic_pointer_cast<WinRuleByCountPerWinline>(tileOf("Default", "Cherry").winrule);
    ASSERT_NE(cherry, nullptr);
    EXPECT_FALSE(cherry->isGroupRule());
    const PayTableByCount& rows = cherry->getPayTable();
    EXPECT_EQ(countsOf(rows), (std::vector<int>{5, 4, 3}));
    // Sorting moves whole rows: the jackpot of 7 stays with count 5. A row without "Jackpot" reads
    // as 0.
    EXPECT_EQ(rows[0].reward, 50);
    EXPECT_EQ(rows[0].jackpot, 7);
    EXPECT_EQ(rows[1].jackpot, 0);
    EXPECT_EQ(tileOf("Default", "Cherry").highestReward, 50);

    auto corner = std::dynamic_pointer_cast<WinRulePrecise>(tileOf("Default", "Corner").winrule);
    ASSERT_NE(corner, nullptr);
    const PayTablePrecise& positions = corner->getPayTable();
    // Precise rows name positions and have no count to sort by, so the row for reel 4 stays ahead
    // of the one for reel 0.
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0].reel, 4);
    EXPECT_EQ(positions[0].row, 2);
    EXPECT_EQ(positions[0].jackpot, 0);
    EXPECT_EQ(positions[1].reward, 30);
    EXPECT_EQ(positions[1].jackpot, 2);
    // The best reward sits in the second row here, so it has to be a maximum over the rows and not
    // the first row's value.
    EXPECT_EQ(tileOf("Default", "Corner").highestReward, 30);
}

TEST_F(LevelParserTest, TheAlgorithmChoosesTheRuleKind) {
    // The three families of win rule an algorithm name can lead to. Only the per-winline kind
    // carries a line algorithm that tells its names apart.
    enum class Kind { PerWinline, PerGrid, Precise };
    struct Case {
        const char* algorithm;
        Kind kind;
        // Null for the kinds without a line algorithm; the switch below calls it in the PerWinline
        // branch alone.
        bool (*hasLineAlgorithm)(const IWinlineAlgorithm&);
    };
    const Case cases[] = {
        {"LeftToRight", Kind::PerWinline,
         [](const IWinlineAlgorithm& a) { return dynamic_cast<const LeftToRightAlgorithm*>(&a) != nullptr; }},
        {"RightToLeft", Kind::PerWinline,
         [](const IWinlineAlgorithm& a) { return dynamic_cast<const RightToLeftAlgorithm*>(&a) != nullptr; }},
        {"AllDirections", Kind::PerWinline,
         [](const IWinlineAlgorithm& a) { return dynamic_cast<const AllDirectionsAlgorithm*>(&a) != nullptr; }},
        {"NonConsecutiveWinLine", Kind::PerWinline,
         [](const IWinlineAlgorithm& a) { return dynamic_cast<const NonConsecutiveAlgorithm*>(&a) != nullptr; }},
        {"Scatter", Kind::PerGrid, nullptr},
        {"Precise", Kind::Precise, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.algorithm);
        // A Precise row needs a reel and a row where the others need a count, so the table has to
        // match the kind or the parse would stop on a missing member.
        const std::string rows = c.kind == Kind::Precise ? R"([{"Reel": 0, "Row": 0, "Reward": 4}])"
                                                         : R"([{"Count": 3, "Reward": 4}])";
        parse(withTiles({payingTile("Probe", 1, c.algorithm, rows)}));
        // Fetched after the parse in each round, since the parse before it belonged to another
        // level.
        const std::shared_ptr<IWinRule>& rule = tileOf("Default", "Probe").winrule;
        switch (c.kind) {
            case Kind::PerWinline: {
                auto perWinline = std::dynamic_pointer_cast<WinRuleByCountPerWinline>(rule);
                ASSERT_NE(perWinline, nullptr);
                // The rule type is the same for four names, so the algorithm inside it has to be
                // examined to tell them apart.
                EXPECT_TRUE(c.hasLineAlgorithm(perWinline->getAlgorithm()));
                break;
            }
            case Kind::PerGrid: {
                auto perGrid = std::dynamic_pointer_cast<WinRuleByCountPerGrid>(rule);
                ASSERT_NE(perGrid, nullptr);
                EXPECT_FALSE(perGrid->isGroupRule());
                break;
            }
            case Kind::Precise:
                EXPECT_NE(std::dynamic_pointer_cast<WinRulePrecise>(rule), nullptr);
                break;
        }
    }

    // Algorithm names are case-sensitive. An empty table is accepted elsewhere, so the name is
    // what stops this parse.
    expectParseViolation(withTiles({payingTile("Probe", 1, "leftToRight", "[]")}),
                         "Algorithm type name doesn't exist in stringToAlgorithmType container");
    // A pay table cannot be read without knowing its algorithm. A tile with neither member is
    // fine, as the plain tile shows.
    expectParseViolation(withTiles({tileJson("Probe", 1, "1", R"(, "PayTable": [])")}),
                         "JSON: missing member \"Algorithm\"");
}

TEST_F(LevelParserTest, PayTableRowRules) {
    struct Case {
        const char* algorithm;
        const char* rows;
        const char* message;
    };
    // A row with no jackpot leaves the member out and reads as 0, so an explicit 0 is refused for
    // each kind of table. Integers are strict: "3", 5.5 and true are errors and are not converted.
    const Case cases[] = {
        {"LeftToRight", R"([{"Count": 3, "Reward": 5, "Jackpot": 0}])", "Jackpot can not be 0"},
        {"Scatter", R"([{"Count": 3, "Reward": 5, "Jackpot": 0}])", "Jackpot can not be 0"},
        {"Precise", R"([{"Reel": 0, "Row": 0, "Reward": 5, "Jackpot": 0}])", "Jackpot can not be 0"},
        {"LeftToRight", R"([{"Count": "3", "Reward": 5}])", "JSON: Count should be an integer"},
        {"LeftToRight", R"([{"Count": 3, "Reward": 5.5}])", "JSON: Reward should be an integer"},
        {"LeftToRight", R"([{"Count": 3, "Reward": 5, "Jackpot": true}])", "JSON: Jackpot should be an integer"},
        {"Precise", R"([{"Reel": 0, "Reward": 5}])", "JSON: missing member \"Row\""},
        {"LeftToRight", R"({"Count": 3, "Reward": 5})", "JSON: PayTable should be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        expectParseViolation(withTiles({payingTile("Probe", 1, c.algorithm, c.rows)}), c.message);
    }
}

TEST_F(LevelParserTest, AnEmptyPayTableGivesARuleWithoutRowsAndNoMark) {
    parse(withTiles({payingTile("Empty", 1, "LeftToRight", "[]")}));
    // An empty table still gives a rule object, unlike a tile with no table. The tile is alone on
    // all five reels, yet its reward of 0 keeps it from being marked as the most valuable.
    const SlotTile& tile = tileOf("Default", "Empty");
    auto rule = std::dynamic_pointer_cast<WinRuleByCountPerWinline>(tile.winrule);
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->getPayTable().empty());
    EXPECT_EQ(tile.highestReward, 0);
    EXPECT_EQ(tile.isMostHighValueSymbol, std::vector<bool>(5, false));
}

// A win group's rows as the document writes them, and tiles of that group.
LevelText groupLevel(const std::string& groupRows, std::initializer_list<std::string> tiles) {
    // Two modes, so that tests can check whether a group's rule is shared across modes as well as
    // across tiles.
    LevelText text = twoModesWithTiles(tiles);
    // `extra` is raw text added to the level document, hence the leading comma.
    text.extra = R"(, "WinGroupPayouts": [{"Name": "Fruits", "PayTable": )" + groupRows + "}]";
    return text;
}

std::string groupTile(const std::string& name, int id, const std::string& algorithm = "LeftToRight",
                      const std::string& members = "", const std::string& group = "Fruits") {
    // Writes an algorithm in every case, so the check for a missing one has to build its tile with
    // tileJson. `members` follows last and is used to add a pay table of the tile's own.
    return tileJson(name, id, "1",
                    R"(, "WinGroup": ")" + group + R"(", "Algorithm": ")" + algorithm + R"(")" + members);
}

TEST_F(LevelParserTest, AllTilesOfAGroupShareOneRuleSortedLargestCountFirst) {
    const LevelData& level = parse(groupLevel(R"([{"Count": 3, "Reward": 5}, {"Count": 5, "Reward": 50}])",
                                              {groupTile("Cherry", 1), groupTile("Lemon", 2)}));
    // A reference into the parsed tile, valid until the next parse; no copy of the pointer is made
    // here.
    const std::shared_ptr<IWinRule>& shared = tileOf("Default", "Cherry").groupWinrule;
    ASSERT_NE(shared, nullptr);
    for (const char* mode : {"Default", "FreeSpins"}) {
        for (const char* name : {"Cherry", "Lemon"}) {
            SCOPED_TRACE(std::string(mode) + " " + name);
            // Compares pointers, not contents: both tiles in both modes must hold the very same
            // rule object.
            EXPECT_EQ(tileOf(mode, name).groupWinrule, shared);
            EXPECT_EQ(tileOf(mode, name).winGroup, "Fruits");
            // With no pay table of its own the tile has no rule of its own, and its highest reward
            // of 50 comes from the group's table.
            EXPECT_EQ(tileOf(mode, name).winrule, nullptr);
            EXPECT_EQ(tileOf(mode, name).highestReward, 50);
        }
    }
    // The rule pays the first row the match reaches, so five tiles must find the 5-row first;
    // the level itself keeps the rows as written.
    auto rule = std::dynamic_pointer_cast<WinRuleByCountPerWinline>(shared);
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->isGroupRule());
    EXPECT_EQ(countsOf(rule->getPayTable()), (std::vector<int>{5, 3}));
    EXPECT_EQ(countsOf(level.winGroupsPaytables.at("Fruits")), (std::vector<int>{3, 5}));

    // Group rules are built anew by every parse: a level never pays with another level's rule.
    const std::shared_ptr<IWinRule> previous = shared;
    // `previous` is a copy of the pointer, which keeps the old rule alive through this parse. Had
    // the old rule been freed, the new one could land at the same address and the comparison below
    // would prove nothing.
    parse(groupLevel(R"([{"Count": 3, "Reward": 5}, {"Count": 5, "Reward": 50}])", {groupTile("Cherry", 1)}));
    EXPECT_NE(tileOf("Default", "Cherry").groupWinrule, previous);
}

TEST_F(LevelParserTest, WinGroupRules) {
    const std::string rows = R"([{"Count": 3, "Reward": 5}])";
    // `tiles` is the inside of the JSON array as text, so one case can hold a single tile and
    // another two joined by a comma.
    struct Case {
        const char* what;
        std::string groupRows;
        std::string tiles;
        const char* message;
    };
    // The tiles of a group share one rule, which can follow only one algorithm, so Cherry and
    // Lemon may not differ. An empty table is refused for a group, although a tile's own table may
    // be empty.
    const Case cases[] = {
        {"all directions", rows, groupTile("Cherry", 1, "AllDirections"), kGroupAlgorithmMessage},
        {"scatter", rows, groupTile("Cherry", 1, "Scatter"), kGroupAlgorithmMessage},
        {"precise", rows, groupTile("Cherry", 1, "Precise"), kGroupAlgorithmMessage},
        {"unknown group", rows, groupTile("Cherry", 1, "LeftToRight", "", "Bars"),
         "Win group paytable is not defined for a slot tile with a win group"},
        {"mixed algorithms", rows, groupTile("Cherry", 1) + ", " + groupTile("Lemon", 2, "RightToLeft"),
         "Tiles in a group should all have the same algorithm"},
        {"empty group table", "[]", groupTile("Cherry", 1),
         "The pay table should not be empty when calling this function"},
        {"no algorithm", rows, tileJson("Cherry", 1, "1", R"(, "WinGroup": "Fruits")"),
         "JSON: missing member \"Algorithm\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is left empty and the array is overwritten on the next line, because the case's
        // tiles are already joined text.
        LevelText text = groupLevel(c.groupRows, {});
        text.tiles = "[" + c.tiles + "]";
        expectParseViolation(text, c.message);
    }
}

TEST_F(LevelParserTest, HighestRewardIsTheLargerOfOwnAndGroupTable) {
    parse(groupLevel(R"([{"Count": 3, "Reward": 40}, {"Count": 4, "Reward": 50}])",
                     {groupTile("OwnHigher", 1, "LeftToRight", R"(, "PayTable": [{"Count": 3, "Reward": 100}])"),
                      groupTile("GroupHigher", 2, "LeftToRight", R"(, "PayTable": [{"Count": 3, "Reward": 10}])"),
                      groupTile("GroupOnly", 3)}));
    // The larger of the two tables' best rewards wins: max(100, 50) is 100 and max(10, 50) is 50.
    // With no table of its own, the third tile takes the group's 50.
    EXPECT_EQ(tileOf("Default", "OwnHigher").highestReward, 100);
    EXPECT_EQ(tileOf("Default", "GroupHigher").highestReward, 50);
    EXPECT_EQ(tileOf("Default", "GroupOnly").highestReward, 50);
    // A tile with both tables keeps two separate rules; the group's rule does not replace its own.
    EXPECT_NE(tileOf("Default", "OwnHigher").winrule, tileOf("Default", "OwnHigher").groupWinrule);
}

TEST_F(LevelParserTest, MostValuableTilesAreMarkedPerReelWithTiesAndNeverWithoutReward) {
    // Two tables that differ in the reward alone: 50 in `five` and 100 in `hundred`.
    const std::string five = R"([{"Count": 3, "Reward": 50}])";
    const std::string hundred = R"([{"Count": 3, "Reward": 100}])";
    parse(withTiles({payingTile("Medium", 1, "LeftToRight", five),  // listed first, later beaten
                     payingTile("TopLeft", 2, "LeftToRight", hundred, "[1, 1, 0, 0, 0]"),
                     payingTile("TopMiddle", 3, "Scatter", hundred, "[0, 1, 1, 0, 0]"),
                     tileJson("NoPay", 4), payingTile("Empty", 5, "LeftToRight", "[]")}));
    // Marks are decided reel by reel among the tiles with a weight there. On the first three reels
    // a tile worth 100 beats this one; on the last two, 50 is the best left. Being listed first
    // must not leave stale marks behind.
    EXPECT_EQ(tileOf("Default", "Medium").isMostHighValueSymbol, (std::vector<bool>{false, false, false, true, true}));
    // On the second reel both 100-reward tiles have a weight, so both are marked there; a tie does
    // not pick a winner by order.
    EXPECT_EQ(tileOf("Default", "TopLeft").isMostHighValueSymbol, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(tileOf("Default", "TopMiddle").isMostHighValueSymbol, (std::vector<bool>{false, true, true, false, false}));
    // This tile and the next take part on every reel but have no reward, so they are never marked.
    EXPECT_EQ(tileOf("Default", "NoPay").isMostHighValueSymbol, std::vector<bool>(5, false));
    EXPECT_EQ(tileOf("Default", "Empty").isMostHighValueSymbol, std::vector<bool>(5, false));
}

TEST_F(LevelParserTest, WholeTileSetRules) {
    // Has its default weight on all reels and an id that none of its companions use, so neither
    // the reel check nor the uniqueness check gets in the way.
    const std::string mystery = tileJson("Mystery", 9, "1", flagsMember(R"({"Mystery": true})"));
    struct Case {
        const char* what;
        LevelText text;
        const char* message;
    };
    // The weight of 0 for "FreeSpins" leaves that mode without tiles while "Default" is complete,
    // which shows that each mode is checked by itself.
    LevelText emptyMode = twoModesWithTiles({tileJson("Plain", 1, R"(1, "FreeSpins": 0)")});
    // The stacked tile with heights 1 and 2 can be one row high, so its case fails for want of a
    // mystery replacer and not on the height rule. The last case has heights of 2 and more only,
    // which is what the height rule refuses.
    const Case cases[] = {
        {"a reel nobody fills", withTiles({tileJson("Plain", 1, "[1, 1, 1, 1, 0]")}), kReelSumMessage},
        {"a mode without tiles", emptyMode, kReelSumMessage},
        {"no plain tile beside a mystery tile",
         withTiles({mystery, tileJson("Stacked", 2, "1", flagsMember(R"({"Stacked": {"Height": [1, 2]}})"))}),
         "At least one tile should be valid mystery replacer in a greed if there is a mystery tile"},
        {"only tall tiles",
         withTiles({tileJson("Tall", 1, "1", flagsMember(R"({"Stacked": {"Height": [2, 3]}})")),
                    tileJson("Split", 2, "1", flagsMember(R"({"StackedSingle": {"Height": [2]}})"))}),
         "At least one tile should be one row height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectParseViolation(c.text, c.message);
    }

    // A stacked tile that may also be one row high is enough.
    parse(withTiles({tileJson("Tall", 1, "1", flagsMember(R"({"Stacked": {"Height": [1, 3]}})"))}));
    EXPECT_EQ(parser.getLevelData().tiles.at("Default").size(), 1u);
}

// Every kind of tile that cannot stand in for a mystery tile, next to one mystery tile.
TEST_F(LevelParserTest, NoKindOfSpecialTileReplacesAMysteryTile) {
    // Heights and sizes are set to 1 where a flag needs them, so the tile could fit a single cell
    // and it is the flag itself that disqualifies it. A second mystery tile does not count as a
    // replacer either.
    const char* notReplacers[] = {
        R"({"Mystery": true})",
        R"({"Ruby": true})",
        R"({"TapTile": true})",
        R"({"Stacked": {"Height": [1]}})",
        R"({"StackedSingle": {"Height": [1]}})",
        R"({"Expanding": true})",
        R"({"ExpandingSingle": true})",
        R"({"NotSubstituteWild": true})",
        R"({"Mega": {"ReelCount": 1, "RowCount": 1}})",
    };
    const std::string mystery = tileJson("Mystery", 9, "1", flagsMember(R"({"Mystery": true})"));
    for (const char* flags : notReplacers) {
        SCOPED_TRACE(flags);
        // Both tiles have weights on every reel, so the level lacks nothing but a replacer.
        expectParseViolation(withTiles({mystery, tileJson("Other", 1, "1", flagsMember(flags))}),
                             "At least one tile should be valid mystery replacer in a greed if there is a mystery tile");
    }
    // A wild is a valid stand-in.
    parse(withTiles({mystery, tileJson("Wild", 1, "1", flagsMember(R"({"Wild": true})"))}));
}

TEST_F(LevelParserTest, TileSectionWithWrongTypesStops) {
    struct Case {
        const char* tiles;
        const char* message;
    };
    // Written by hand, because tileJson produces well-formed tiles. An ItemKey of 1.5 is refused,
    // not truncated, and an optional member such as WinGroup must have the right type once it is
    // present.
    const Case cases[] = {
        {R"({"Name": "A", "ItemKey": 1, "Probability": {"Default": 1}})", "JSON: Tiles should be an array"},
        {R"([{"Name": "A", "ItemKey": "1", "Probability": {"Default": 1}}])", "JSON: ItemKey should be an integer"},
        {R"([{"Name": "A", "ItemKey": 1.5, "Probability": {"Default": 1}}])", "JSON: ItemKey should be an integer"},
        {R"([{"Name": 7, "ItemKey": 1, "Probability": {"Default": 1}}])", "JSON: Name should be a string"},
        {R"([{"Name": "A", "ItemKey": 1, "WinGroup": 2, "Probability": {"Default": 1}}])",
         "JSON: WinGroup should be a string"},
        {R"([{"Name": "A", "ItemKey": 1, "Probability": 1}])", "JSON: Probability should be an object"},
        {R"([{"Name": "A", "ItemKey": 1}])", "JSON: missing member \"Probability\""},
        {R"([{"ItemKey": 1, "Probability": {"Default": 1}}])", "JSON: missing member \"Name\""},
        {R"([{"Name": "A", "ItemKey": 1, "Algorithm": 3, "PayTable": [], "Probability": {"Default": 1}}])",
         "JSON: Algorithm should be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiles);
        LevelText text;
        text.tiles = c.tiles;
        expectParseViolation(text, c.message);
    }

    // A whole document with version, modes, row counts and winlines in place, so the absent
    // section is what stops the parse.
    const std::string withoutTiles = R"({"MinEngineVersion": "1.0.0", "GameModes": [{"Name": "Default", "Properties": {}}],
        "RowCountsPerReel": {"Default": [3]}, "Winlines": {"Default": [[1]]}})";
    expectViolation([&] { parser.parseLevelDataFromText(withoutTiles); }, "JSON: missing member \"Tiles\"");
}

TEST_F(LevelParserTest, AFailedTileParseLeavesNoTilesBehind) {
    // A successful parse first, so there is earlier data that the failing one could leave behind.
    parse(withTiles({plain(), tileJson("Second", 2)}));
    ASSERT_EQ(parser.getLevelData().tiles.at("Default").size(), 2u);

    // The clash comes with the third tile, which reuses id 1 after two good tiles, so the parse
    // fails partway through the list.
    expectParseViolation(withTiles({plain(), tileJson("Second", 2), tileJson("Third", 1)}), kUniqueMessage);
    // Neither the earlier level's tiles nor those read before the failure may remain, and the
    // nudge flags and the name-to-id map must be emptied along with them.
    EXPECT_TRUE(parser.getLevelData().tiles.empty());
    EXPECT_TRUE(parser.getLevelData().isAnyNudgeTileDefinedInLevel.empty());
    EXPECT_TRUE(parser.getTileNameToTileId().empty());

    // The same parser has to work again after a failure. A leftover "Second" would show up in the
    // map.
    parse(withTiles({plain()}));
    EXPECT_EQ(parser.getTileNameToTileId(), (std::map<std::string, int>{{"Plain", 1}}));
}

}  // namespace
