/*
 * Checks on small written-out grids which positions each matching algorithm reports and in what
 * order, with wilds, groups and line rows in play. matchTiles() supplies the slot tiles,
 * pinned::slotGrid turns rows of tile names into a grid, and the results are compared with
 * expected positions. The later tests turn to rigging, where the same algorithms choose places
 * offered by a fake provider whose places and win lines the tests edit between calls. There the
 * device seed source can be replaced to repeat and count the line shuffles, while RecordedDraws
 * watches the engine's own random sources.
 */
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "spin/algorithms/AllDirectionsAlgorithm.h"
#include "spin/algorithms/IRiggableTilePositionProvider.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/NonConsecutiveAlgorithm.h"
#include "spin/algorithms/PreciseAlgorithm.h"
#include "spin/algorithms/RightToLeftAlgorithm.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/random/RandomDrawRecorder.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

using pinned::positions;

// A, B, D plain; W wild; N refuses wild substitution; X is a wild that refuses substitution;
// G1 and G2 share one group rule; H has a group of its own.
std::vector<SlotTile> matchTiles() {
    std::vector<SlotTile> tiles{pinned::plainTile("A", 1), pinned::plainTile("B", 2), pinned::plainTile("D", 3),
                                pinned::wildTile("W", 4),  pinned::plainTile("N", 5), pinned::wildTile("X", 6),
                                pinned::plainTile("G1", 7), pinned::plainTile("G2", 8), pinned::plainTile("H", 9)};
    // The indexes follow the list above: 4 is N, 5 is X, 6 and 7 are G1 and G2, and 8 is H. A tile
    // inserted before them shifts them all.
    tiles[4].extraFlags.notSubstituteWild = true;
    tiles[5].extraFlags.notSubstituteWild = true;
    const auto group = std::make_shared<WinRuleByCountPerWinline>(PayTableByCount{{3, 5, 0}}, new LeftToRightAlgorithm(), true);
    tiles[6].groupWinrule = group;
    tiles[7].groupWinrule = group;
    // Same content as the rule above but a separate object. Groups are told apart by the rule
    // object, so H does not match G1 or G2 although the pay tables are equal.
    tiles[8].groupWinrule =
        std::make_shared<WinRuleByCountPerWinline>(PayTableByCount{{3, 5, 0}}, new LeftToRightAlgorithm(), true);
    return tiles;
}

enum class Line { LeftToRight, RightToLeft, NonConsecutive };

// Gives each table entry its own algorithm object, so no result list is carried from one case to
// the next.
std::unique_ptr<IWinlineAlgorithm> makeLineAlgorithm(Line kind) {
    switch (kind) {
        case Line::LeftToRight:
            return std::make_unique<LeftToRightAlgorithm>();
        case Line::RightToLeft:
            return std::make_unique<RightToLeftAlgorithm>();
        case Line::NonConsecutive:
            return std::make_unique<NonConsecutiveAlgorithm>();
    }
    // Every enumerator returns above, so this is reached only by a value outside the enum.
    return nullptr;
}

