/*
 * Checks how a single sticky tile moves, bounces off the grid's edges and uses up its duration.
 * The movement arithmetic is tested by itself through getStickyTileMovementData, and then through
 * update, which receives the reel count and the row count and advances the tile by one spin. The
 * first update after construction spends duration but leaves the tile in place, so a tile is seen
 * once where it landed before it walks. Random movement is compared with the recorded draws, using
 * the tested arithmetic as the reference.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "level/data/SlotTile.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "spin/sticky/StickySlotTile.h"

namespace {

// StickySlotTile is given the address of the tile, so the tests keep the returned tile in a local
// that outlives the sticky built on it.
SlotTile stickyTile(StickyExtraFlag flag) {
    SlotTile tile = makeTile(1, "S", {1, 1, 1, 1, 1});
    tile.extraFlags.stickyExtraFlag = std::make_shared<StickyExtraFlag>(std::move(flag));
    return tile;
}

// The step is signed: a positive reel moves right and a positive row moves down, and both may be
// set for a diagonal walk.
StickyExtraFlag fixedStep(int reel, int row, int duration = INT_MAX) {
    StickyExtraFlag flag;
    flag.duration = duration;
    flag.directionData.isConfigured = true;
    flag.directionData.reel = reel;
    flag.directionData.row = row;
    return flag;
}

// INT_MAX is refused as a step by the movement arithmetic, so a random move that took its step
// from reel or row would fail instead of passing unnoticed.
StickyExtraFlag randomStep() {
    StickyExtraFlag flag;
    flag.directionData.isConfigured = true;
    flag.directionData.isRandom = true;
    flag.directionData.reel = INT_MAX;
    flag.directionData.row = INT_MAX;
    return flag;
}

class StickySlotTileTest : public SeededSpinTest {};

TEST_F(StickySlotTileTest, AStepPastAnEdgeBouncesBackFromIt) {
    const SlotTile tile = stickyTile(StickyExtraFlag());
    const StickySlotTile sticky(&tile, TilePosition(0, 0), 1);
    struct Case {
        int start, size, range, step;
        int target;
        bool bounced;
    };
    // The last valid start is range minus size, and a target beyond it is mirrored there. With
    // start 3, size 2, range 5 and step +1 the limit is 3, so the raw target 4 becomes 2. Below
    // zero the sign flips: start 1 with step -2 gives -1, which becomes 1. Landing exactly on an
    // edge, as start 2 with step -2 does, is no bounce.
    const Case cases[] = {
        {4, 1, 5, +1, 3, true},  {3, 2, 5, +1, 2, true}, {0, 1, 5, -1, 1, true}, {2, 1, 5, +1, 3, false},
        {2, 1, 5, -2, 0, false}, {1, 1, 5, -2, 1, true}, {3, 1, 5, +2, 3, true}, {2, 3, 5, +0, 2, false},
        {1, 2, 3, +1, 0, true},  {0, 1, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        const StickySlotTile::StickyTileMovementData data =
            sticky.getStickyTileMovementData(c.start, c.size, c.range, c.step);
        EXPECT_EQ(data.target, c.target) << c.start << " " << c.size << " " << c.range << " " << c.step;
        EXPECT_EQ(data.bounced, c.bounced) << c.start << " " << c.size << " " << c.range << " " << c.step;
    }

    expectViolation([&] { sticky.getStickyTileMovementData(0, 1, 0, 1); },
                    "The range, between which the position should bounce, should be at least one step.");
    expectViolation([&] { sticky.getStickyTileMovementData(5, 1, 5, 1); },
                    "Starting position should be in [0, range) interval.");
    expectViolation([&] { sticky.getStickyTileMovementData(-1, 1, 5, 1); },
                    "Starting position should be in [0, range) interval.");
    // A tile of size 2 has four places in a range of 5, starts 0 to 3, so a step of 4 is already
    // too long.
    expectViolation([&] { sticky.getStickyTileMovementData(0, 2, 5, 4); },
                    "The distance should be smaller than the range in which it can travel.");
    expectViolation([&] { sticky.getStickyTileMovementData(0, 1, 5, INT_MAX); },
                    "The distance should be smaller than the range in which it can travel.");
    // A long negative step is reported by the target check instead: -6 mirrors to 6, which is
    // still outside the range.
    expectViolation([&] { sticky.getStickyTileMovementData(0, 1, 5, -6); },
                    "Target position should be in [0, range) interval.");
}

TEST_F(StickySlotTileTest, AFixedStepWalksBetweenTheEdgesFromTheSecondUpdateOn) {
    const SlotTile tile = stickyTile(fixedStep(+1, 0));
    StickySlotTile sticky(&tile, TilePosition(4, 1), 1);
    std::vector<int> reels;
    for (int update = 0; update < 10; ++update) {
        sticky.update(5, 3);
        reels.push_back(sticky.getPosition().reel);
        EXPECT_EQ(sticky.getPosition().row, 1);
    }
    // The bounce at reel 4 turns the step from +1 to -1, and the one at reel 0 turns it back. A
    // fixed walk therefore remembers its direction between updates.
    EXPECT_EQ(reels, (std::vector<int>{4, 3, 2, 1, 0, 1, 2, 3, 4, 3}));
    EXPECT_EQ(sticky.getCoveredTilePositions(), (std::set<TilePosition>{TilePosition(3, 1)}));

    // Rows walk with the tile's height against the reel's row count.
    const SlotTile tall = stickyTile(fixedStep(0, +1));
    StickySlotTile stacked(&tall, TilePosition(2, 0), 2);
    std::vector<int> rows;
    for (int update = 0; update < 5; ++update) {
        stacked.update(5, 4);
        rows.push_back(stacked.getPosition().row);
    }
    // With height 2 in 4 rows the top row can reach 2 at most, so the walk turns there and not at
    // row 3.
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_EQ(stacked.getCoveredTilePositions(), (std::set<TilePosition>{TilePosition(2, 0), TilePosition(2, 1)}));
}

TEST_F(StickySlotTileTest, DurationCountsTheSpinsLeft) {
    const SlotTile once = stickyTile(fixedStep(+1, +1, 1));
    StickySlotTile sticky(&once, TilePosition(1, 1), 1);
    EXPECT_EQ(sticky.getCurrentDuration(), 1);
    sticky.update(5, 3);
    EXPECT_EQ(sticky.getCurrentDuration(), 0);
    // The tile has a diagonal step, yet its single spin is the first update, which does not move
    // it.
    EXPECT_EQ(sticky.getPosition(), TilePosition(1, 1));
    expectViolation([&] { sticky.update(5, 3); }, "Duration cannot be negative.");

    // Without a direction a tile never moves.
    const SlotTile still = stickyTile(StickyExtraFlag());
    StickySlotTile resting(&still, TilePosition(2, 2), 1);
    for (int update = 0; update < 5; ++update) {
        resting.update(5, 3);
    }
    EXPECT_EQ(resting.getPosition(), TilePosition(2, 2));
    EXPECT_EQ(resting.getCurrentDuration(), INT_MAX - 5);
}

TEST_F(StickySlotTileTest, ARandomMoveDrawsTheAxisThenTheSignAndStartsAfreshEveryTime) {
    const SlotTile tile = stickyTile(randomStep());
    StickySlotTile sticky(&tile, TilePosition(0, 0), 1);
    // Recording starts after construction, so the empty list below shows that the first update
    // draws nothing.
    RecordedDraws draws;
    sticky.update(5, 3);
    EXPECT_TRUE(draws.draws.empty());

    bool sawBounce = false;
    for (int update = 0; update < 40; ++update) {
        const TilePosition before = sticky.getPosition();
        draws.clear();
        sticky.update(5, 3);
        ASSERT_EQ(draws.calls(), (std::vector<std::string>{"I 0 1", "I 0 1"}));
        // The first draw picks the axis, 1 for reels and 0 for rows; the second picks the sign, 1
        // for -1 and 0 for +1.
        const bool alongReels = draws.draws[0].result == 1;
        const int step = draws.draws[1].result == 1 ? -1 : 1;
        const int start = alongReels ? before.reel : before.row;
        const int range = alongReels ? 5 : 3;
        const auto expected = sticky.getStickyTileMovementData(start, 1, range, step);
        EXPECT_EQ(alongReels ? sticky.getPosition().reel : sticky.getPosition().row, expected.target);
        EXPECT_EQ(alongReels ? sticky.getPosition().row : sticky.getPosition().reel,
                  alongReels ? before.row : before.reel);
        // The step is the one drawn, never one negated by an earlier bounce.
        EXPECT_EQ(alongReels ? sticky.getReelStep() : sticky.getRowStep(), step);
        EXPECT_EQ(alongReels ? sticky.getRowStep() : sticky.getReelStep(), 0);
        sawBounce = sawBounce || expected.bounced;
    }
    // Guards the loop itself: without at least one bounce, the check that the step is not negated
    // would prove nothing.
    EXPECT_TRUE(sawBounce);
}

TEST_F(StickySlotTileTest, ATileNeedsAStickyFlag) {
    expectViolation([] { StickySlotTile(nullptr, TilePosition(0, 0), 1); }, "tile should not be null.");
    const SlotTile plain = makeTile(2, "A", {1});
    expectViolation([&] { StickySlotTile(&plain, TilePosition(0, 0), 1); }, "stickyExtraFlag can not be null");
    const SlotTile flat = stickyTile(StickyExtraFlag());
    // A height of zero is accepted and covers no positions.
    EXPECT_TRUE(StickySlotTile(&flat, TilePosition(0, 0), 0).getCoveredTilePositions().empty());
}

}  // namespace
