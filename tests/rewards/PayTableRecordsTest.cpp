/*
 * Builds PayTableRecords from small JSON texts and checks the symbol pages, pay-line grids,
 * how-to-play rows, misfit notes and error messages that come out. Most tests fill a Files value,
 * whose level() and payTable() splice its members into two documents; build() parses both and
 * returns the records or the error in a Built. The members are raw JSON fragments, so a test can
 * inject a wrong shape or an extra key. The records are optional, so each test that reads them
 * first asserts has_value().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "rewards/paytable/PayTableRecords.h"

namespace {

using Counted = std::vector<std::pair<int, int>>;

// A level of three reels of three rows with the given tiles and triggers, and a pay-table file
// with the given symbol entries; the other members are the smallest valid ones.
struct Files {
    // Tests brace-initialize the first members by position, as in {tiles, triggers, descriptions},
    // so a new member belongs after those. This one has no default, and leaving it empty gives
    // "Tiles" no value in the level.
    std::string tiles;
    std::string triggers = "[]";
    std::string descriptions = "{}";
    // The middle row on each of the three reels; rows count from 0, so 0 to 2 fit the grid.
    std::string winlines = "[[1, 1, 1]]";
    std::string rows = "[3, 3, 3]";
    std::string rules = R"({"Wining_Combination": {"Default": []}, "losing_Combination": {"Default": []}})";
    // Holds the key along with its value, unlike the members above, so a test can swap
    // "HowToPlayNew" for "HowToPlay" or give both.
    std::string howToPlay = R"("HowToPlayNew": [])";

    // Writes winlines and row counts for the "Default" mode only; weights and flags of other modes
    // come in through the tiles text.
    std::string level() const {
        return R"({"Tiles": )" + tiles + R"(, "Triggers": )" + triggers + R"(, "Winlines": {"Default": )" + winlines +
               R"(}, "RowCountsPerReel": {"Default": )" + rows + "}}";
    }
    // Nothing is quoted or escaped on the way in: descriptions and rules must be JSON values, and
    // howToPlay one or more key and value pairs.
    std::string payTable() const {
        return R"({"Tiles": )" + descriptions + R"(, "Rules": )" + rules + ", " + howToPlay + "}";
    }
};

struct Built {
    // Empty when the build failed; error then holds the message.
    std::optional<PayTableRecords> records;
    std::string error;
};

// Takes the documents as text, for cases that Files cannot express, such as a level without
// "Tiles". The frames are the image names that count as present; with the default empty set a
// symbol gets a stock picture instead of its own.
Built build(const std::string& level, const std::string& payTable, float multiplier = 1,
            std::set<std::string> frames = {}) {
    Built built;
    // The message is written by reference into the same Built, so one value carries either
    // outcome. The lambda keeps its own copy of frames.
    built.records = PayTableRecords::build(
        CommonModuleUtils::convertDocumentToCObject(level.c_str()).asValueMap(),
        CommonModuleUtils::convertDocumentToCObject(payTable.c_str()).asValueMap(), multiplier,
        [frames](const std::string& name) { return frames.count(name) != 0; }, built.error);
    return built;
}

Built build(const Files& files, float multiplier = 1, std::set<std::string> frames = {}) {
    return build(files.level(), files.payTable(), multiplier, std::move(frames));
}

// Reduces a page to its names, so that one comparison checks the order and also that no symbol is
// dropped or added.
std::vector<std::string> names(const std::vector<SymbolData>& symbols) {
    std::vector<std::string> result;
    for (const SymbolData& symbol : symbols) {
        result.push_back(symbol.name);
    }
    return result;
}

// Returns null when the symbol is not on the page, which is how the callers test for membership.
// The pointer leads into the given vector, so it is good only as long as the Built that holds it.
const SymbolData* find(const std::vector<SymbolData>& symbols, const std::string& name) {
    auto it = std::find_if(symbols.begin(), symbols.end(), [&](const SymbolData& s) { return s.name == name; });
    return it == symbols.end() ? nullptr : &*it;
}

// The probability text lands right after "Default": and may carry further modes: 0, "FreeSpins":
// [0, 2, 0] gives a default weight of zero and a second mode with weights. The more text follows a
// comma and must be key and value pairs. ItemKey is fixed at 1, so the picture looked for is
// 1_item.png; a case that needs another key writes its tile by hand.
std::string tile(const std::string& name, const std::string& more = "", const std::string& probability = "5") {
    return R"({"Name": ")" + name + R"(", "ItemKey": 1, "Probability": {"Default": )" + probability + "}" +
           (more.empty() ? "" : ", " + more) + "}";
}

// The modes and rules are raw JSON arrays, while the other arguments are plain names that get
// their quotes here.
std::string trigger(const std::string& tileName, const std::string& modes, const std::string& rules,
                    const std::string& transition = "DirectFreeSpinPopup", const std::string& algorithm = "Scatter") {
    return R"({"Tile": ")" + tileName + R"(", "CurrentMode": )" + modes + R"(, "TransitionType": ")" + transition +
           R"(", "Algorithm": ")" + algorithm + R"(", "Rule": )" + rules + "}";
}

// The counts come as 3, 5, 4, so a result of 5, 4, 3 shows that payouts are sorted with the
// highest count first. At a multiplier of 1 the rewards 25, 10 and 5 become 250, 100 and 50.
const std::string kPays = R"("PayTable": [{"Count": 3, "Reward": 5}, {"Count": 5, "Reward": 25}, {"Count": 4, "Reward": 10}])";
// A description alone is enough to bring S onto the special page, as long as some mode gives it a
// weight.
const std::string kDescribed = R"({"S": {"Description": "special"}})";

// Each case has the single tile S and looks for it on both pages. With a weight above zero in some
// mode, it is on the paying page if it has payouts, and on the special page if it has a
// description or free-spin counts. It can be on both pages or on neither.
TEST(PayTableRecordsTest, EachSymbolIsOnThePagesItsDataAsksFor) {
    struct Case {
        const char* about;
        Files files;
        float multiplier;
        std::set<std::string> frames;
        bool special;
        bool paying;
        std::string image;
        PayTableSymbolType type;
        // Pairs of a symbol count and its value: {5, 250} says that five symbols pay 250.
        Counted payouts;
        Counted freeSpins;
    };
    // The algorithm matters: a "Scatter" trigger lists its free-spin counts, a "Precise" one sets
    // the type but lists none. Where a tile has several triggers, the first one with a mode is
    // kept, and a later one replaces it only if its modes include "Default". So 5 spins stay 5
    // against a trigger for "Bonus" alone, but become 9 against one for "Bonus" and "Default".
    const auto fs = [](const std::string& rules, const std::string& algorithm = "Scatter") {
        return "[" + trigger("S", R"(["Default"])", rules, "DirectFreeSpinPopup", algorithm) + "]";
    };
    // A stacked symbol with ItemKey 7 and heights [1, 3] looks for 7_item_3.png. Without that
    // frame it gets Gem_big.png, even though 7_item.png is present; a tap tile gets Tap_Tile.png
    // instead. The order of the payout arithmetic shows in the 1.5 case: 25 times 1.5 is 37.5, cut
    // to 37 whole coins, then times ten is 370, where multiplying by ten first would give 375.
    const std::vector<Case> cases = {
        {"weights zero in every mode, with payouts",
         {"[" + tile("S", kPays, R"([0, 0, 0], "FreeSpins": 0)") + "]"}, 1, {}, false, false, "", {}, {}, {}},
        {"weights only in another mode",
         {"[" + tile("S", kPays, R"(0, "FreeSpins": [0, 2, 0])") + "]"}, 1, {}, false, true, "Gem_big.png",
         PayTableSymbolType::Regular, {{5, 250}, {4, 100}, {3, 50}}, {}},
        {"payouts and a description", {"[" + tile("S", kPays) + "]", "[]", kDescribed}, 1, {"1_item.png"}, true, true,
         "1_item.png", PayTableSymbolType::Regular, {{5, 250}, {4, 100}, {3, 50}}, {}},
        {"no payouts, description or free spins", {"[" + tile("S") + "]"}, 1, {}, false, false, "", {}, {}, {}},
        {"stacked item with its frame",
         {R"([{"Name": "S", "ItemKey": 7, "Probability": {"Default": 1}, "ExtraFlags": {"Default": {"Stacked": {"Height": [1, 3]}}}}])",
          "[]", kDescribed},
         1, {"7_item.png", "7_item_3.png"}, true, false, "7_item_3.png", PayTableSymbolType::Regular, {}, {}},
        {"stacked item without its frame",
         {R"([{"Name": "S", "ItemKey": 7, "Probability": {"Default": 1}, "ExtraFlags": {"Default": {"Stacked": {"Height": [1, 3]}}}}])",
          "[]", kDescribed},
         1, {"7_item.png"}, true, false, "Gem_big.png", PayTableSymbolType::Regular, {}, {}},
        {"tap tile without its frame",
         {"[" + tile("S", R"("ExtraFlags": {"Default": {"TapTile": true}})") + "]", "[]", kDescribed}, 1, {}, true,
         false, "Tap_Tile.png", PayTableSymbolType::TapTile, {}, {}},
        {"reward times 1.5, whole coins, times ten",
         {"[" + tile("S", R"("PayTable": [{"Count": 3, "Reward": 25}])") + "]"}, 1.5f, {}, false, true, "Gem_big.png",
         PayTableSymbolType::Regular, {{3, 370}}, {}},
        {"reward times 1", {"[" + tile("S", R"("PayTable": [{"Count": 3, "Reward": 25}])") + "]"}, 1, {}, false, true,
         "Gem_big.png", PayTableSymbolType::Regular, {{3, 250}}, {}},
        {"a precise free-spin trigger lists no counts",
         {"[" + tile("S") + "]", fs(R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 10}}])", "Precise"),
          kDescribed},
         1, {}, true, false, "Gem_big.png", PayTableSymbolType::PlainTrigger, {}, {}},
        {"a precise free-spin trigger without a description is on no page",
         {"[" + tile("S") + "]", fs(R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 10}}])", "Precise")}, 1,
         {}, false, false, "", {}, {}, {}},
        {"zero free spins add nothing; highest count first",
         {"[" + tile("S") + "]",
          fs(R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 0}}, {"Count": 4, "ActionProperties": {"FreeSpinCount": 12}},
                 {"Count": 5, "ActionProperties": {"FreeSpinCount": 20}}])")},
         1, {}, true, false, "Gem_big.png", PayTableSymbolType::PlainTrigger, {}, {{5, 20}, {4, 12}}},
        {"a later trigger without Default does not replace the first",
         {"[" + tile("S") + "]",
          "[" + trigger("S", R"(["FreeSpins"])", R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 5}}])") + ", " +
              trigger("S", R"(["Bonus"])", R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 9}}])") + "]"},
         1, {}, true, false, "Gem_big.png", PayTableSymbolType::PlainTrigger, {}, {{3, 5}}},
        {"a later trigger listing Default replaces the first",
         {"[" + tile("S") + "]",
          "[" + trigger("S", R"(["FreeSpins"])", R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 5}}])") + ", " +
              trigger("S", R"(["Bonus", "Default"])", R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 9}}])") +
              "]"},
         1, {}, true, false, "Gem_big.png", PayTableSymbolType::PlainTrigger, {}, {{3, 9}}},
        {"a trigger with no modes is never taken",
         {"[" + tile("S") + "]",
          "[" + trigger("S", "[]", R"([{"Count": 3, "ActionProperties": {"BonusGame": "X", "FreeSpinCount": 5}}])") + "]",
          kDescribed},
         1, {}, true, false, "Gem_big.png", PayTableSymbolType::Regular, {}, {}},
        {"a meter symbol that starts a bonus is a meter symbol",
         {"[" + tile("S", R"("ExtraFlags": {"Default": {"AffectedMeters": [{"MeterName": "M"}]}})") + "]",
          "[" + trigger("S", R"(["Default"])", R"([{"Count": 3, "ActionProperties": {"BonusGame": "X"}}])", "Direct") +
              "]",
          kDescribed},
         1, {}, true, false, "Gem_big.png", PayTableSymbolType::MeterAffected, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.about);
        const Built built = build(test.files, test.multiplier, test.frames);
        // A failure here ends the whole test, since the records could not be read below, and the
        // later cases do not run.
        ASSERT_TRUE(built.records.has_value()) << built.error;
        const SymbolData* special = find(built.records->specialSymbols, "S");
        const SymbolData* paying = find(built.records->payingSymbols, "S");
        EXPECT_EQ(special != nullptr, test.special);
        EXPECT_EQ(paying != nullptr, test.paying);
        // For a symbol on both pages only the special page's entry is compared further.
        const SymbolData* symbol = special != nullptr ? special : paying;
        // On neither page there is no entry to compare, so the image, type and lists written in
        // such a case are mere fillers.
        if (symbol == nullptr) {
            continue;
        }
        EXPECT_EQ(symbol->imageName, test.image);
        EXPECT_EQ(symbol->type, test.type);
        EXPECT_EQ(symbol->payouts, test.payouts);
        EXPECT_EQ(symbol->freeSpins, test.freeSpins);
        EXPECT_TRUE(symbol->groupImages.empty());
    }
}

// A flag set in a mode other than the default one still counts, whatever order the modes have.
TEST(PayTableRecordsTest, AFlagOfAnyModeCounts) {
    // Both texts hold the same flags with the modes swapped, and Ruby must win over Wild in each.
    // Reading only the mode written first would fail on the first text, reading only the last one
    // on the second.
    for (const char* flags : {R"({"Default": {"Wild": true}, "FreeSpins": {"Ruby": true}})",
                              R"({"FreeSpins": {"Ruby": true}, "Default": {"Wild": true}})"}) {
        Files files{"[" + tile("S", std::string(R"("ExtraFlags": )") + flags) + "]", "[]", kDescribed};
        const Built built = build(files);
        ASSERT_TRUE(built.records.has_value()) << built.error;
        // Guards the index below, which is undefined on an empty page.
        ASSERT_EQ(built.records->specialSymbols.size(), 1u);
        EXPECT_EQ(built.records->specialSymbols[0].type, PayTableSymbolType::Ruby);
        EXPECT_TRUE(built.records->specialSymbols[0].hasExtraFlags);
    }
}

// The types come in the order bonus, free spins, plain, ruby, tap tile, meter. Among the plain
// ones Flagged leads because it has flags, then the first payout decides: PlainHigh with 90,
// PlainLow with 10, and PlainNone last because it has no payout.
TEST(PayTableRecordsTest, TheSpecialPageOrdersByTypeThenFlagsThenTheFirstPayout) {
    const std::string bonus = R"([{"Count": 3, "ActionProperties": {"BonusGame": "X"}}])";
    const std::string spins = R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 8}}])";
    Files files;
    files.tiles = "[" + tile("Meter", R"("ExtraFlags": {"Default": {"AffectedMeters": [1]}})") + ", " +
                  tile("Tap", R"("ExtraFlags": {"Default": {"TapTile": true}})") + ", " +
                  tile("Ruby", R"("ExtraFlags": {"Default": {"Ruby": true}})") + ", " +
                  tile("PlainLow", R"("PayTable": [{"Count": 3, "Reward": 1}])") + ", " + tile("PlainNone") + ", " +
                  tile("PlainHigh", R"("PayTable": [{"Count": 3, "Reward": 9}])") + ", " +
                  tile("Flagged", R"("ExtraFlags": {"Default": {"Wild": true}})") + ", " + tile("Spins") + ", " +
                  tile("Bonus") + "]";
    files.triggers = "[" + trigger("Spins", R"(["Default"])", spins) + ", " +
                     trigger("Bonus", R"(["Default"])", bonus, "Direct") + "]";
    // Spins has no entry here: its count of 8 free spins is enough to put it on the special page.
    files.descriptions = R"({"Meter": {"Description": "m"}, "Tap": {"Description": "t"}, "Ruby": {"Description": "r"},
        "PlainLow": {"Description": "l"}, "PlainNone": {"Description": "n"}, "PlainHigh": {"Description": "h"},
        "Flagged": {"Description": "f"}, "Bonus": {"Description": "b"}})";
    const Built built = build(files);
    ASSERT_TRUE(built.records.has_value()) << built.error;
    EXPECT_EQ(names(built.records->specialSymbols),
              (std::vector<std::string>{"Bonus", "Spins", "Flagged", "PlainHigh", "PlainLow", "PlainNone", "Ruby", "Tap",
                                        "Meter"}));
}

// The trigger kind is compared before any payout, so Bonus and Spins lead although they pay only
// 10. The rest are compared from the highest count down: Top wins at the first position with 900
// against 500, Second at the next with 300 against 200, and Long beats Short by having a third
// payout after two equal ones.
TEST(PayTableRecordsTest, ThePayingPageOrdersTriggersFirstThenPayoutsPositionByPosition) {
    const auto pays = [](const std::string& list) { return std::string(R"("PayTable": )") + list; };
    Files files;
    // The tiles stand in exactly the reverse of the expected order, so a page left in file order
    // fails.
    files.tiles = "[" + tile("Short", pays(R"([{"Count": 5, "Reward": 50}, {"Count": 4, "Reward": 20}])")) + ", " +
                  tile("Long", pays(R"([{"Count": 5, "Reward": 50}, {"Count": 4, "Reward": 20}, {"Count": 3, "Reward": 5}])")) +
                  ", " + tile("Second", pays(R"([{"Count": 5, "Reward": 50}, {"Count": 4, "Reward": 30}])")) + ", " +
                  tile("Top", pays(R"([{"Count": 5, "Reward": 90}])")) + ", " +
                  tile("Spins", pays(R"([{"Count": 3, "Reward": 1}])")) + ", " +
                  tile("Bonus", pays(R"([{"Count": 3, "Reward": 1}])")) + "]";
    // Empty "ActionProperties" still make Spins rank as a trigger, ahead of symbols that pay far
    // more.
    files.triggers = "[" + trigger("Spins", R"(["Default"])", R"([{"Count": 3, "ActionProperties": {}}])") + ", " +
                     trigger("Bonus", R"(["Default"])", R"([{"Count": 3, "ActionProperties": {"BonusGame": "X"}}])") +
                     "]";
    const Built built = build(files);
    ASSERT_TRUE(built.records.has_value()) << built.error;
    EXPECT_EQ(names(built.records->payingSymbols),
              (std::vector<std::string>{"Bonus", "Spins", "Top", "Second", "Long", "Short"}));
}

TEST(PayTableRecordsTest, GridsUseTheFirstReelsRowsAndExamplesComeWinningFirst) {
    Files files{"[" + tile("S", kPays) + "]"};
    // Only the first count is used: all grids get 3 rows, and the 4 and the 2 of the other reels
    // change nothing.
    files.rows = "[3, 4, 2]";
    // A row of -1 leaves its reel empty: [0, -1, 2] marks row 0 of the first reel and row 2 of the
    // third. The grids below are indexed by reel, then by row.
    files.winlines = "[[0, -1, 2], [2, 2, 2]]";
    // The first winning example names two reels only. An example's grid is as wide as its own
    // list, up to the reel count, so this one gets two columns and no padding.
    files.rules = R"({"Description": "Rules text",
        "Wining_Combination": {"Default": [[1, 1], [0, 0, 0]]},
        "losing_Combination": {"Default": [[2, -1, 2]]}})";
    const Built built = build(files);
    ASSERT_TRUE(built.records.has_value()) << built.error;
    const PayLineData& data = built.records->payLineData;
    const PayTableGrid first = {{true, false, false}, {false, false, false}, {false, false, true}};
    const PayTableGrid second = {{false, false, true}, {false, false, true}, {false, false, true}};
    EXPECT_EQ(data.winLines, (std::vector<PayTableGrid>{first, second}));
    // Two winning examples and one losing one; the check also guards the indexes below.
    ASSERT_EQ(data.examples.size(), 3u);
    EXPECT_TRUE(data.examples[0].isWinning);
    EXPECT_EQ(data.examples[0].grid, (PayTableGrid{{false, true, false}, {false, true, false}}));
    EXPECT_TRUE(data.examples[1].isWinning);
    EXPECT_EQ(data.examples[1].grid.size(), 3u);
    EXPECT_FALSE(data.examples[2].isWinning);
    EXPECT_EQ(data.examples[2].grid, (PayTableGrid{{false, false, true}, {false, false, false}, {false, false, true}}));
    EXPECT_EQ(data.description, "Rules text");
    // Neither the -1 entries nor the two-reel example count as misfits.
    EXPECT_TRUE(built.records->misfits.empty());
}

// Cells outside the grid are left out, and each line that had some is named once.
TEST(PayTableRecordsTest, LinesAndExamplesThatDoNotFitTheGridLoseOnlyTheirMisfitCells) {
    Files files{"[" + tile("S", kPays) + "]"};
    // On a grid of 3 by 3 the first line is a reel short, the second asks for row 3 where 2 is the
    // last, and the third has an entry for a fourth reel.
    files.winlines = "[[1, 1], [0, 3, 0], [1, 1, 1, 1]]";
    // The winning example has one entry too many, and the losing one asks for row 5.
    files.rules = R"({"Wining_Combination": {"Default": [[0, 0, 0, 0]]}, "losing_Combination": {"Default": [[5]]}})";
    const Built built = build(files);
    ASSERT_TRUE(built.records.has_value()) << built.error;
    const PayLineData& data = built.records->payLineData;
    // A short pay line, unlike a short example, is filled up with empty reels to the full width.
    EXPECT_EQ(data.winLines[0], (PayTableGrid{{false, true, false}, {false, true, false}, {false, false, false}}));
    EXPECT_EQ(data.winLines[1], (PayTableGrid{{true, false, false}, {false, false, false}, {true, false, false}}));
    EXPECT_EQ(data.winLines[2].size(), 3u);
    EXPECT_EQ(data.examples[0].grid.size(), 3u);
    // The example keeps its own width of one reel, whose only cell was outside the grid and is
    // left out.
    EXPECT_EQ(data.examples[1].grid, (PayTableGrid{{false, false, false}}));
    // The numbers count from 1 and start again for each kind, with pay lines first, then winning
    // and losing examples.
    EXPECT_EQ(built.records->misfits,
              (std::vector<std::string>{"pay line 1 does not fit the grid of 3 reels and 3 rows",
                                        "pay line 2 does not fit the grid of 3 reels and 3 rows",
                                        "pay line 3 does not fit the grid of 3 reels and 3 rows",
                                        "winning example 1 does not fit the grid of 3 reels and 3 rows",
                                        "losing example 1 does not fit the grid of 3 reels and 3 rows"}));
}

// The presence of "HowToPlayNew" decides, not whether it has entries. The second case gives an
// empty new list next to a "BulletsText" that is a number, and still builds, with no rows, because
// the bullets are not looked at.
TEST(PayTableRecordsTest, HowToPlayRowsComeFromTheNewListElseFromTheBullets) {
    struct Case {
        const char* howToPlay;
        // Heading and lines of each expected row. A bullet becomes a row of its own with an empty
        // heading, and a "%s" in it stays as written.
        std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    };
    const std::vector<Case> cases = {
        {R"("HowToPlayNew": [{"heading": "Spin", "content": ["one", "two"]}, {"heading": "Win", "content": []}])",
         {{"Spin", {"one", "two"}}, {"Win", {}}}},
        {R"("HowToPlayNew": [], "HowToPlay": {"BulletsText": 7})", {}},
        {R"("HowToPlay": {"BulletsText": ["first", "%s second"]})", {{"", {"first"}}, {"", {"%s second"}}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.howToPlay);
        Files files{"[" + tile("S", kPays) + "]"};
        files.howToPlay = test.howToPlay;
        const Built built = build(files);
        ASSERT_TRUE(built.records.has_value()) << built.error;
        std::vector<std::pair<std::string, std::vector<std::string>>> rows;
        for (const HowToPlayRow& row : built.records->howToPlayRows) {
            // Copied into pairs, which can be compared with the expected rows as a whole.
            rows.emplace_back(row.heading, row.lines);
        }
        EXPECT_EQ(rows, test.rows);
    }
}

// A downloaded level may carry any file: a member the pages need that is missing or of another
// shape stops the build with the file and the member named.
TEST(PayTableRecordsTest, AMissingOrMisshapenMemberNamesItsFileAndPath) {
    // The variants below are copies of this valid pair with one member changed, so only that
    // member can be the cause of the error.
    const Files good{"[" + tile("S", kPays) + "]"};
    struct Case {
        std::string level;
        std::string payTable;
        std::string error;
    };
    Files noDefaultRows = good;
    // An empty list is refused because the first entry gives the height of the grids.
    noDefaultRows.rows = "[]";
    Files badWeights = good;
    // A weight may be a number or a list, as the other tests show. A text is neither, though the
    // message speaks of a list only.
    badWeights.tiles = "[" + tile("S", kPays, R"("high")") + "]";
    Files badLine = good;
    // Paths count from 0, so the second line is reported as [1], whereas the misfit notes count
    // from 1.
    badLine.winlines = R"([[1, 1, 1], [1, "x", 1]])";
    Files badHeading = good;
    badHeading.howToPlay = R"("HowToPlayNew": [{"heading": 3, "content": []}])";
    Files noBullets = good;
    // With no "HowToPlayNew" the bullets become required.
    noBullets.howToPlay = R"("HowToPlay": {})";
    Files badRule = good;
    // A rule must have "ActionProperties" even if they would be empty; the path leads through both
    // the trigger's and the rule's index.
    badRule.triggers = "[" + trigger("S", R"(["Default"])", R"([{"Count": 3}])") + "]";
    // Levels without "Tiles" and pay tables without "Rules" are written out here, since Files
    // writes both keys every time.
    const std::vector<Case> cases = {
        {R"({"Triggers": [], "Winlines": {"Default": []}, "RowCountsPerReel": {"Default": [3]}})", good.payTable(),
         R"(LevelConfig.json member "Tiles" is missing or not a list)"},
        {noDefaultRows.level(), good.payTable(),
         R"(LevelConfig.json member "RowCountsPerReel"."Default" is missing or not a non-empty list of integers)"},
        {badWeights.level(), good.payTable(),
         R"(LevelConfig.json member "Tiles"[0]."Probability"."Default" is missing or not a list)"},
        {badLine.level(), good.payTable(),
         R"(LevelConfig.json member "Winlines"."Default"[1] is missing or not a list of integers)"},
        {badRule.level(), good.payTable(),
         R"(LevelConfig.json member "Triggers"[0]."Rule"[0]."ActionProperties" is missing or not a map)"},
        {good.level(), R"({"Tiles": {}, "HowToPlayNew": []})", R"(PayTable.json member "Rules" is missing or not a map)"},
        {good.level(), badHeading.payTable(), R"(PayTable.json member "HowToPlayNew"[0]."heading" is missing or not a text)"},
        {good.level(), noBullets.payTable(), R"(PayTable.json member "HowToPlay"."BulletsText" is missing or not a list)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.error);
        const Built built = build(test.level, test.payTable);
        EXPECT_FALSE(built.records.has_value());
        // Compares the whole message, so a change of wording in the builder has to be made here
        // too.
        EXPECT_EQ(built.error, test.error);
    }
}

}  // namespace