TEST(WinLineMatching, TableOfLines) {
    struct Case {
        const char* what;
        Line algorithm;
        const char* tile;
        const char* line;  // one row, matched along row 0
        bool group;
        // Order matters here: a right-to-left match lists reel 4 first.
        std::vector<int> reels;  // expected positions' reels, in result order
    };
    // Leading wilds count only once a real match follows: "W W A A B" gives A the reels 0 to 3,
    // while "W W B A A" breaks at reel 2 before any A, and five wilds give A nothing. The
    // non-consecutive kind skips gaps but also needs a real match, so "W B W D D" is empty for A.
    // In group mode a wild still joins, as in "G2 G1 W G2 H", where H ends the run at reel 4. A
    // tile without a group matches nothing in that mode, not even itself.
    const Case cases[] = {
        {"wilds then two A", Line::LeftToRight, "A", "W W A A B", false, {0, 1, 2, 3}},
        {"the wild's own match", Line::LeftToRight, "W", "W W A A B", false, {0, 1}},
        {"wilds without a real match", Line::LeftToRight, "A", "W W B A A", false, {}},
        {"all wilds", Line::LeftToRight, "A", "W W W W W", false, {}},
        {"stops at the first non-match", Line::LeftToRight, "A", "A A B A A", false, {0, 1}},
        {"refusing substitution stops at a wild", Line::LeftToRight, "N", "N N W N N", false, {0, 1}},
        {"a refusing wild stops at another wild", Line::LeftToRight, "X", "X X W X X", false, {0, 1}},
        {"a refusing wild still substitutes for others", Line::LeftToRight, "A", "X A A B B", false, {0, 1, 2}},
        {"from the last reel", Line::RightToLeft, "A", "B W A A A", false, {4, 3, 2, 1}},
        {"last reel does not match", Line::RightToLeft, "A", "A A A A B", false, {}},
        {"skips non-matches", Line::NonConsecutive, "A", "A B A W D", false, {0, 2, 3}},
        {"only wilds is no match", Line::NonConsecutive, "A", "W B W D D", false, {}},
        {"group tiles match each other", Line::LeftToRight, "G1", "G2 G1 W G2 H", true, {0, 1, 2, 3}},
        {"another group does not match", Line::LeftToRight, "G1", "H H H G1 G1", true, {}},
        {"no group never group-matches", Line::LeftToRight, "A", "A A A A A", true, {}},
        {"group right to left", Line::RightToLeft, "G2", "A G1 G2 G1 W", true, {4, 3, 2, 1}},
        {"group mode ignores the tile itself outside its group", Line::NonConsecutive, "H", "H G1 H G2 H", true,
         {0, 2, 4}},
    };
    const std::vector<SlotTile> tiles = matchTiles();
    // One row index per reel, so every line in the table has to have five tiles.
    const Winline row0{0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SlotGrid grid = pinned::slotGrid(tiles, {c.line});
        auto algorithm = makeLineAlgorithm(c.algorithm);
        // This refers to the list inside the algorithm object, so the object must live, and not be
        // called again, until the loop below has read it.
        const std::vector<TilePosition>& found =
            algorithm->getMatchedTilePositions(pinned::find(tiles, c.tile), grid, row0, c.group);
        std::vector<int> reels;
        for (const TilePosition& position : found) {
            EXPECT_EQ(position.row, 0);
            reels.push_back(position.reel);
        }
        EXPECT_EQ(reels, c.reels);
    }
}

TEST(WinLineMatching, FollowsTheRowsOfTheLine) {
    const std::vector<SlotTile> tiles = matchTiles();
    const SlotGrid grid = pinned::slotGrid(tiles, {"A B B B B", "B A B W B", "B B A B B"});
    LeftToRightAlgorithm algorithm;
    // The line steps through rows 0, 1, 2, 1, 0 and so reads A, A, A, W, B: three real matches and
    // a wild, stopped by the B on the last reel.
    EXPECT_EQ(algorithm.getMatchedTilePositions(pinned::find(tiles, "A"), grid, {0, 1, 2, 1, 0}, false),
              positions({{0, 0}, {1, 1}, {2, 2}, {3, 1}}));
    // The result is the object's own list, refilled by every call.
    const std::vector<TilePosition>& again =
        algorithm.getMatchedTilePositions(pinned::find(tiles, "B"), grid, {1, 1, 1, 1, 1}, false);
    // Row 1 reads B, A and so on, so the run ends after one tile. The four positions of the first
    // call are gone from the list.
    EXPECT_EQ(again, positions({{0, 1}}));
}

TEST(ScatterMatching, CountsEveryMatchButNeverWilds) {
    const std::vector<SlotTile> tiles = matchTiles();
    // Reel heights 3, 2, 4, 1, 3.
    const SlotGrid grid = pinned::slotGrid(tiles, {"A W A A B", "B A W - A", "W - B - W", "- - A - -"});
    ScatterAlgorithm algorithm;
    // Results come reel by reel, each from the top down. Reel 2 holds A, W, B, A and gives rows 0
    // and 3; its wild is passed over, as are those on reels 0, 1 and 4.
    EXPECT_EQ(algorithm.getMatchedTilePositions(pinned::find(tiles, "A"), grid, false),
              positions({{0, 0}, {1, 1}, {2, 0}, {2, 3}, {3, 0}, {4, 1}}));
    EXPECT_TRUE(algorithm.getMatchedTilePositions(pinned::find(tiles, "D"), grid, false).empty());
    // Asked for itself, the wild is an ordinary target: one each on reels 0, 1, 2 and 4.
    EXPECT_EQ(algorithm.getMatchedTilePositions(pinned::find(tiles, "W"), grid, false).size(), 4u);
}

