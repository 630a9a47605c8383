/*
 * Checks how the tiles directly above and below the single win line pull a three-row reel one step
 * up or down. Detection weighs the two sides of a reel and draws a random direction only when they
 * pull equally hard. Applying does this for the whole grid, keeps one direction per reel and moves
 * the reels of the simulation grid. The tests pin a grid and compare the directions, with recorded
 * draws showing whether chance was used.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/SpinnerStateFixture.h"
#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "spin/features/Nudger.h"
#include "spin/grid/ReelNudgeDirection.h"

namespace {

using Direction = ClassicNudgExtraFlag::Direction;

// The tile gets a flag object of its own, so setting the direction here can't change another
// tile's flag.
SlotTile nudgeTile(const std::string& name, int id, Direction direction) {
    SlotTile tile = pinned::plainTile(name, id);
    tile.extraFlags.classicNudgExtraFlag = std::make_shared<ClassicNudgExtraFlag>();
    tile.extraFlags.classicNudgExtraFlag->direction = direction;
    return tile;
}

// U pulls up, D pulls down, O either way, A is a plain symbol. Reels of three rows with the one
// win line through the middle.
std::vector<SlotTile> nudgeTiles() {
    // E is empty and still carries a flag, a mix that detection rejects with an assertion.
    // WinLineRules relies on it.
    SlotTile emptyWithFlag = nudgeTile("E", 6, Direction::Up);
    emptyWithFlag.isEmptyTile = true;
    return {
        nudgeTile("U", 1, Direction::Up), nudgeTile("D", 2, Direction::Down), nudgeTile("O", 3, Direction::BothWays),
        pinned::plainTile("A", 4),        pinned::plainTile("B", 5),          emptyWithFlag};
}

const char* nameOf(ReelNudgeDirection direction) {
    switch (direction) {
        case ReelNudgeDirection::Up:
            return "up";
        case ReelNudgeDirection::Down:
            return "down";
        case ReelNudgeDirection::None:
            break;
    }
    // None leaves the switch by its break and ends here.
    return "none";
}

class NudgerTest : public spin_support::SpinnerStateTest {
protected:
    // The nudger gets the address of the list held by the game mode manager, so this comes after
    // open(). An empty list is allowed and means that no reel is nudged.
    void openReels(int reels, Winlines winlines) {
        open({nudgeTiles(), std::vector<int>(static_cast<size_t>(reels), 3), std::move(winlines)});
        nudger.setWinlines(&gameModeManager.getCurrentWinlines());
    }

    // The base fixture is constructed first, so container() and tileGenerator can be used in this
    // initializer.
    Nudger nudger{container(), tileGenerator};
};

TEST_F(NudgerTest, TheTilesNextToTheLineDecideAndOnlyAnEvenPullDraws) {
    openReels(1, {{1}});
    struct Case {
        const char* above;
        const char* below;
        const char* result;  // "random" for a drawn direction
    };
    // A tile above the line can only pull down and one below only up. O above and U below gives
    // up, since a one-way flag beats O. D above and U below are both one-way and clash, so a draw
    // decides. U above and O below still gives up, because U can't pull from above and a side
    // without a pull has no weight.
    const Case cases[] = {
        {"O", "O", "random"}, {"D", "U", "random"}, {"O", "U", "up"},   {"A", "U", "up"},   {"D", "O", "down"},
        {"D", "A", "down"},   {"A", "O", "up"},     {"O", "A", "down"}, {"A", "A", "none"}, {"A", "D", "none"},
        {"U", "A", "none"},   {"U", "D", "none"},   {"U", "O", "up"},   {"O", "D", "down"},
    };
    for (const Case& c : cases) {
        pin({c.above, "B", c.below});
        // Recording starts after pin(), so only draws made by the detection count.
        RecordedDraws draws;
        const ReelNudgeDirection direction = nudger.detectNudgingDirectionForReel(container().getSlotGrid(), 0);
        const std::string what = std::string(c.above) + " above, " + c.below + " below";
        if (std::string(c.result) == "random") {
            // Exactly one draw between 0 and 1 is expected, where 1 means up and 0 means down.
            ASSERT_EQ(draws.calls(), std::vector<std::string>{"I 0 1"}) << what;
            EXPECT_STREQ(nameOf(direction), draws.draws[0].result == 1 ? "up" : "down") << what;
        } else {
            EXPECT_TRUE(draws.draws.empty()) << what;
            EXPECT_STREQ(nameOf(direction), c.result) << what;
        }
    }
}

TEST_F(NudgerTest, AnEvenPullGoesBothWaysOverManySpins) {
    openReels(1, {{1}});
    pin({"O", "B", "O"});
    bool up = false;
    bool down = false;
    // With an even draw, the chance that 40 spins miss one of the directions is 2 in 2^40, so a
    // failure here points to a biased choice.
    for (int spin = 0; spin < 40; ++spin) {
        const ReelNudgeDirection direction = nudger.detectNudgingDirectionForReel(container().getSlotGrid(), 0);
        up = up || direction == ReelNudgeDirection::Up;
        down = down || direction == ReelNudgeDirection::Down;
    }
    EXPECT_TRUE(up);
    EXPECT_TRUE(down);
}

TEST_F(NudgerTest, ApplyingMovesTheNudgedReelsOfTheSimulationGrid) {
    emptySpace = true;
    openReels(4, {{1, 1, 1, 1}});
    // Reel 0 has U below and goes up, reel 1 has U above, which can't pull, reel 2 has D above and
    // goes down, and reel 3 has no nudge tile.
    pin({"A U D B", "B B B B", "U A A A"});
    nudger.applyNudging();
    EXPECT_EQ(nudger.getNudgingDirections(),
              (std::vector<ReelNudgeDirection>{ReelNudgeDirection::Up, ReelNudgeDirection::None,
                                               ReelNudgeDirection::Down, ReelNudgeDirection::None}));
    EXPECT_EQ(nudger.getNudgingDirectionForReel(2), ReelNudgeDirection::Down);

    // Nudging moved the simulation grid, so its tiles are copied into the slot grid before the
    // names are read there.
    container().getSimulationGrid().extractSlotGrid(container().getSlotGrid());
    const auto at = [&](int reel, int row) {
        return container().getSlotGrid().getSlotTile(TilePosition(reel, row))->name;
    };
    // Reel 0 moved up: the nudge tile from below now lies on the line; reel 2 moved down.
    EXPECT_EQ(at(0, 0), "B");
    EXPECT_EQ(at(0, 1), "U");
    EXPECT_EQ(at(2, 1), "D");
    EXPECT_EQ(at(2, 2), "B");
    EXPECT_EQ(at(1, 0), "U");
    EXPECT_EQ(at(3, 1), "B");

    nudger.reset();
    EXPECT_EQ(nudger.getNudgingDirections(), std::vector<ReelNudgeDirection>(4, ReelNudgeDirection::None));
}

TEST_F(NudgerTest, WinLineRules) {
    openReels(2, {});
    // With a line through the middle, O on both sides would need a draw on both reels. Without a
    // line there is no direction and no draw.
    pin({"O O", "B B", "O O"});
    RecordedDraws draws;
    nudger.applyNudging();
    EXPECT_EQ(nudger.getNudgingDirections(), std::vector<ReelNudgeDirection>(2, ReelNudgeDirection::None));
    EXPECT_TRUE(draws.draws.empty());

    expectViolation([&] { nudger.setWinlines(nullptr); }, "winlines should not be Null.");
    const Winlines two{{1, 1}, {0, 0}};
    // The setter accepts two lines, and the limit is checked only when a direction is detected.
    // The nudger is given an address, so the list must outlive the calls that use it.
    nudger.setWinlines(&two);
    expectViolation([&] { nudger.detectNudgingDirectionForReel(container().getSlotGrid(), 0); },
                    "At most one winLine is supported when nudging");

    // An empty place next to the line is never a nudge tile.
    const Winlines one{{1, 1}};
    nudger.setWinlines(&one);
    pin({"A A", "B B", "E A"});
    expectViolation([&] { nudger.detectNudgingDirectionForReel(container().getSlotGrid(), 0); },
                    "An empty tile can not carry a nudge flag");
}

TEST(NudgingTileEffectOnReel, ASidePullsOnlyTheWayItsFlagAllows) {
    struct Case {
        Direction direction;
        bool above;
        ReelNudgeDirection result;
        bool assertive;
    };
    // Being assertive depends on the flag alone: a one-way flag is assertive even on the side
    // where it can't pull and the direction is None.
    const Case cases[] = {
        {Direction::BothWays, false, ReelNudgeDirection::Up, false},
        {Direction::BothWays, true, ReelNudgeDirection::Down, false},
        {Direction::Up, false, ReelNudgeDirection::Up, true},
        {Direction::Up, true, ReelNudgeDirection::None, true},
        {Direction::Down, true, ReelNudgeDirection::Down, true},
        {Direction::Down, false, ReelNudgeDirection::None, true},
    };
    for (const Case& c : cases) {
        ClassicNudgExtraFlag flag;
        flag.direction = c.direction;
        const Nudger::NudgingTileEffectOnReel effect(flag, c.above);
        EXPECT_EQ(effect.getDirection(), c.result) << static_cast<int>(c.direction) << " " << c.above;
        EXPECT_EQ(effect.isAssertive(), c.assertive) << static_cast<int>(c.direction) << " " << c.above;
    }

    // This test has no fixture, so it installs the throwing handler itself for expectViolation and
    // resets it at the end, which keeps it from leaking into later tests.
    engine::installThrowingAssertionHandler();
    ClassicNudgExtraFlag broken;
    // The value 7 is none of the directions in the table, and building the effect must fail
    // instead of falling back to None.
    broken.direction = static_cast<Direction>(7);
    expectViolation([&] { Nudger::NudgingTileEffectOnReel(broken, false); }, "Nudge tile direction is invalid");
    engine::setAssertionHandler({});
}

}  // namespace
