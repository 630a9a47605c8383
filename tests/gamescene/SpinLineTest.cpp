/*
 * Follows a scrolling reel line from its creation to rest: movement per frame, refilling at the
 * top and removal at the bottom, the stop sequence, replaced items, backgrounds, the factory,
 * nudges and levels with empty space. A spin runs startSpin, some frames, then stopSpin, which
 * puts the outcome on top of the column. The status goes from StopRequested to Stopping and
 * Stopped, and a glide then carries the items to their destination points before the stop event
 * comes. The grid must hold the outcome before stopSpin takes it. Items are stored bottom first,
 * so outcome row 0 is the last item. In level1 a cell is 150 high, the visible rows sit at 75, 225
 * and 375, and the hidden one at 525.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SpinLineTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/ContractAssertions.h"
#include "level/spinsettings/ReelStopEffects.h"
#include "level/spinsettings/SpinSettingsPerType.h"
#include "spin/grid/ReelNudgeDirection.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/random/TileGenerator.h"

namespace {

using engine::testing::expectViolation;
using spinlinetest::SpinLineTest;

// The centre of the item's top cell, in the line's space.
float topCellOf(const SpinItem* item) {
    // An item's position is the centre of its bottom cell. An item three cells high at 75 gives 75
    // + 150 × 2 = 375.
    return item->getPositionY() + item->getCellSize().height * static_cast<float>(item->getSimulationTile().getHeight() - 1);
}

// Opens level1 for each test. Tests that need level3 use the base fixture and open it themselves.
class RegularSpinLineTest : public SpinLineTest {
protected:
    RegularSpinLineTest() { open("level1"); }
};

TEST_F(RegularSpinLineTest, ANewReelHoldsItsRowsAndTheHiddenOneAbove) {
    SpinLine* line = lines[0];
    EXPECT_FLOAT_EQ(line->getBottomCellCentre(), kBottomCentre);
    EXPECT_FLOAT_EQ(line->getTopLimit(), kTopLimit);
    EXPECT_EQ(positionsY(line), (std::vector<float>{75, 225, 375, 525}));
    EXPECT_EQ(line->getReelHeightInRows(), 4);
    EXPECT_EQ(line->getSpinLineStatus(), SpinLineStatus::Stopped);
}

// Speed 3000: a frame of 1/60 s moves 50; 0.1 s moves 300, and so does a longer frame, which
// is reported instead of freezing the reel.
TEST_F(RegularSpinLineTest, EveryItemMovesBySpeedTimesTheFrameUpToTheLongestFrame) {
    struct Case {
        float dt;
        float moved;
        size_t reports;
    };
    for (const Case& c : {Case{1.0f / 60, 50, 0}, Case{0.1f, 300, 0}, Case{0.25f, 300, 1}}) {
        SCOPED_TRACE(c.dt);
        // Clears the log so that each case counts only its own reports.
        javaPart->clear();
        SpinLine* line = lines[1];
        line->startSpin();
        const engine::RefPtr<SpinItem> top(line->getSpinItems().back());
        const float before = top->getPositionY();
        // Called directly rather than through the clock, so that the frame length can be chosen.
        // The 0.25 s frame would move 750 without the limit.
        line->onUpdate(c.dt);
        EXPECT_FLOAT_EQ(before - top->getPositionY(), c.moved);
        // Builds a list of as many copies of the message as reports are expected, which is an
        // empty list for the two shorter frames.
        EXPECT_EQ(javaPart->crashLogLines(), std::vector<std::string>(c.reports, "[GE-7742] INF-245 fix executed"));
    }
    // Frames of the clock itself: one frame, one step of 50.
    SpinLine* line = lines[2];
    line->startSpin();
    const std::vector<float> before = positionsY(line);
    harness.step();
    // Pairing by index works because no item leaves in this frame: the bottom one goes from 75 to
    // 25, and removal starts only a whole cell below 75.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(line->getSpinItems()[i]->getPositionY(), before[i] - 50);
}

TEST_F(RegularSpinLineTest, AReelMovingByLongFramesStillStops) {
    listenForStops();
    SpinLine* line = lines[2];
    line->startSpin();
    // Each of these frames is cut to 0.1 s and moves the reel 300, two whole cells. The stop
    // therefore has to work even when a single move is larger than the distance over which the
    // reel would normally slow its status down.
    for (int frame = 0; frame < 3; ++frame) line->onUpdate(0.25f);
    // Passing the line's own height above the reel asks for no extra rows, so only the outcome is
    // added.
    line->stopSpin(line->getInvisibleReelHeight());
    for (int frame = 0; frame < 40 && line->getSpinLineStatus() != SpinLineStatus::Stopped; ++frame) line->onUpdate(0.25f);
    ASSERT_EQ(line->getSpinLineStatus(), SpinLineStatus::Stopped);
    // Stopped is set before the items have settled. The stop event follows after the glide, which
    // takes half a second.
    harness.stepSeconds(0.5);
    EXPECT_EQ(stops, std::vector<int>{2});
}

TEST_F(RegularSpinLineTest, TheBottomItemLeavesOnceItsTopCellIsACellBelowTheBottomRowAndTheTopRefills) {
    SpinLine* line = lines[0];
    line->startSpin();
    const engine::RefPtr<SpinItem> bottom(line->getSpinItems().front());
    // 149.7 down: the bottom item's top cell is still less than a cell below the bottom row.
    line->onUpdate(0.0499f);
    EXPECT_EQ(line->getSpinItems().front(), bottom.get());
    // The last 0.3 completes the 150, so the item goes from 75 to -75, exactly one cell below the
    // bottom row, and is removed.
    line->onUpdate(0.0001f);
    EXPECT_NE(line->getSpinItems().front(), bottom.get());
    EXPECT_EQ(bottom->getParent(), nullptr);

    // The column stays contiguous and its top item's top cell stays above the top limit.
    for (int frame = 0; frame < 40; ++frame) {
        // Forty frames move the reel 2000, more than 13 cells, so removal and refill both happen
        // many times.
        harness.step();
        const auto& items = line->getSpinItems();
        EXPECT_GT(topCellOf(items.back()), kTopLimit);
        // Each item starts one cell above the top cell of the item below it, which holds for items
        // of more than one cell too. A gap or overlap here would shift every row above it.
        for (size_t i = 1; i < items.size(); ++i) EXPECT_FLOAT_EQ(items[i]->getPositionY(), topCellOf(items[i - 1]) + kCell);
        EXPECT_GT(topCellOf(items.front()) + kCell, kBottomCentre);
    }
}

TEST_F(RegularSpinLineTest, TheLastItemIsNeverRemoved) {
    SpinLine* line = lines[0];
    while (line->getSpinItems().size() > 1) line->removeBottomTile();
    // Far beyond the removal threshold, so only the rule about the last item can keep it. The next
    // tile is placed on top of an existing item, and the reel must not run empty while it moves.
    line->getSpinItems().front()->setPositionY(-10000);
    EXPECT_FALSE(line->removeBottomTilesExceptLast());
    EXPECT_EQ(line->getSpinItems().size(), 1u);
    EXPECT_EQ(line->getReelHeightInRows(), 1);
    // The unconditional removal does take the last item, after which asking for the top item
    // breaks the contract.
    line->removeBottomTile();
    expectViolation([&] { line->getTopSpinItemTopCellPositionY(); }, "m_spinItems should not be 0");
}

// A reference count outside 1 … 49999 means the item was freed or leaks: the end checks refuse it.
TEST_F(RegularSpinLineTest, AnEndItemWithAnImplausibleReferenceCountIsRefused) {
    SpinItem* top = lines[0]->getSpinItems().back();
    const unsigned extra = SpinLine::m_maxValidReferenceCount - top->getReferenceCount();
    // Stops one short of the limit. From a count of 1, extra is 49999 and the 49998 calls give
    // 49999, which is still accepted; the single retain further down reaches 50000 and is refused.
    for (unsigned i = 0; i + 1 < extra; ++i) top->retain();
    EXPECT_FLOAT_EQ(lines[0]->getTopSpinItemTopCellPositionY(), kTopLimit);
    top->retain();
    expectViolation([&] { lines[0]->getTopSpinItemTopCellPositionY(); },
                    "spinItem->getReferenceCount() > 0 && spinItem->getReferenceCount() < m_maxValidReferenceCount");
    // Gives back all the retains, the extra - 1 of the loop and the single one, so the item can
    // still be freed when the line lets go of it.
    for (unsigned i = 0; i < extra; ++i) top->release();
}

// Equalised reels all have the same rows to run; the outcome goes on top, its row 0 topmost.
TEST_F(RegularSpinLineTest, AStopRequestEqualisesTheRowsAboveAndAppendsTheOutcomeTopRowLast) {
    SpinLine* line = lines[3];
    line->startSpin();
    harness.step(7);
    const int invisible = line->getInvisibleReelHeight();
    const size_t before = line->getSpinItems().size();
    const int tiles = simulationGrid().getSimulationTilesCount(3);
    // The argument is the height above the visible rows that all reels should reach. Two more than
    // this line has means two filler tiles of one cell, placed before the outcome.
    line->stopSpin(invisible + 2);
    EXPECT_EQ(line->getSpinLineStatus(), SpinLineStatus::StopRequested);
    const auto& items = line->getSpinItems();
    ASSERT_EQ(items.size(), before + 2 + static_cast<size_t>(tiles));
    for (int row = 0; row < tiles; ++row) {
        // Counts down from the last item, so row 0 is compared with the topmost item and the
        // bottom outcome row with the one just above the fillers.
        EXPECT_EQ(items[items.size() - 1 - static_cast<size_t>(row)]->getTile(),
                  simulationGrid().getSimulationTile(TilePosition(3, row)).getTile());
    }
}

TEST_F(RegularSpinLineTest, AStopIsOnlyTakenWhileSpinning) {
    SpinLine* line = lines[0];
    // Sends a stop request and checks that neither the status nor the number of items changes. A
    // request that got through would append the outcome a second time.
    auto unchangedBy = [&](const char* status) {
        SCOPED_TRACE(status);
        const SpinLineStatus before = line->getSpinLineStatus();
        const size_t items = line->getSpinItems().size();
        line->stopSpin(3);
        EXPECT_EQ(line->getSpinLineStatus(), before);
        EXPECT_EQ(line->getSpinItems().size(), items);
    };
    unchangedBy("stopped");
    line->startSpin();
    harness.step();
    line->stopSpin(line->getInvisibleReelHeight());
    unchangedBy("stop requested");
    while (line->getSpinLineStatus() == SpinLineStatus::StopRequested) harness.step();
    // The stopping window is wider than one frame's move, so the reel rests in it for a frame.
    ASSERT_EQ(line->getSpinLineStatus(), SpinLineStatus::Stopping);
    // The window reaches from 75 down to 16 above the place tested for, which is 59 against a move
    // of 50, so no frame can jump across it.
    unchangedBy("stopping");
}

// The outcome is announced half a row before it reaches its place and completes once within
// 960 points per second of frame time of it (16 at 60 frames a second).
TEST_F(RegularSpinLineTest, TheReelStopsInTwoStepsAsItsOutcomeArrives) {
    SpinLine* line = lines[0];
    // With a highest row index of 1, as in level1, the thresholds are 525 + 225 = 750 for Stopping
    // and 525 + 150 + 16 = 691 for Stopped.
    const float highest = static_cast<float>(simulationGrid().getHighestRowIndexInGrid());
    line->startSpin();
    harness.step(3);
    line->stopSpin(line->getInvisibleReelHeight());
    bool sawStopping = false;
    float top = line->getTopSpinItemTopCellPositionY();
    while (line->getSpinLineStatus() != SpinLineStatus::Stopped) {
        const SpinLineStatus before = line->getSpinLineStatus();
        harness.step();
        // Derived from the position before the frame, because in the frame of the complete stop
        // the glide has already moved the item by the time it can be read.
        const float tested = top - 50;  // where the top item stood when the frame tested it
        const SpinLineStatus after = line->getSpinLineStatus();
        if (after == SpinLineStatus::StopRequested) {
            EXPECT_GE(tested, kTopLimit + (highest + 0.5f) * kCell);
        }
        if (after == SpinLineStatus::Stopping) {
            EXPECT_LT(tested, kTopLimit + (highest + 0.5f) * kCell);
            EXPECT_GT(tested, kTopLimit + highest * kCell + 16);
            sawStopping = true;
        }
        if (after == SpinLineStatus::Stopped) {
            EXPECT_LE(tested, kTopLimit + highest * kCell + 16);
            EXPECT_TRUE(before == SpinLineStatus::Stopping || tested < kTopLimit + (highest + 0.5f) * kCell);
        }
        top = line->getTopSpinItemTopCellPositionY();
    }
    // Without this, a reel that went straight from StopRequested to Stopped would pass the checks
    // in the loop.
    EXPECT_TRUE(sawStopping);
}

// The key promise: the reels show the outcome computed before they moved.
TEST_F(RegularSpinLineTest, StoppedReelsShowTheComputedOutcomeOnEveryRow) {
    // The resting places checked below assume exactly one hidden row above the visible ones.
    ASSERT_EQ(simulationGrid().getHighestRowIndexInGrid(), 1);
    pin({"Cherry Lemon Bell Bar Seven", "Lemon Bell Scatter Seven Cherry", "Bell Bar Seven Cherry Lemon"});
    listenForStops();
    for (SpinLine* line : lines) line->startSpin();
    harness.step(12);
    // While the reel scrolls, its items have no fixed rows, so a lookup by row is refused.
    expectViolation([&] { lines[0]->getSpinItemByRow(0); }, "SpinLine should be stopped");
    stopAll();

    int completeFrame = -1;
    int eventFrame = -1;
    for (int frame = 0; frame < 300 && eventFrame < 0; ++frame) {
        harness.step();
        // Records the first frame in which the complete stop was called. The items must still be
        // on their way then, which separates the status change from the arrival.
        if (completeFrame < 0 && lines[2]->isCompleteStopCalled()) {
            completeFrame = frame;
            EXPECT_FALSE(lines[2]->isSpinItemsReachedDestinationPoints());
        }
        if (eventFrame < 0 && std::find(stops.begin(), stops.end(), 2) != stops.end()) eventFrame = frame;
    }
    // The complete stop's frame is the first of the 30 that ease the items over 0.5 s.
    ASSERT_GE(completeFrame, 0);
    // If the complete stop falls in frame 100, that frame already holds step 1 of 30, so step 30
    // and the event fall in frame 129.
    EXPECT_EQ(eventFrame - completeFrame, 29);
    EXPECT_TRUE(lines[2]->isSpinItemsReachedDestinationPoints());
    harness.step(60);
    // A multiset leaves the order of the reels open but still shows a reel that stops twice or not
    // at all.
    EXPECT_EQ(std::multiset<int>(stops.begin(), stops.end()), (std::multiset<int>{0, 1, 2, 3, 4}));

    for (int reel = 0; reel < 5; ++reel) {
        SpinLine* line = lines[static_cast<size_t>(reel)];
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(testing::Message() << "reel " << reel << " row " << row);
            const SpinItem* item = line->getSpinItemByRow(row);
            EXPECT_EQ(item->getTile(), simulationGrid().getSimulationTileBySlotGridPosition(TilePosition(reel, row)).getTile());
            // Row 0 gives 75 + 2 × 150 = 375 and row 2 gives 75, the same places a new reel has.
            EXPECT_FLOAT_EQ(item->getPositionY(), kBottomCentre + static_cast<float>(2 - row) * kCell);
        }
        // With one hidden row above, the topmost outcome tile's top cell rests on the top limit.
        EXPECT_FLOAT_EQ(line->getTopSpinItemTopCellPositionY(), kTopLimit);
        EXPECT_EQ(line->getSpinItems().back()->getTile(), simulationGrid().getSimulationTile(TilePosition(reel, 0)).getTile());
    }
    // Only reel 2 shows the trigger tile.
    EXPECT_EQ(played(), (std::vector<std::string>{"Reel_Stop", "Reel_Stop", "Scatter_Trigger_Sound", "Reel_Stop",
                                                  "Reel_Stop"}));
    // Row -2 lies two above the top visible row, past the single hidden one.
    expectViolation([&] { lines[0]->getSpinItemByRow(-2); }, "Index out of range");
}

// The glide onto the outcome takes the reel settings' stop effect: the default eases back out and
// is nearly at rest a third of the way through; a plain move has two thirds still to go.
TEST_F(RegularSpinLineTest, TheGlideOntoTheOutcomeTakesTheReelSettingsStopEffect) {
    struct Case {
        const char* name;
        ReelStopEffect effect;
        bool nearlyAtRestAfterAThird;
    };
    for (const Case& c : {Case{"default", ReelStopEffects::getDefaultStopEffect(), true},
                          Case{"plain", [](engine::IntervalAction* move) { return move; }, false}}) {
        SCOPED_TRACE(c.name);
        SpinSettingsRegularSpinMechanic regular;
        ReelSettingsRegularSpinMechanic reel;
        // The effect is a function that takes the plain move and returns the action to run.
        // Returning the move unchanged gives a glide at constant speed.
        reel.stopEffect = c.effect;
        regular.setReelSettings(reel);
        SpinSettingsPerType settings;
        settings.setRegularSpinSettingsRegularSpinMechanic(regular);
        // The line was built when the level was opened, so it has to pick up the new effect from
        // these settings at its next stop.
        spinSettings.setSpinSettingsPerType(settings);

        SpinLine* line = lines[0];
        line->startSpin();
        harness.step(4);
        line->stopSpin(line->getInvisibleReelHeight());
        while (!line->isCompleteStopCalled()) harness.step();
        // The glide took its first step (1/30 of its time) in the frame of the complete stop.
        SpinItem* top = line->getSpinItems().back();
        const float rest = line->getSpinItemToDestinationPoint().at(top).y;
        const float leftAfterOneStep = top->getPositionY() - rest;
        // Nine more steps make 10 of 30. At constant speed the remainder falls from 29/30 to 20/30
        // of the way, a ratio of about 0.69, while the default effect has to be below 0.1.
        harness.step(9);
        const float leftAfterAThird = top->getPositionY() - rest;
        EXPECT_EQ(leftAfterAThird / leftAfterOneStep < 0.1f, c.nearlyAtRestAfterAThird)
            << leftAfterAThird << " of " << leftAfterOneStep;
        // A ratio of zero would mean the item had already arrived; even the eased glide must still
        // be moving after a third of its time.
        EXPECT_GT(leftAfterAThird / leftAfterOneStep, 0.0f);
        harness.step(20);
        EXPECT_FLOAT_EQ(top->getPositionY(), rest);
    }
}

TEST_F(RegularSpinLineTest, AReplacedItemTakesThePlaceLayerAndParentOfTheOldOne) {
    spinAndStopAll();
    SpinLine* line = lines[1];
    // Keeps the old item alive after the replacement, since its position is compared and its
    // parent read afterwards.
    const engine::RefPtr<SpinItem> old(line->getSpinItemByRow(1));
    // A shorter picture: a new item would sit on a lower layer, a replacement keeps the old one.
    addFrame("5_item.png", 150, 140);
    const SlotTile* seven = pinned::find(modes.getCurrentTiles(), "Seven");
    line->replaceNonStackedSpinItemOnRow(SimulationTile(seven, 1), 1);
    const SpinItem* replacement = line->getSpinItemByRow(1);
    EXPECT_EQ(replacement->getTile(), seven);
    EXPECT_EQ(replacement->getPosition(), old->getPosition());
    // Computed from its own picture the layer would be 93, as for the tile added at the top below.
    // Keeping 100 leaves the drawing order of the row unchanged.
    EXPECT_EQ(replacement->getLocalZOrder(), 100);
    EXPECT_EQ(replacement->getParent(), line);
    EXPECT_EQ(old->getParent(), nullptr);

    line->addTileAtTheTop(SimulationTile(seven, 1));
    EXPECT_EQ(line->getSpinItems().back()->getLocalZOrder(), 93);  // 140 / 150 × 100, truncated
}

TEST_F(RegularSpinLineTest, ReelBackgroundsFollowTheGameModeViewData) {
    SpinLine* line = lines[0];
    engine::Node* rect = layout->getChildByName("reelRect0");
    const engine::RefPtr<engine::Sprite> original(line->getReelBackground());

    // A mode without view data must leave the background alone: both the child found by name and
    // the line's own pointer stay on the original sprite.
    gridScene->runAction(line->getReelBgAnimation("Unknown"));
    harness.step();
    EXPECT_EQ(rect->getChildByName("reel_bg"), original.get());
    EXPECT_EQ(line->getReelBackground(), original.get());

    gridScene->runAction(line->getReelBgAnimation("Plain"));
    harness.step();
    auto* plain = dynamic_cast<engine::Sprite*>(rect->getChildByName("reel_bg"));
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain, original.get());
    EXPECT_EQ(original->getParent(), nullptr);
    // The line's pointer has to follow the swap, otherwise it would still refer to the sprite that
    // has just been removed.
    EXPECT_EQ(line->getReelBackground(), plain);
    EXPECT_EQ(plain->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrame("ReelBG_FreeSpins.png"));
    EXPECT_EQ(plain->getPosition(), original->getPosition());
    EXPECT_FLOAT_EQ(plain->getScale(), 1.0f);

    gridScene->runAction(line->getReelBgAnimation("FreeSpins"));
    harness.step();
    engine::Sprite* scaled = line->getReelBackground();
    EXPECT_NE(scaled, plain);
    // The new sprite takes over the name, so lookups by name, here and at the next swap, still
    // find the current background.
    EXPECT_EQ(scaled->getName(), "reel_bg");
    EXPECT_FLOAT_EQ(scaled->getScale(), 0.0f);
    // The swap took one frame and left the scale at 0. Growth then needs 30 frames: after 29 it is
    // still below 1, and the next one completes it.
    harness.step(29);
    EXPECT_LT(scaled->getScale(), 1.0f);
    harness.step();
    EXPECT_FLOAT_EQ(scaled->getScale(), 1.0f);
}

TEST_F(RegularSpinLineTest, TheFactoryPutsOneLinePerReelAtItsAnchorUnderOneClipper) {
    ASSERT_EQ(lines.size(), 5u);
    engine::Node* clipperNode = layout->getChildByName("clipper");
    auto* clipper = dynamic_cast<engine::ClippingNode*>(clipperNode);
    ASSERT_NE(clipper, nullptr);
    for (size_t reel = 0; reel < lines.size(); ++reel) {
        EXPECT_EQ(lines[reel]->getParent(), clipper);
        EXPECT_EQ(lines[reel]->getReelIndex(), static_cast<int>(reel));
        // Reel rectangles are 150 wide and start every 160, so reel 2 begins at 320 and its line
        // stands at 395, the middle of the rectangle.
        EXPECT_EQ(lines[reel]->getPosition(), engine::Vec2(static_cast<float>(reel) * 160 + 75, 0));
    }
    auto* stencil = dynamic_cast<engine::DrawNode*>(clipper->getStencil());
    ASSERT_NE(stencil, nullptr);
    ASSERT_EQ(stencil->getPrimitives().size(), 5u);
    for (size_t reel = 0; reel < 5; ++reel) {
        // The stencil holds one filled rectangle per reel, so tiles show only inside the reels and
        // not in the gaps of 10 between them.
        const auto& rect = stencil->getPrimitives()[reel];
        EXPECT_EQ(rect.kind, engine::DrawNode::Primitive::Kind::SolidRect);
        const float left = static_cast<float>(reel) * 160;
        // The four corners of the reel rectangle, from its minimum corner round.
        EXPECT_EQ(rect.points, (std::vector<engine::Vec2>{{left, 0}, {left + 150, 0}, {left + 150, 450}, {left, 450}}));
        EXPECT_EQ(rect.color.g, 1.0f);
        EXPECT_EQ(rect.color.r + rect.color.b, 0.0f);
        EXPECT_EQ(rect.color.a, 1.0f);
    }

    // Built again, the grid keeps one clipper: the new one.
    const std::vector<SpinLine*> again = lineFactory->generateSpinlines(itemFactory);
    int clippers = 0;
    for (engine::Node* child : layout->getChildren()) clippers += child->getName() == "clipper" ? 1 : 0;
    EXPECT_EQ(clippers, 1);
    EXPECT_EQ(again.front()->getParent(), layout->getChildByName("clipper"));
    // The earlier lines belonged to the clipper that was replaced, so the fixture must go on with
    // the new ones.
    lines = again;

    expectViolation([&] { SpinLineFactory(nullptr, *spinner, soundEngine, assets, spinSettings, false); },
                    "Grid structure is null.");
}

TEST_F(RegularSpinLineTest, AReelWithoutItsBackgroundIsRefusedByName) {
    layout->getChildByName("reelRect3")->removeChildByName("reel_bg");
    // Empties the log first, so that the last line read below comes from this call.
    javaPart->clear();
    expectViolation([&] { lineFactory->generateSpinlines(itemFactory); },
                    "The reel rectangle reelRect3 has no reel_bg sprite");
    EXPECT_EQ(javaPart->crashLogLines().back(), "The reel rectangle reelRect3 has no reel_bg sprite");
    // The lines shown so far stay.
    EXPECT_EQ(lines.front()->getParent(), layout->getChildByName("clipper"));
}

// Nudged reels land one cell off and the nudge then moves every item one cell the other way.
TEST_F(SpinLineTest, ANudgedReelStopsACellOffAndItsNudgeBringsItHome) {
    open("level3");
    struct Case {
        ReelNudgeDirection direction;
        // In cells. Up rests one cell low and then moves up; Down rests one cell high and then
        // moves down.
        float shift;  // of the resting place against an unnudged stop
    };
    for (const Case& c : {Case{ReelNudgeDirection::Up, -1}, Case{ReelNudgeDirection::Down, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        int reel = -1;
        // The direction comes from the random outcome, so spins are repeated until some reel gets
        // the wanted one. The limit turns a direction that never comes up into a failed assertion
        // and not an endless loop.
        for (int spins = 0; spins < 2000 && reel < 0; ++spins) {
            spin();
            const auto& directions = spinner->getReelNudgeDirections();
            for (size_t r = 0; r < directions.size() && reel < 0; ++r) {
                if (directions[r] == c.direction) reel = static_cast<int>(r);
            }
        }
        ASSERT_GE(reel, 0);
        spinAndStopAll();
        SpinLine* line = lines[static_cast<size_t>(reel)];
        const float cell = line->getCellSize().height;
        const float highest = static_cast<float>(simulationGrid().getHighestRowIndexInGrid());
        EXPECT_FLOAT_EQ(line->getTopSpinItemTopCellPositionY(), line->getTopLimit() + (highest - 1) * cell + c.shift * cell);
        const std::vector<float> before = positionsY(line);
        gridScene->runAction(line->getNudgeAction());
        // The nudge lasts 15 frames, a quarter of a second: after 14 the items have not arrived,
        // and the next frame puts each exactly one cell away from where it stopped.
        harness.step(14);
        EXPECT_NE(positionsY(line)[0], before[0] - c.shift * cell);
        harness.step();
        for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(positionsY(line)[i], before[i] - c.shift * cell);
        EXPECT_FLOAT_EQ(line->getTopSpinItemTopCellPositionY(), line->getTopLimit() + (highest - 1) * cell);
        for (SpinLine* other : lines) {
            // Reels without a direction in this outcome have nothing to undo, and asking them for
            // a nudge is refused.
            if (spinner->getReelNudgeDirections()[static_cast<size_t>(other->getReelIndex())] == ReelNudgeDirection::None) {
                expectViolation([&] { other->getNudgeAction(); }, "NudgeDirection should not be None");
            }
        }
    }
}

// With empty space the reel alternates tiles and empty places, beginning with a random kind.
TEST_F(SpinLineTest, EmptySpaceAlternatesFromARandomFirstKind) {
    open("level3");
    SpinLine* line = lines[0];
    while (!line->getSpinItems().empty()) line->removeBottomTile();
    std::set<bool> firstKinds;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        RandomNumberGenerator::seed(seed);
        const bool expectEmpty = RandomNumberGenerator::getRandomInteger(0, 1) == 1;
        // Seeding again lets the line repeat the draw just made, where 1 stands for an empty first
        // tile. It matches only if choosing the kind is the first random number the line uses on
        // an empty reel.
        RandomNumberGenerator::seed(seed);
        line->generateTileAtTheTop();
        EXPECT_EQ(line->getSpinItems().front()->getTile()->isEmptyTile, expectEmpty);
        firstKinds.insert(expectEmpty);
        for (int i = 0; i < 4; ++i) line->generateTileAtTheTop();
        const auto& items = line->getSpinItems();
        // Only the first kind is random: each further tile must differ from the one below it,
        // whatever the generator draws.
        for (size_t i = 1; i < items.size(); ++i) EXPECT_NE(items[i]->getTile()->isEmptyTile, items[i - 1]->getTile()->isEmptyTile);
        while (!line->getSpinItems().empty()) line->removeBottomTile();
    }
    // Makes sure that the six seeds covered both an empty and a filled first tile.
    EXPECT_EQ(firstKinds.size(), 2u);

    // The reel has just been cleared, so the first empty tile has no neighbour and is accepted;
    // the second meets one of its own kind.
    line->addTileAtTheTop(spinner->getTileGenerator().generateEmptySimulationTile());
    expectViolation([&] { line->addTileAtTheTop(spinner->getTileGenerator().generateEmptySimulationTile()); },
                    "Two sequential tiles cannot both be empty or non-empty");
}

// No short tiles are added to even out the reels; one extra tile keeps the alternation when the
// outcome's bottom tile is of the same kind as the top item.
TEST_F(SpinLineTest, AnEmptySpaceStopKeepsTheAlternationWithoutEqualising) {
    open("level3");
    std::set<bool> extraTileCases;
    for (int round = 0; round < 10 && extraTileCases.size() < 2; ++round) {
        spin();
        for (SpinLine* line : lines) line->startSpin();
        // A different number of frames in each round changes which kind is on top when the stop is
        // requested, so that both cases can come up.
        harness.step(5 + round);
        for (SpinLine* line : lines) {
            const int reel = line->getReelIndex();
            const int tiles = simulationGrid().getSimulationTilesCount(reel);
            // Row 0 is the topmost, so the last row is the tile that will lie directly on the
            // reel's current top item.
            const bool bottomEmpty = simulationGrid().getSimulationTile(TilePosition(reel, tiles - 1)).getTile()->isEmptyTile;
            const bool topEmpty = line->getSpinItems().back()->getTile()->isEmptyTile;
            const size_t before = line->getSpinItems().size();
            // Asks for three rows more than the line has. A reel without empty space would add
            // them as fillers; here they would break the required count.
            line->stopSpin(line->getInvisibleReelHeight() + 3);
            const bool extra = bottomEmpty == topEmpty;
            extraTileCases.insert(extra);
            // With an outcome of 3 tiles the reel grows by 3 when the kinds differ, and by 4 when
            // an extra tile of the other kind has to go between them.
            EXPECT_EQ(line->getSpinItems().size(), before + static_cast<size_t>(tiles) + (extra ? 1 : 0));
            const auto& items = line->getSpinItems();
            for (size_t i = 1; i < items.size(); ++i) {
                EXPECT_NE(items[i]->getTile()->isEmptyTile, items[i - 1]->getTile()->isEmptyTile) << "item " << i;
            }
        }
        // The reels have to come to rest before the next round computes a new outcome and starts
        // them again.
        for (int frame = 0; frame < 600 && !allStopped(); ++frame) harness.step();
        ASSERT_TRUE(allStopped());
    }
    // Fails if the rounds met only one of the two cases, since the other would then have gone
    // unchecked.
    EXPECT_EQ(extraTileCases.size(), 2u);
}

}  // namespace