TEST(ScatterMatching, GroupModeMatchesTheGroupOnly) {
    const std::vector<SlotTile> tiles = matchTiles();
    const SlotGrid grid = pinned::slotGrid(tiles, {"G1 G2 H A", "A G1 W H"});
    ScatterAlgorithm algorithm;
    // G2 also finds both G1 tiles, as they share its rule. H has another rule, and the wild at
    // reel 2 does not stand in for a group here either.
    EXPECT_EQ(algorithm.getMatchedTilePositions(pinned::find(tiles, "G2"), grid, true),
              positions({{0, 0}, {1, 0}, {1, 1}}));
    // A has no group, so group mode finds nothing although two A tiles are on the grid.
    EXPECT_TRUE(algorithm.getMatchedTilePositions(pinned::find(tiles, "A"), grid, true).empty());
}

TEST(PreciseMatching, OnlyTheTileItselfAtThePlace) {
    const std::vector<SlotTile> tiles = matchTiles();
    const SlotGrid grid = pinned::slotGrid(tiles, {"A W", "G1 B"});
    const PreciseAlgorithm algorithm;
    // The last two arguments are reel, then row: (1, 0) below is the W, and (0, 1) is the G1.
    EXPECT_TRUE(algorithm.isMatchFound(pinned::find(tiles, "A"), grid, 0, 0));
    EXPECT_FALSE(algorithm.isMatchFound(pinned::find(tiles, "A"), grid, 1, 0));  // a wild never substitutes
    EXPECT_FALSE(algorithm.isMatchFound(pinned::find(tiles, "G2"), grid, 0, 1));  // nor does a group mate
    EXPECT_TRUE(algorithm.isMatchFound(pinned::find(tiles, "B"), grid, 1, 1));
}

using MatchContractTest = ContractTest;

TEST_F(MatchContractTest, AllDirectionsIsRefused) {
    const std::vector<SlotTile> tiles = matchTiles();
    const SlotGrid grid = pinned::slotGrid(tiles, {"A A A"});
    AllDirectionsAlgorithm algorithm;
    expectViolation([&] { algorithm.getMatchedTilePositions(&tiles[0], grid, {0, 0, 0}, false); },
                    "All directions algorithm is not implemented");
}

TEST_F(MatchContractTest, ALineBelowTheGridIsRefused) {
    const std::vector<SlotTile> tiles = matchTiles();
    const SlotGrid grid = pinned::slotGrid(tiles, {"A A A"});
    LeftToRightAlgorithm algorithm;
    // The bad row sits on the middle reel behind a matching A, so matching goes past reel 0 and
    // has to look at it. Row 1 is one past the single row, and a negative row has a message of its
    // own.
    expectViolation([&] { algorithm.getMatchedTilePositions(&tiles[0], grid, {0, 1, 0}, false); },
                    "Row Index out of range");
    expectViolation([&] { algorithm.getMatchedTilePositions(&tiles[0], grid, {0, -1, 0}, false); },
                    "Row should be non negative");
}

// Rigging asks the rigger for the riggable places and the win lines.
class FakeRiggableProvider : public IRiggableTilePositionProvider {
public:
    // Returns a copy, so a test may erase places between calls without touching a set the
    // algorithm still works on.
    std::set<TilePosition> getAllRiggableTilePositions() const override { return riggable; }
    Winlines getWinlines() const override { return winlines; }

    // Every place of a grid of the given shape.
    void allOf(int reels, int rows) {
        // Starting from nothing makes a second call replace the shape instead of adding to it;
        // allOf(5, 3) leaves 15 places.
        riggable.clear();
        for (int reel = 0; reel < reels; ++reel) {
            for (int row = 0; row < rows; ++row) {
                riggable.insert(TilePosition(reel, row));
            }
        }
    }

