/*
 * Checks the trigger rules against small grids written out as text, where each string is a row and
 * each letter a reel. The pay table rows built here carry a free spin count as their one property,
 * so reading that count back from the trigger record tells which row fired. The rules hand out
 * pointers into the tile list and into their own pay table, and the tests compare addresses, so
 * the tiles and the rule have to outlive the record. The last two tests cover what a trigger rule
 * proposes for rigging and which rigging records are refused.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "spin/algorithms/RightToLeftAlgorithm.h"
#include "spin/rules/TriggerRuleByCountPerGrid.h"
#include "spin/rules/TriggerRuleByCountPerWinline.h"
#include "spin/rules/TriggerRulePrecise.h"

namespace {

using pinned::positions;
using Type = GameModeProperty::Type;

// The same number is given for both arguments, so getValue has a single possible answer, and
// giving each row its own number makes the fired row recognisable.
TriggerPayTableRowByCount countRow(int count, int freeSpins) {
    TriggerPayTableRowByCount row;
    row.count = count;
    row.gameModeProperties.addProperty(std::make_shared<FreeSpinCountProperty>(freeSpins, freeSpins));
    return row;
}

// Reel comes before row here, as in the expected positions: preciseRow(2, 1, 7) means the third
// reel, second row, for 7 free spins.
TriggerPayTableRowPrecise preciseRow(int reel, int row, int freeSpins) {
    TriggerPayTableRowPrecise precise;
    precise.reel = reel;
    precise.row = row;
    precise.gameModeProperties.addProperty(std::make_shared<FreeSpinCountProperty>(freeSpins, freeSpins));
    return precise;
}

// Call this only for a record that fired. A record that did not fire holds null properties, and
// the pointer is dereferenced here without a check.
int freeSpinsOf(const GameModePropertyContainer* properties) {
    return properties->getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue();
}

// S is the trigger tile, W a wild, B a blank.
std::vector<SlotTile> triggerTiles() {
    // The order matters: the tests pass &tiles[0] as the trigger tile, so S has to stay first.
    return {pinned::plainTile("S", 1), pinned::wildTile("W", 2), pinned::plainTile("B", 3)};
}

// Largest count first. The scatter test relies on index 1 being the row for four tiles with 15
// free spins.
const TriggerPayTableByCountContainer kFiveFourThree{countRow(5, 20), countRow(4, 15), countRow(3, 10)};

// Row 0 has S on reels 0 and 3, row 1 on reel 1 and row 2 on reel 4, which makes four and picks
// the row with 15. The two wilds are not counted; with them there would be six and the row for
// five would fire.
TEST(TriggerRules, ScatterFiresTheRowOfItsCount) {
    const std::vector<SlotTile> tiles = triggerTiles();
    const TriggerRuleByCountPerGrid rule(kFiveFourThree, new ScatterAlgorithm());
    const SlotGrid grid = pinned::slotGrid(tiles, {"S B W S B", "B S B B W", "B B B B S"});
    // The win line passed here crosses only one S, so the four positions found show that a
    // per-grid rule counts the whole grid and not the line.
    const TriggerData data = rule.getTriggerData(&tiles[0], grid, {{1, 1, 1, 1, 1}});
    EXPECT_TRUE(data.isTriggered);
    // Compares addresses: the record points at the properties inside the rule's own pay table and
    // does not hold a copy, so it is usable only while the rule lives.
    EXPECT_EQ(data.gameModeProperties, &rule.getPayTable()[1].gameModeProperties);
    EXPECT_EQ(freeSpinsOf(data.gameModeProperties), 15);
    EXPECT_EQ(data.slotTile, &tiles[0]);
    EXPECT_EQ(data.winlineId, -1);
    EXPECT_EQ(data.tilePositions, positions({{0, 0}, {1, 1}, {3, 0}, {4, 2}}));

    // Two scatters and any number of wilds do not fire, and leave the record empty.
    const TriggerData none = rule.getTriggerData(&tiles[0], pinned::slotGrid(tiles, {"S W W W S"}), {});
    EXPECT_FALSE(none.isTriggered);
    EXPECT_EQ(none.gameModeProperties, nullptr);
    EXPECT_EQ(none.slotTile, nullptr);
    EXPECT_EQ(none.winlineId, -1);
    EXPECT_TRUE(none.tilePositions.empty());
}

// The count below which a scatter rule is not worth asking: its smallest row, never below one
// tile; a rule without rows never fires. The other rules count by line or place and cannot tell.
TEST(TriggerRules, AScatterRuleTellsTheFewestTilesItFiresOn) {
    const std::vector<SlotTile> tiles = triggerTiles();
    struct Case {
        TriggerPayTableByCountContainer rows;
        size_t fewest;
    };
    // A row for zero tiles still answers 1, and a table without rows answers the largest size_t, a
    // count no grid can reach.
    const Case cases[] = {
        {kFiveFourThree, 3},
        {{countRow(2, 5), countRow(4, 9)}, 2},
        {{countRow(0, 5)}, 1},
        {{}, std::numeric_limits<size_t>::max()},
    };
    for (const Case& entry : cases) {
        const TriggerRuleByCountPerGrid rule(entry.rows, new ScatterAlgorithm());
        EXPECT_EQ(rule.getFewestTilesToFire(), entry.fewest) << entry.rows.size();
        // One tile fewer never fires, the fewest may.
        if (entry.fewest >= 2 && entry.fewest <= 5) {
            std::string shown;
            // Each reel takes two characters, a letter and a space. For a fewest count of 3 this
            // builds "S S B B B ", and replacing the character at 2 * (3 - 1) = 4 gives "S S S B B
            // ", exactly one scatter more.
            for (size_t reel = 0; reel < 5; ++reel) shown += reel < entry.fewest - 1 ? "S " : "B ";
            EXPECT_FALSE(rule.getTriggerData(&tiles[0], pinned::slotGrid(tiles, {shown}), {}).isTriggered);
            shown[2 * (entry.fewest - 1)] = 'S';
            EXPECT_TRUE(rule.getTriggerData(&tiles[0], pinned::slotGrid(tiles, {shown}), {}).isTriggered);
        }
    }
    EXPECT_EQ(TriggerRulePrecise({preciseRow(0, 0, 5)}, new PreciseAlgorithm()).getFewestTilesToFire(), 0u);
}

// The tension position is the zero-based reel where match number k falls, k being one less than
// the smallest count but at least 1, or -1 when there are fewer matches. Scatters are counted reel
// by reel, so S on reels 0 and 3 gives 3 even though they lie in different rows.
TEST(TriggerRules, TensionIsWhereTheTriggerIsOneTileShort) {
    const std::vector<SlotTile> tiles = triggerTiles();
    const TriggerRuleByCountPerGrid scatter(kFiveFourThree, new ScatterAlgorithm());
    const TriggerRuleByCountPerGrid single({countRow(1, 5)}, new ScatterAlgorithm());
    const TriggerRuleByCountPerWinline line(kFiveFourThree, new LeftToRightAlgorithm());
    const TriggerRuleByCountPerWinline rightToLeft(kFiveFourThree, new RightToLeftAlgorithm());
    const Winlines lines{{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}};
    struct Case {
        const char* what;
        const ITriggerRule* rule;
        std::vector<std::string> grid;
        int tension;
    };
    const Case cases[] = {
        // Smallest count 3: k = 2.
        {"second scatter on reel 3", &scatter, {"S B B B B", "B B B S B"}, 3},
        {"second scatter on the same reel", &scatter, {"B S B B B", "B S B S B"}, 1},
        {"one scatter only", &scatter, {"B B S B B", "B B B B B"}, -1},
        // Count 1: k = 1, the first matched tile.
        {"count one", &single, {"B B B B B", "B B S B S"}, 2},
        {"count one without a match", &single, {"B B B B B", "B B B B B"}, -1},
        // Per line: the first line with k matches; wilds count on lines.
        {"second line", &line, {"S B S S S", "W S B B B"}, 1},
        {"first line wins", &line, {"S S B B B", "W S S B B"}, 1},
        {"no line has two", &line, {"S B S S S", "B B S S S"}, -1},
        {"right to left counts from the last reel", &rightToLeft, {"B B B B B", "S B W S S"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.rule->getTensionPosition(&tiles[0], pinned::slotGrid(tiles, c.grid), lines), c.tension);
    }
    const TriggerRulePrecise precise({preciseRow(0, 0, 5)}, new PreciseAlgorithm());
    // A precise rule reports no tension, even with the trigger tile lying on its place.
    EXPECT_EQ(precise.getTensionPosition(&tiles[0], pinned::slotGrid(tiles, {"S S S"}), lines), -1);
}

TEST(TriggerRules, OnlyTheBestLineCanFire) {
    const std::vector<SlotTile> tiles = triggerTiles();
    const TriggerRuleByCountPerWinline rule(kFiveFourThree, new LeftToRightAlgorithm());
    const Winlines lines{{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}};

    // Lines 1 and 2 both hold three: the lower-numbered fires.
    const SlotGrid tie = pinned::slotGrid(tiles, {"S S B B B", "S S S B B", "S W S B B"});
    EXPECT_EQ(rule.getMaxMatchedWinLineId(&tiles[0], tie, lines), 1);
    const TriggerData data = rule.getTriggerData(&tiles[0], tie, lines);
    EXPECT_TRUE(data.isTriggered);
    EXPECT_EQ(data.winlineId, 1);
    EXPECT_EQ(freeSpinsOf(data.gameModeProperties), 10);
    EXPECT_EQ(data.tilePositions, positions({{0, 1}, {1, 1}, {2, 1}}));

    // The best line decides alone: two lines of two do not add up.
    const SlotGrid twos = pinned::slotGrid(tiles, {"S S B B B", "S S B B B", "B B B B B"});
    // The grid shows four scatters, enough for a per-grid rule with this table, but the best line
    // has two and the smallest row needs three.
    EXPECT_FALSE(rule.getTriggerData(&tiles[0], twos, lines).isTriggered);

    // Without win lines nothing fires, and the best line is 0.
    EXPECT_EQ(rule.getMaxMatchedWinLineId(&tiles[0], tie, {}), 0);
    EXPECT_FALSE(rule.getTriggerData(&tiles[0], tie, {}).isTriggered);
    EXPECT_EQ(rule.getTensionPosition(&tiles[0], tie, {}), -1);
}

// In the first grid S lies at reel 0, row 0, which is the place of the second row only, and the
// wild on the first row's place does not stand in for S. In the second grid S is on the first
// row's place and brings its 7 free spins.
TEST(TriggerRules, APreciseRuleFiresForItsFirstRowOnly) {
    const std::vector<SlotTile> tiles = triggerTiles();
    const TriggerRulePrecise rule({preciseRow(2, 1, 7), preciseRow(0, 0, 9)}, new PreciseAlgorithm());
    EXPECT_FALSE(rule.getTriggerData(&tiles[0], pinned::slotGrid(tiles, {"S B B", "B B W"}), {}).isTriggered);
    const TriggerData data = rule.getTriggerData(&tiles[0], pinned::slotGrid(tiles, {"B B B", "B B S"}), {});
    EXPECT_TRUE(data.isTriggered);
    EXPECT_EQ(freeSpinsOf(data.gameModeProperties), 7);
    EXPECT_EQ(data.slotTile, &tiles[0]);
    EXPECT_EQ(data.winlineId, -1);
    EXPECT_EQ(data.tilePositions, positions({{2, 1}}));
    EXPECT_FALSE(TriggerRulePrecise({}, new PreciseAlgorithm())
                     .getTriggerData(&tiles[0], pinned::slotGrid(tiles, {"S"}), {})
                     .isTriggered);
}

// No grid is involved: asked for its properties in general, the rule answers with the row for
// three tiles, so 10 and not 20.
TEST(TriggerRules, ThePropertiesOfTheSmallestCountWin) {
    const TriggerRuleByCountPerWinline rule(kFiveFourThree, new LeftToRightAlgorithm());
    EXPECT_EQ(rule.getGameModeProperties().getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue(), 10);
}

using TriggerRigDataTest = ContractTest;

// For the same rows a scatter rule proposes the smallest count, 3, and a line rule the largest, 6.
// A precise rule gives tile id -1 and count 0 instead of the tile it was asked about. The
// algorithm pointers are kept so the test can check that the record carries the rule's own
// algorithm.
TEST_F(TriggerRigDataTest, EachKindProposesItsCount) {
    auto* scatterAlgorithm = new ScatterAlgorithm();
    auto* lineAlgorithm = new LeftToRightAlgorithm();
    auto* preciseAlgorithm = new PreciseAlgorithm();
    // Unordered rows: the counts are the smallest and largest of any row.
    const TriggerPayTableByCountContainer rows{countRow(4, 1), countRow(6, 1), countRow(3, 1)};
    const TriggerRuleByCountPerGrid scatter(rows, scatterAlgorithm);
    const TriggerRuleByCountPerWinline line(rows, lineAlgorithm);
    const TriggerRulePrecise precise({preciseRow(0, 0, 1)}, preciseAlgorithm);
    struct Case {
        const ITriggerRule* rule;
        int tileId;
        int count;
        IRiggingAlgorithm* algorithm;
    };
    const Case cases[] = {
        {&scatter, 12, 3, scatterAlgorithm},
        {&line, 12, 6, lineAlgorithm},
        {&precise, -1, 0, preciseAlgorithm},
    };
    for (const Case& c : cases) {
        const RigData data = c.rule->getTriggerRigData(12, {{0, 0, 0}});
        EXPECT_EQ(data.tileId, c.tileId);
        EXPECT_EQ(data.m_minTileCountToRig, c.count);
        EXPECT_EQ(data.m_algorithm, c.algorithm);
    }
    // No rows: nothing to rig.
    EXPECT_EQ(TriggerRuleByCountPerGrid({}, new ScatterAlgorithm()).getTriggerRigData(3, {}).m_minTileCountToRig, 0);
}

// Each call breaks one condition and keeps the other valid, so the message shows which check
// refused it. A count of zero is allowed, since a precise rule proposes exactly that.
TEST_F(TriggerRigDataTest, ABadRecordIsRefused) {
    ScatterAlgorithm algorithm;
    expectViolation([] { RigData(1, 3, nullptr); }, "m_algorithm should not be nullptr.");
    expectViolation([&] { RigData(1, -1, &algorithm); }, "m_minTileCountToRig should not be negative.");
}

}  // namespace
