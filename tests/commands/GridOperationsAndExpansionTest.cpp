/*
 * Exercises the expansion checks of the spin cycle and the animations that turn tiles on a real
 * level 2 grid. The cycle tests spin until the state has expanded tiles, then break one condition
 * and expect the queue builder to stop. The grid tests run a single grid operation or a whole
 * TransformCommand, mostly after spinning to a fitting state and showing it. One frame counter
 * ties them together: stepFrames() raises it and the noting adapter reads it, so times are checked
 * as frame numbers at 60 frames a second.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../levelassets/FeatureGridTestSupport.h"
#include "../spin/support/PinnedGrid.h"
#include "SpinCycleTestSupport.h"
#include "commands/CommandQueue.h"
#include "commands/features/GridLayerOperations.h"
#include "commands/features/TransformCommand.h"
#include "engine/scene/ClippingNode.h"
#include "engine/skeleton/SkeletonNode.h"
#include "levelassets/AnimationData.h"
#include "levelassets/TransformIntoGridAnimationData.h"
#include "levelassets/TransformerTileIntoGridAnimationData.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/tiles/ReplacedByTransformerTile.h"
#include "spin/tiles/TileProperty.h"
#include "spin/transform/Transformer.h"

namespace {

using engine::testing::expectViolation;
using Positions = std::vector<TilePosition>;

// --- Expansions in the spin cycle (recording grid operations) ---------------------------------

// Level 2 expands only in its free spins.
class ExpansionCycleTest : public SpinCycleTest {
public:
    ExpansionCycleTest() { enter("FreeSpins"); }
};

TEST_F(ExpansionCycleTest, ExpandedTilesWithoutAWinStopTheCycle) {
    ASSERT_TRUE(spinUntil([&] { return hasExpansions(); }));
    // The state's wins judged again on a grid without any: its expanded tiles stay.
    SlotGrid noWin = pinned::slotGrid(manager.getCurrentTiles(), {"A Bell A B C", "B Bell B C A", "C Bell C A B"});
    states().getWinManager().checkForWin(noWin, kBet);
    ASSERT_FALSE(isWin());
    ASSERT_TRUE(hasExpansions());
    // The violation comes while the queue is being built, so no command of the cycle has to run
    // for it.
    expectViolation([&] { queueBuilder.createSpinCycleCommandQueue(); },
                    "There is not win but expanded tiles are detected.");
}

TEST_F(ExpansionCycleTest, AWinWithExpandedTilesOnALevelWithoutTheExpansionAnimationStops) {
    ASSERT_TRUE(spinUntil([&] { return isWin() && hasExpansions(); }));
    // Cleared only after the spin has met both conditions, so the missing animation is the one
    // thing that differs from a state the builder accepts.
    gridLayer.hasExpansion = false;
    expectViolation([&] { queueBuilder.createSpinCycleCommandQueue(); },
                    "LevelAssetsConfig.json is not configured to have expansion animation for a non-single "
                    "expanding tile.");
}

// --- The grid operations over level 2's real grid layer ----------------------------------------

// The adapter over the grid, noting the frame of every transform animation it starts.
class NotedGridLayerOperations : public GridLayerOperations {
public:
    using GridLayerOperations::GridLayerOperations;
    // The turn is noted before the call is passed on, so an entry holds the frame in which the
    // animation was asked for, not the one in which it ended.
    void playTransformPositionAnimation(const std::pair<TilePosition, SimulationTile>& positionAndTile,
                                        const PositionCallback& onEnd) override {
        turns.emplace_back(*frame, positionAndTile.first);
        GridLayerOperations::playTransformPositionAnimation(positionAndTile, onEnd);
    }
    // Borrowed from the fixture, which points it at its own counter. It is dereferenced on each
    // transform animation, so it must be set before the first one starts.
    const int* frame = nullptr;
    std::vector<std::pair<int, TilePosition>> turns;
};

// Level 2's grid scene ("slotgrid" at (629, 351), "TransformIntoGridStartPlaceholder" at
// (1024, 1080)) with its real grid layer, the adapter over them and a projectile layer.
class GridOperationsTest : public featuregrid::FeatureGridTest {
protected:
    GridOperationsTest() {
        // A created node is autoreleased, so the layer needs a parent to hold it before frames are
        // stepped. The fixture keeps only a raw pointer and takes the layer out again in its
        // destructor.
        harness.find("")->addChild(transformLayer);
        operations.frame = &frame;
    }
    ~GridOperationsTest() override { transformLayer->removeFromParent(true); }

    engine::Node* slotGrid() const { return provider->getGridLayerCsb()->getChildByName("slotgrid"); }
    // The counter goes up before the step, so a callback that fires during the first step reads
    // frame 1, and one that fires after half a second of animation reads 30.
    void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            harness.step();
        }
    }
    bool isTransformed() { return !states().getTransformer().getTransformedTilePositionContainer().empty(); }
    // Sorted, because the tests compare these places one by one with the order in which the tiles
    // turned.
    Positions transformedPlaces(TileProperty::Type type) {
        Positions places;
        states().getSimulationGrid().iterateWith([&](const SimulationTile& tile, const TilePosition& position) {
            if (tile.hasProperty(type)) places.push_back(position);
        });
        std::sort(places.begin(), places.end());
        return places;
    }
    // Construction already puts the projectiles on transformLayer, so tests can look at them
    // before start(). The noting adapter is handed in as the grid operations, which is how the
    // turns of a command reach `operations.turns`.
    std::shared_ptr<TransformCommand> transformCommand() {
        return std::make_shared<TransformCommand>(*provider, states(), transformLayer, soundEngine, levelWideAnimation,
                                                  levelData().transformPositionAnimation,
                                                  levelData().transformIntoGridAnimationData,
                                                  levelData().transformerTileIntoGridAnimationData, 1.0f, operations);
    }
    // A snapshot of raw pointers that the layer owns. They are good for reading positions before
    // the command runs, but not after the projectiles have been removed on arrival.
    std::vector<engine::Node*> projectiles() const {
        return {transformLayer->getChildren().begin(), transformLayer->getChildren().end()};
    }

    engine::Node* transformLayer = engine::Node::create();
    NotedGridLayerOperations operations{provider->getGridLayer(), slotGrid()};
    AnimationData levelWideAnimation;  // none unless a test sets one
    int frame = 0;
};

TEST_F(GridOperationsTest, TheAdapterAnswersWithTheGridLayerAndItsSlotGrid) {
    EXPECT_EQ(operations.getGridLayer(), gridLayer());
    EXPECT_EQ(operations.getSlotGridWorldPosition(), engine::Vec2(629, 351));
    // The slot grid hangs below this node, so moving it by (10, 20) shifts the world position from
    // (629, 351) to (639, 371), while the slot grid's local position does not change.
    provider->getGridLayerCsb()->setPosition(engine::Vec2(10, 20));
    EXPECT_EQ(operations.getSlotGridWorldPosition(), engine::Vec2(639, 371)) << "in world space";
    EXPECT_FALSE(operations.isPositionCoveredByStuckSpinItem(TilePosition(0, 0)));

    int revealed = 0;
    operations.displayMysteryTileSpineAnimations({}, [&] { ++revealed; });
    EXPECT_EQ(revealed, 1) << "nothing to reveal ends inside the call";

    const SimulationTile star(&modes.getCurrentTiles().back(), 1);
    operations.replaceNonStackedSpinItemAtPosition(star, TilePosition(2, 1));
    EXPECT_EQ(gridLayer()->getSpinItemAtPosition(TilePosition(2, 1))->getTile(), star.getTile());
}

TEST_F(GridOperationsTest, TheAdapterGivesTheGridsExpansionOfTheStateAsOneFiniteAction) {
    enter("FreeSpins");  // level 2 expands only there
    ASSERT_TRUE(spinUntil([&] { return wins().isWinOccurred() && !wins().getExpandedTileContainer().empty(); }));
    showGrid();
    engine::FiniteAction* expansion = operations.getExpansionAction();
    ASSERT_NE(expansion, nullptr);
    EXPECT_GT(expansion->getDuration(), 0.0f);
    // Compared with a count taken beforehand rather than with zero, so actions the grid layer may
    // already be running do not matter.
    const size_t before = gridLayer()->getNumberOfRunningActions();
    gridLayer()->runAction(expansion);
    // Seconds become frames, rounded up, with two to spare: a duration of 0.51 s gives 30.6, so 31
    // + 2 = 33 frames.
    stepFrames(static_cast<int>(std::ceil(expansion->getDuration() * 60)) + 2);
    EXPECT_EQ(gridLayer()->getNumberOfRunningActions(), before) << "the expansion has ended";
}

TEST_F(GridOperationsTest, ATransformAnimationTurnsTheTileAtItsSignalAndReportsItsEnd) {
    // "TransformPuff": "tile-transform" of 0.5 s with "NextAnimationEvent" at 0.25 s.
    const TilePosition place(1, 2);
    const SlotTile* before = gridLayer()->getSpinItemAtPosition(place)->getTile();
    const SlotTile* star = &modes.getCurrentTiles().back();
    // With equal tiles the checks below could not tell a turned tile from an unturned one.
    ASSERT_NE(before, star);
    std::vector<int> ends;
    operations.playTransformPositionAnimation({place, SimulationTile(star, 1)}, [&](const TilePosition& done) {
        EXPECT_EQ(done, place);
        ends.push_back(frame);
    });
    // The signal at 0.25 s falls on frame 15. Frame 14 must still show the old tile and frame 16
    // the new one, which leaves a frame of tolerance on both sides.
    stepFrames(14);
    EXPECT_EQ(gridLayer()->getSpinItemAtPosition(place)->getTile(), before);
    stepFrames(2);
    EXPECT_EQ(gridLayer()->getSpinItemAtPosition(place)->getTile(), star);
    stepFrames(30);
    // The end at 0.5 s is frame 30. Stepping went on to frame 46, so a second report would have
    // shown up as another entry.
    EXPECT_EQ(ends, std::vector<int>{30});
}

TEST_F(GridOperationsTest, AGameModesTransformationsFlyFromTheStartPlaceholderAndEachArrivalTurnsItsTile) {
    enter("FreeSpins");
    // At least two places are needed, or the spacing between turns would go untested.
    ASSERT_TRUE(spinUntil([&] {
        return isTransformed() && transformedPlaces(TileProperty::Type::ReplacedByTransformProperty).size() >= 2;
    }));
    showGrid();
    const Positions places = transformedPlaces(TileProperty::Type::ReplacedByTransformProperty);
    auto command = transformCommand();
    const auto flying = projectiles();
    ASSERT_EQ(flying.size(), places.size()) << "one projectile a place, made with the command";
    for (engine::Node* projectile : flying) EXPECT_EQ(projectile->getPosition(), engine::Vec2(1024, 1080));

    int completions = 0;
    command->setCompleteCallback([&] { ++completions; });
    command->start();
    EXPECT_TRUE(operations.turns.empty()) << "the places wait for their projectiles";
    stepFrames(200);
    // "SparkProjectile" flies 0.6 s, one every 0.1 s: each place turns on its projectile's
    // arrival (a frame later for its removal), in place order.
    std::vector<std::pair<int, TilePosition>> expected;
    for (size_t i = 0; i < places.size(); ++i) {
        // Only the first turn's frame is taken from the run; the rest follow from it. The 0.1 s
        // between projectiles is 6 frames, so a first turn at 37 puts the next ones at 43 and 49.
        expected.emplace_back(operations.turns.front().first + static_cast<int>(i) * 6, places[i]);
    }
    EXPECT_EQ(operations.turns, expected);
    // A flight of 0.6 s is 36 frames, and the removal adds one, which makes 37.
    EXPECT_NEAR(operations.turns.front().first, 37, 1);
    EXPECT_EQ(completions, 1) << "after the last place's animation";
    EXPECT_TRUE(projectiles().empty()) << "each removed on arrival";
}

TEST_F(GridOperationsTest, ATransformersTransformationsFlyFromEachTransformerTile) {
    ASSERT_TRUE(spinUntil([&] { return !transformedPlaces(TileProperty::Type::ReplacedByTransformerTile).empty(); }));
    showGrid();
    std::vector<TransformationPositionData> transformations;
    // Kept in the order of the grid's iteration and not sorted, because the projectiles are
    // matched with these entries by index below.
    states().getSimulationGrid().iterateWith([&](const SimulationTile& tile, const TilePosition& position) {
        const auto* property =
            tile.findProperty<ReplacedByTransformerTile>(TileProperty::Type::ReplacedByTransformerTile);
        if (property != nullptr) {
            transformations.push_back({position, property->getTransformerPosition()});
        }
    });
    auto command = transformCommand();
    const auto flying = projectiles();
    ASSERT_EQ(flying.size(), transformations.size());
    const TilePositionProvider& tiles = gridLayer()->getTilePositionProvider();
    for (size_t i = 0; i < flying.size(); ++i) {
        // Level 2 starts them half a tile's half above the transformer's centre (0, 0.5).
        const TilePosition transformer = transformations[i].transformerPosition;
        const engine::Size size = tiles.getSpinItemAtPosition(transformer)->getBoundingBox().size;
        // Half the tile's height times 0.5 is a quarter of the height: a tile 200 high starts its
        // projectile 50 above the centre. The tile's position is global and has to be converted
        // into the layer's space before comparing.
        EXPECT_EQ(flying[i]->getPosition(), transformLayer->toNodeSpace(tiles.getTileGlobalPosition(transformer)) +
                                                engine::Vec2(0, size.height * 0.25f));
    }
    int completions = 0;
    command->setCompleteCallback([&] { ++completions; });
    command->start();
    stepFrames(120);
    EXPECT_EQ(operations.turns.size(), transformations.size());
    EXPECT_EQ(completions, 1);
}

TEST_F(GridOperationsTest, ProjectilesAreMadeOnlyWhenTheyWillFly) {
    enter("FreeSpins");
    ASSERT_TRUE(spinUntil([&] { return isTransformed(); }));
    showGrid();
    {
        // A level-wide animation plays instead of them.
        levelWideAnimation = levelData().levelWideTransformAnimation;
        auto command = transformCommand();
        EXPECT_TRUE(projectiles().empty());
    }
    // Back to an empty animation, so the next command has no level-wide one to play and makes
    // projectiles from the same state.
    levelWideAnimation = AnimationData();
    {
        // The block holds the only reference, so the command is destroyed at its end without ever
        // having been started.
        auto command = transformCommand();
        EXPECT_FALSE(projectiles().empty());
    }
    EXPECT_TRUE(projectiles().empty()) << "a command dropped before its start takes its projectiles away";
}

}  // namespace