    // Places and win lines are set independently, so a test can block a place that a line runs
    // through.
    std::set<TilePosition> riggable;
    Winlines winlines;
};

// Win-line shuffles seed themselves from the device seed source, which a test replaces.
class RiggingTest : public SeededSpinTest {
protected:
    // Every device seed from now on is the next value of a sequence started from `value`;
    // seedRequests counts them.
    void seedShuffles(uint32_t value) {
        // The generator sits behind a shared_ptr so that all copies of the stored callback advance
        // one sequence. The callback also captures this, so it must not be called once the fixture
        // is gone.
        auto sequence = std::make_shared<std::mt19937>(value);
        RandomNumberGenerator::setDeviceSeedSource([this, sequence] {
            ++seedRequests;
            return static_cast<uint32_t>((*sequence)());
        });
    }

    // Seeding again does not reset this count; it runs on through the whole test.
    int seedRequests = 0;
};

TEST_F(RiggingTest, LeftToRightTakesTheFirstPlacesOfARiggableLine) {
    FakeRiggableProvider provider;
    provider.allOf(5, 3);
    provider.winlines = {{1, 1, 1, 1, 1}};
    LeftToRightAlgorithm algorithm;
    // A count of 3 takes the line's places on reels 0 to 2, in reel order.
    EXPECT_EQ(algorithm.getRiggableTilePositions(provider, 3), positions({{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(algorithm.getRiggableTilePositions(provider, 5).size(), 5u);
    EXPECT_TRUE(algorithm.getRiggableTilePositions(provider, 6).empty());  // longer than every line
    EXPECT_TRUE(algorithm.getRiggableTilePositions(provider, 0).empty());

    // A line with a blocked place among the first three is given up for another one.
    provider.winlines = {{0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}};
    // Blocks the row 1 line at reel 2; the next erase blocks the row 2 line at reel 1. Only the
    // row 0 line still has its first three places free.
    provider.riggable.erase(TilePosition(2, 1));
    provider.riggable.erase(TilePosition(1, 2));
    // The lines are tried in shuffled order, so a single call could find the open line by luck;
    // the repeats make a wrongly accepted line show up.
    for (int call = 0; call < 20; ++call) {
        EXPECT_EQ(algorithm.getRiggableTilePositions(provider, 3), positions({{0, 0}, {1, 0}, {2, 0}}));
    }
    // Blocking a place behind the count does not matter.
    provider.riggable.erase(TilePosition(4, 0));
    EXPECT_EQ(algorithm.getRiggableTilePositions(provider, 3), positions({{0, 0}, {1, 0}, {2, 0}}));
    // This place is among the first three of the last open line, so no line is left and the result
    // is empty.
    provider.riggable.erase(TilePosition(0, 0));
    EXPECT_TRUE(algorithm.getRiggableTilePositions(provider, 3).empty());
}

TEST_F(RiggingTest, LeftToRightChoosesTheLineAtRandomAndReproducibly) {
    FakeRiggableProvider provider;
    provider.allOf(3, 4);
    // Line i lies wholly on row i, so the row of the first returned place tells which line was
    // chosen.
    provider.winlines = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    const auto chosenRows = [&] {
        LeftToRightAlgorithm algorithm;
        std::vector<int> rows;
        for (int call = 0; call < 40; ++call) {
            rows.push_back(algorithm.getRiggableTilePositions(provider, 2).front().row);
        }
        return rows;
    };
    seedShuffles(5);
    const std::vector<int> first = chosenRows();
    // One algorithm object served all 40 calls, so the seed is requested per call and not per
    // object.
    EXPECT_EQ(seedRequests, 40);  // one fresh generator per rigging
    // Installs a new sequence from the same start value, so the 40 choices must repeat exactly.
    seedShuffles(5);
    EXPECT_EQ(chosenRows(), first);
    // Every line gets chosen.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{0, 1, 2, 3}));

    // The shuffle has a generator of its own: the spin engine's sources are not drawn.
    RecordedDraws recorded;
    // The returned rows are dropped; what counts is that the recorder, already alive, sees no
    // draw.
    chosenRows();
    EXPECT_TRUE(recorded.draws.empty());
}

TEST_F(RiggingTest, OneWinLineIsNotShuffled) {
    FakeRiggableProvider provider;
    provider.allOf(3, 3);
    provider.winlines = {{2, 1, 0}};
    seedShuffles(11);
    LeftToRightAlgorithm algorithm;
    EXPECT_EQ(algorithm.getRiggableTilePositions(provider, 3), positions({{0, 2}, {1, 1}, {2, 0}}));
    // A single line leaves nothing to shuffle, so no seed is requested; with the two lines below,
    // one call requests one.
    EXPECT_EQ(seedRequests, 0);
    provider.winlines = {{2, 1, 0}, {0, 0, 0}};
    algorithm.getRiggableTilePositions(provider, 3);
    EXPECT_EQ(seedRequests, 1);
}

TEST_F(RiggingTest, AnEmptyWinLineIsRefused) {
    FakeRiggableProvider provider;
    provider.allOf(3, 3);
    // One line without any reels, which differs from having no lines. A count of 0 gives an empty
    // result on a proper line, but here the line itself is refused.
    provider.winlines = {{}};
    LeftToRightAlgorithm algorithm;
    expectViolation([&] { algorithm.getRiggableTilePositions(provider, 0); }, "winline  size should be > 0");
}

TEST_F(RiggingTest, ScatterDrawsDistinctPlacesOrNone) {
    FakeRiggableProvider provider;
    provider.riggable = {TilePosition(0, 0), TilePosition(1, 2), TilePosition(3, 1), TilePosition(4, 0)};
    ScatterAlgorithm algorithm;
    RecordedDraws recorder;

    // Asking for as many places as there are must give each of them once, in whatever order they
    // are drawn.
    const std::vector<TilePosition> all = algorithm.getRiggableTilePositions(provider, 4);
    EXPECT_EQ(std::set<TilePosition>(all.begin(), all.end()), provider.riggable);
    ASSERT_EQ(recorder.draws.size(), 4u);
    for (size_t i = 0; i < recorder.draws.size(); ++i) {
        EXPECT_EQ(recorder.draws[i].kind, RandomDraw::Kind::Number);
        EXPECT_EQ(recorder.draws[i].min, 0.0);
        // The upper bounds run 4, 3, 2, 1, as each draw chooses among the places not yet taken;
        // that is what keeps them distinct.
        EXPECT_EQ(recorder.draws[i].max, static_cast<double>(4 - i));  // one fewer left each time
    }

    recorder.draws.clear();
    // Five places out of four cannot be met. This is settled before the first draw, so such a
    // request does not move the random sequence on.
    EXPECT_TRUE(algorithm.getRiggableTilePositions(provider, 5).empty());
    EXPECT_TRUE(recorder.draws.empty());

    const std::vector<TilePosition> two = algorithm.getRiggableTilePositions(provider, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    EXPECT_TRUE(provider.riggable.count(two[0]) && provider.riggable.count(two[1]));
}

TEST_F(RiggingTest, TheOtherAlgorithmsDoNotRig) {
    FakeRiggableProvider provider;
    provider.allOf(5, 3);
    // The same places and line give LeftToRightAlgorithm a result for a count of 3, so the empty
    // answers below come from the algorithms and not from blocked places.
    provider.winlines = {{1, 1, 1, 1, 1}};
    RightToLeftAlgorithm rightToLeft;
    NonConsecutiveAlgorithm nonConsecutive;
    AllDirectionsAlgorithm allDirections;
    PreciseAlgorithm precise;
    // The element type is spelled out because the four pointers have different types, from which a
    // plain braced list could not deduce one.
    for (IRiggingAlgorithm* algorithm : std::initializer_list<IRiggingAlgorithm*>{&rightToLeft, &nonConsecutive,
                                                                                  &allDirections, &precise}) {
        EXPECT_TRUE(algorithm->getRiggableTilePositions(provider, 3).empty());
    }
}

}  // namespace
