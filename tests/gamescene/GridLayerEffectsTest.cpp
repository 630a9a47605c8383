/*
 * Plays the grid layer's effects frame by frame and checks both when something happens and what is
 * left afterwards: tile expansions, transforms, pop-and-drop, reel backgrounds and the banner
 * shift. Timed actions are handed to run() and advanced with stepActionTo(), which takes seconds
 * since the start of the action, that is elapsed minus actionStart. Tests of expansions land an
 * outcome first, because the layer and its reels take the tiles and the expansion data from it.
 * Symbol views must be in place before the expansion that uses them is started.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GridEffectsTestSupport.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/testing/ContractAssertions.h"

namespace {

using engine::testing::expectViolation;
using gridlayertest::GridEffectsTest;

// One and a half frames at 60 per second, or 0.025 s: enough for an event that is seen one frame
// late, not for two.
constexpr double kTolerance = 1.5 / 60.0;

// Star wins on row `origin` of every reel; each Star then expands cell by cell over its reel.
std::vector<std::string> starsOnRow(int origin, int rowCount) {
    // The list is cut to the reel's height and then one row is overwritten: starsOnRow(1, 3) gives
    // "A B C", "Star Star Star", "C A B". The origin must be less than rowCount, or the write
    // would fall outside the vector.
    std::vector<std::string> rows = {"A B C", "B C A", "C A B", "A C B"};
    rows.resize(static_cast<size_t>(rowCount));
    rows[static_cast<size_t>(origin)] = "Star Star Star";
    return rows;
}

// --- Single expansions --------------------------------------------------------------------------------

class SingleExpansionTest : public GridEffectsTest {
protected:
    // moveSeconds[i] is the flight time of the copy bound for targets[i], so both lists need the
    // same length and order. ticks equals the distance in rows from the origin to the farthest
    // target.
    struct Case {
        int origin;
        std::vector<int> targets;
        std::vector<double> moveSeconds;
        int ticks;
    };

    // To be called once the level is open and before anything lands. The view has a sound but no
    // skeleton, so the tile animation layer holds nothing but the flying copies during the
    // expansion.
    void withSoundingStar() {
        SlotTileView star;
        star.spineAnimationSound = "fx-expanding-wild";
        setViews(kStar, star);
    }

    // Reel 0's expansion: when each copy reaches its row, when the copies go, the ticks.
    void expectExpansion(const Case& c) {
        SCOPED_TRACE(c.origin);
        const int rowCount = lines[0]->getRowCount();
        // The cases share one level, so sounds and nodes of the previous case have to go before
        // the next one is measured.
        gridLayer->clearAnimationsAndStopSounds();
        land(starsOnRow(c.origin, rowCount));
        const ExpandedTile& expanded = expandedOn(0);
        ASSERT_TRUE(expanded.isSingle());
        ASSERT_EQ(expanded.getRows(), c.targets);
        SpinLine* line = lines[0];
        // Ticks and sound ids are compared with their counts before the expansion, because the
        // played list keeps growing from case to case.
        const size_t ticksBefore = static_cast<size_t>(countOf(played(), "fx-expanding-single"));
        const size_t soundsBefore = gridLayer->getExpansionSoundIds().size();
        // The call returns a list of actions; the spawn runs them side by side, so all copies
        // leave at the same moment.
        run(engine::Spawn::createWithActions(
            gridLayer->getExpandSingleTileAction(line->getSpinItemByRow(c.origin), line, expanded)));
        // Held here: the finishing call removes them.
        const engine::RefVector<engine::Node> copies = gridLayer->getTileAnimationLayer()->getChildren();
        ASSERT_EQ(copies.size(), c.targets.size());
        // The copies start stacked on the origin's cell and spread out from there.
        for (engine::Node* copy : copies) EXPECT_EQ(copy->getPosition(), gridLayer->getInvertedGridPosition(0, c.origin));

        // -1 means not yet arrived, so just the first frame on the target is recorded.
        std::vector<double> arrived(copies.size(), -1);
        std::vector<double> tickTimes;
        double finished = -1;
        // The limit of two seconds ends the loop if the copies are never removed. finished then
        // stays at -1 and the comparison below fails.
        while (finished < 0 && elapsed - actionStart < 2.0) {
            // Counting before and after the frame finds the ticks that fell into it, even if there
            // were several.
            const int ticks = countOf(played(), "fx-expanding-single");
            stepActionTo(elapsed - actionStart + kFrame);
            for (int tick = ticks; tick < countOf(played(), "fx-expanding-single"); ++tick) {
                tickTimes.push_back(elapsed - actionStart);
            }
            for (size_t i = 0; i < copies.size(); ++i) {
                // Each copy is compared with its own target alone: the one bound for row 3 flies
                // past row 2 without being counted there. The exact comparison holds because a
                // finished move ends on its target.
                if (arrived[i] < 0 && copies.at(i)->getPosition() == gridLayer->getInvertedGridPosition(0, c.targets[i])) {
                    arrived[i] = elapsed - actionStart;
                }
            }
            // The finishing call empties the layer, so an empty layer marks the end of the
            // expansion.
            if (gridLayer->getTileAnimationLayer()->getChildrenCount() == 0) finished = elapsed - actionStart;
        }
        for (size_t i = 0; i < copies.size(); ++i) EXPECT_NEAR(arrived[i], c.moveSeconds[i], kTolerance) << i;
        // The end is set by the longest flight: with 0.2, 0.2 and 0.4 s it comes at 0.4 s.
        EXPECT_NEAR(finished, *std::max_element(c.moveSeconds.begin(), c.moveSeconds.end()), kTolerance);
        EXPECT_EQ(gridLayer->getExpansionSoundIds().size(), soundsBefore + 1) << "the expansion sound, at the end";
        // By now the reel's items have been replaced, the origin's row included in the check.
        for (int row = 0; row < rowCount; ++row) EXPECT_EQ(line->getSpinItemByRow(row)->getTile()->id, kStar) << row;
        // Runs on after the end, so that a tick coming too late would still be counted.
        stepActionTo(2.0);
        ASSERT_EQ(static_cast<size_t>(countOf(played(), "fx-expanding-single")) - ticksBefore,
                  static_cast<size_t>(c.ticks));
        for (size_t tick = 0; tick < tickTimes.size(); ++tick) {
            // Measured from the first tick, so three ticks are expected at 0, 0.2 and 0.4 s.
            EXPECT_NEAR(tickTimes[tick] - tickTimes[0], 0.2 * static_cast<double>(tick), kTolerance);
        }
        EXPECT_LT(tickTimes[0], kTolerance) << "the first tick at once";
    }
};

TEST_F(SingleExpansionTest, CopiesFlyAFifthOfASecondARowAndTickToTheFartherEndOfAFourRowReel) {
    openFourRows();
    withSoundingStar();
    // From row 1 the farthest target is row 3, two rows off: 0.4 s and two ticks. From either end
    // of the reel it is three rows off: 0.6 s and three ticks.
    for (const Case& c : {Case{1, {0, 2, 3}, {0.2, 0.2, 0.4}, 2}, Case{0, {1, 2, 3}, {0.2, 0.4, 0.6}, 3},
                          Case{3, {0, 1, 2}, {0.6, 0.4, 0.2}, 3}}) {
        expectExpansion(c);
    }
}

TEST_F(SingleExpansionTest, CopiesFlyAFifthOfASecondARowAndTickToTheFartherEndOfAThreeRowReel) {
    openThreeRows();
    withSoundingStar();
    // From the middle of three rows both copies fly one row, so they arrive together at 0.2 s with
    // a single tick.
    for (const Case& c : {Case{0, {1, 2}, {0.2, 0.4}, 2}, Case{1, {0, 2}, {0.2, 0.2}, 1}}) {
        expectExpansion(c);
    }
}

TEST_F(GridEffectsTest, ASingleExpansionOfATileWithoutTheExpandedMarkIsReportedAndStops) {
    openFourRows();
    land({"A B C", "B C A", "C A B", "A C B"});
    SpinLine* line = lines[1];
    // Built by hand, because the B landed at (1, 0) is an ordinary tile. The rule looks at the
    // tile on the grid and does not take the passed expansion's word for it.
    const ExpandedTile notExpanded(tile("B"), TilePosition(1, 0), true, {1, 2});
    expectViolation([&] { gridLayer->getExpandSingleTileAction(line->getSpinItemByRow(0), line, notExpanded); },
                    "getExpandSingleTileAction called for a non-expanded tile");
    // The report consists of the last two log lines: first the tile with its position and
    // properties, then the names of the whole grid.
    const std::vector<std::string> crash = javaPart->crashLogLines();
    ASSERT_GE(crash.size(), 2u);
    EXPECT_EQ(crash[crash.size() - 2],
              "getExpandSingleTileAction called for a non-expanded tile B \n on position: reel 1 row 0 \n properties: "
              " \n isCoveredBySticky: false");
    EXPECT_EQ(crash.back(), spinner->getGridTileNames());
}

// --- Reel-high expansions ------------------------------------------------------------------------------

TEST_F(GridEffectsTest, AReelHighExpansionStartsThenLoopsOverItsHiddenReel) {
    // A multiplier of 0 stands for a wild that is not marked, which is expected to use the names
    // without a suffix.
    struct Case {
        int multiplier;
        std::string start;
        std::string loop;
    };
    openFourRows();
    SlotTileView expanding;
    expanding.spineAnimation = kExpandFile;
    expanding.spineAnimationSound = "fx-expanding-wild";
    expanding.programmaticAnimationId = ProgrammaticAnimationId::Scale;
    // The ordinary view stays empty and the expanding one is passed separately, so the skeleton,
    // the sound and the effect seen below can only come from the expanding view.
    setViews(kGrowWild, SlotTileView(), &expanding);
    for (const Case& c : {Case{3, "start_x3", "loop_x3"}, Case{0, "start", "loop"}}) {
        SCOPED_TRACE(c.start);
        // The loop of the previous case goes on until it is cleared; left in place it would be a
        // second skeleton in the layer.
        gridLayer->clearAnimationsAndStopSounds();
        land({"A GrowWild A", "B C A", "C A B", "B C C"}, [&] {
            if (c.multiplier > 0) markMultiplier(TilePosition(1, 0), c.multiplier);
        });
        ASSERT_EQ(expandedTiles().size(), 1u);
        ASSERT_FALSE(expandedOn(1).isSingle());
        const size_t soundsBefore = gridLayer->getExpansionSoundIds().size();
        run(gridLayer->getExpansionAction());
        EXPECT_TRUE(skeletonsIn(gridLayer->getTileAnimationLayer()).empty()) << "made after 0.01 s";
        // Two frames, about 0.033 s, are enough to get past the short delay before the skeleton is
        // made.
        stepActionTo(2 * kFrame);
        const auto animations = skeletonsIn(gridLayer->getTileAnimationLayer());
        ASSERT_EQ(animations.size(), 1u);
        engine::SkeletonNode* animation = animations[0];
        EXPECT_EQ(animation->getJsonFile(), std::string(kExpandFile) + ".json");
        EXPECT_EQ(animation->getPosition(), lines[1]->getReelCenterPosition());
        EXPECT_EQ(animation->getLocalZOrder(), -1);
        EXPECT_EQ(animation->getCurrent()->animation, c.start);
        EXPECT_FALSE(animation->getCurrent()->loop);
        EXPECT_EQ(gridLayer->getExpansionSoundIds().size(), soundsBefore + 1);
        // The symbols stay visible during the start animation and are hidden once the loop has
        // taken over.
        EXPECT_TRUE(lines[1]->getSpinItemByRow(1)->isVisible());

        // The 0.01 s delay plus 0.5 s of start animation, with two frames to spare.
        stepActionTo(0.01 + 0.5 + 2 * kFrame);
        EXPECT_EQ(animation->getCurrent()->animation, c.loop);
        EXPECT_TRUE(animation->getCurrent()->loop);
        EXPECT_GT(animation->getNumberOfRunningActions(), 0u) << "the view's effect";
        // Rows that held other symbols now hold the wild too. They are entered in the background
        // list, which is how a later clear finds the items to show again.
        for (int row = 0; row < 4; ++row) {
            SpinItem* item = lines[1]->getSpinItemByRow(row);
            EXPECT_EQ(item->getTile()->id, kGrowWild) << row;
            EXPECT_FALSE(item->isVisible()) << row;
            EXPECT_TRUE(gridLayer->isCustomAnimationTileInBackground(item)) << row;
            EXPECT_EQ(item->getTileView(), expanding);
        }
        stepActionTo(3.0);
        EXPECT_EQ(animation->getCurrent()->animation, c.loop) << "until cleared";
    }
}

TEST_F(GridEffectsTest, AReelHighExpansionNeedsAnExpandedTileAndAnAnimation) {
    openFourRows();
    setViews(kGrowWild, SlotTileView(), nullptr);
    land({"A GrowWild A", "B C A", "C A B", "B C C"});
    // The same landed expansion serves for all three failures. Just the assets change between the
    // calls: first no expanding view, then one without an animation, then no entry for the symbol.
    const ExpandedTile expanded = expandedOn(1);
    SpinItem* item = lines[1]->getSpinItemByRow(0);
    // (0, 1) holds a B on a reel without any expansion.
    expectViolation([&] { gridLayer->getMultiplierPostfixForExpandedTile(TilePosition(0, 1)); },
                    "Tile has to be expanded");
    expectViolation([&] { gridLayer->expandNonSingleTile(item, lines[1], expanded); },
                    "Expanding tile Animation field is missing from LevelAssetsJson");
    const SlotTileView noAnimation;
    setViews(kGrowWild, SlotTileView(), &noAnimation);
    expectViolation([&] { gridLayer->expandNonSingleTile(item, lines[1], expanded); },
                    "Expanding animation name is not defined");
    // Comes last, since the two checks before it need the symbol's entry.
    assets.tileIdToTileViewPropertiesMap.erase(kGrowWild);
    expectViolation([&] { gridLayer->expandNonSingleTile(item, lines[1], expanded); },
                    "tileViewProperties is missing from LevelAssetsData");
}

// Reel 0 and 2: Stars from row 1 into 0, 2 and 3; reel 1: the wild grows over the whole reel.
class MixedExpansionsTest : public GridEffectsTest {
protected:
    MixedExpansionsTest() {
        openFourRows();
        // An animation without sound or programmatic effect is enough, as these tests look at
        // timing and coverage.
        SlotTileView expanding;
        expanding.spineAnimation = kExpandFile;
        setViews(kGrowWild, SlotTileView(), &expanding);
        // Landing in the constructor means that each test starts with three expansions that are
        // known but not yet played.
        land({"A B C", "Star GrowWild Star", "C A B", "A C B"});
    }
};

TEST_F(MixedExpansionsTest, OneParallelGroupEndsWithTheSingleExpansionWhileTheLoopGoesOn) {
    ASSERT_EQ(expandedTiles().size(), 3u);
    ASSERT_FALSE(expandedOn(1).isSingle());
    double groupEnded = -1;
    // The sequence calls back when the parallel group is over, so the recorded time is the group's
    // own length.
    run(engine::Sequence::create(gridLayer->getExpansionAction(),
                                 engine::CallFunction::create([&] { groupEnded = elapsed - actionStart; })));
    stepActionTo(1.5);
    // A Star flies from row 1 to row 3 in 2 x 0.2 = 0.4 s. The wild's delay and start take 0.51 s,
    // so the group does not wait for them.
    EXPECT_NEAR(groupEnded, 0.4, kTolerance);
    const auto animations = skeletonsIn(gridLayer->getTileAnimationLayer());
    ASSERT_EQ(animations.size(), 1u) << "the single expansions' copies are gone";
    EXPECT_EQ(animations[0]->getCurrent()->animation, "loop");
    for (int reel : {0, 2}) {
        for (int row = 0; row < 4; ++row) EXPECT_EQ(lines[static_cast<size_t>(reel)]->getSpinItemByRow(row)->getTile()->id, kStar);
    }
}

TEST_F(MixedExpansionsTest, CellsAreCoveredByTheirRowsOrByTheirReelHighExpansion) {
    struct Case {
        TilePosition position;
        bool underExpanded;
        bool underNonSingle;
    };
    // A single expansion covers the rows it reaches but not its own, so (0, 1) counts as free. A
    // reel-high one covers its own cell as well: (1, 0) is true for both questions.
    for (const Case& c : {Case{{0, 0}, true, false}, Case{{0, 1}, false, false}, Case{{0, 3}, true, false},
                          Case{{1, 0}, true, true}, Case{{1, 2}, true, true}, Case{{2, 2}, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.position.reel << "," << c.position.row);
        EXPECT_EQ(gridLayer->isUnderExpandedTile(c.position), c.underExpanded);
        EXPECT_EQ(gridLayer->isUnderExpandedNonSingleTile(c.position), c.underNonSingle);
    }
}

TEST_F(GridEffectsTest, OnlyExpansionSoundsThatPlayAreKept) {
    openFourRows();
    gridLayer->playExpansionSound(kA, "fx-expanding-wild");
    gridLayer->playExpansionSound(kA, "");  // no tile expansion sound in the bank
    gridLayer->playExpansionSound(kA, "fx-bee");
    // Three requests leave two ids: what enters the list is a sound that started, not a request
    // for one.
    ASSERT_EQ(gridLayer->getExpansionSoundIds().size(), 2u);
    // Ids grow with each play, so a smaller id at the front means that sounds are appended in the
    // order they were started.
    EXPECT_LT(gridLayer->getExpansionSoundIds().front(), gridLayer->getExpansionSoundIds().back()) << "oldest first";
    gridLayer->clearAnimationsAndStopSounds();
    EXPECT_TRUE(gridLayer->getExpansionSoundIds().empty());
}

// --- Transform of a position ----------------------------------------------------------------------------

TEST_F(GridEffectsTest, ATransformReplacesTheSymbolOnItsEventAndCallsBackWhenTheAnimationEnds) {
    openFourRows();
    // Long enough to be still playing when the second transform begins; the check of the stop at
    // the end depends on it.
    harness.audio().setDuration("fx-bee.ogg", 10.0);
    assets.transformPositionAnimation = AnimationData("skeletons/TileTransform", "fx-bee");
    land({"A B C", "B C A", "C A B", "A C B"});
    const TilePosition position(1, 2);
    SpinItem* before = lines[1]->getSpinItemByRow(2);
    // The item and the transform layer have different parents, so the position goes through world
    // space. It is taken now because the item is replaced during the animation.
    const engine::Vec2 place = gridLayer->getTransformPositionAnimationLayer()->toNodeSpace(
        before->getParent()->toWorldSpace(before->getPosition()));
    // Collecting the positions checks in one go how often the callback came and for which cell.
    std::vector<TilePosition> completed;
    gridLayer->playTransformPositionAnimation({position, SimulationTile(tile("C"), 1)},
                                              [&](const TilePosition& done) { completed.push_back(done); });
    const auto animations = skeletonsIn(gridLayer->getTransformPositionAnimationLayer());
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->getPosition(), place);
    EXPECT_EQ(animations[0]->getLocalZOrder(), 1);
    EXPECT_EQ(animations[0]->getCurrent()->animation, "tile-transform");
    EXPECT_EQ(countOf(played(), "fx-bee"), 1);

    // The layer started this animation itself instead of through run(), so the time base for
    // stepActionTo() is set by hand.
    actionStart = elapsed;
    stepActionTo(0.4);
    EXPECT_EQ(lines[1]->getSpinItemByRow(2), before) << "another event changes nothing";
    // The replacing event is due at 0.5 s and the end of the animation at 1.0 s; both checks allow
    // one frame more. The new symbol is therefore in place well before the callback.
    stepActionTo(0.5 + kFrame);
    EXPECT_EQ(lines[1]->getSpinItemByRow(2)->getTile()->name, "C");
    EXPECT_TRUE(completed.empty());
    stepActionTo(1.0 + kFrame);
    // Exactly one call, and not before the animation is over, although the symbol changed halfway
    // through.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], position);
    EXPECT_FALSE(animations[0]->isVisible());
    EXPECT_EQ(animations[0]->getParent(), gridLayer->getTransformPositionAnimationLayer()) << "kept, hidden";

    // The first play still sounds: it is stopped before the second one starts.
    const size_t callsBefore = harness.audio().calls().size();
    gridLayer->playTransformPositionAnimation({TilePosition(0, 0), SimulationTile(tile("B"), 1)},
                                              [](const TilePosition&) {});
    // The order of the calls matters here, not just their number: the stop has to be the first
    // thing the second transform does.
    std::vector<std::string> ops;
    for (size_t i = callsBefore; i < harness.audio().calls().size(); ++i) ops.push_back(harness.audio().calls()[i].op);
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops.front(), "stop");
    EXPECT_EQ(countOf(played(), "fx-bee"), 2);
    gridLayer->clearAnimationsAndStopSounds();
}

TEST_F(GridEffectsTest, WithoutATransformAnimationTheSymbolIsReplacedAndCalledBackAtOnce) {
    openFourRows();
    land({"A B C", "B C A", "C A B", "A C B"});
    int completed = 0;
    // No transform animation is set, so there is no event to wait for. The callback has run by the
    // time this call returns, and the checks below need no step.
    gridLayer->playTransformPositionAnimation({TilePosition(2, 3), SimulationTile(tile("A"), 1)},
                                              [&](const TilePosition& done) {
                                                  EXPECT_EQ(done, TilePosition(2, 3));
                                                  ++completed;
                                              });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(lines[2]->getSpinItemByRow(3)->getTile()->name, "A");
    EXPECT_TRUE(skeletonsIn(gridLayer->getTransformPositionAnimationLayer()).empty());
}

// --- Pop-and-drop, backgrounds, mystery replacement ---------------------------------------------------

TEST_F(GridEffectsTest, PopAndDropReachesTheReelThePairNames) {
    openFourRows(true);
    land({"A B C", "B C A", "C A B", "A C B"});
    // Holds the item of each cell as before[reel][row]. The addresses are compared later, which
    // also notices an item replaced by another of the same symbol.
    std::vector<std::vector<SpinItem*>> before;
    for (const SpinLine* line : lines) {
        before.push_back({});
        for (int row = 0; row < 4; ++row) before.back().push_back(line->getSpinItemByRow(row));
    }
    int dropped = 0;
    // The pair names reel 2 and the row to pop, row 3. The new item is at the top as soon as the
    // call returns; the callback waits for the drop to end.
    gridLayer->popAndDropSpinLine({2, {TilePosition(2, 3)}}, [&] { ++dropped; });
    EXPECT_NE(lines[2]->getSpinItemByRow(0), before[2][0]) << "a new item fell in at the top";
    // The other two reels must keep the very same items, not just equal symbols.
    for (size_t reel : {0u, 1u}) {
        for (int row = 0; row < 4; ++row) EXPECT_EQ(lines[reel]->getSpinItemByRow(row), before[reel][static_cast<size_t>(row)]);
    }
    // Time for the drop to finish and for a second, unwanted callback to show up.
    harness.step(120);
    EXPECT_EQ(dropped, 1);
}

TEST_F(GridEffectsTest, EveryReelBackgroundSwitchesInOneGroup) {
    openFourRows();
    // Kept to tell the new background sprites from the old ones by address.
    std::vector<engine::Sprite*> before;
    for (const SpinLine* line : lines) before.push_back(line->getReelBackground());
    run(gridLayer->getSpinlineBgUpdateAction("FreeSpins"));
    // After a single frame all reels have switched and are still growing, which would not be so if
    // they took turns.
    stepActionTo(kFrame);
    for (size_t reel = 0; reel < lines.size(); ++reel) {
        SCOPED_TRACE(reel);
        EXPECT_NE(lines[reel]->getReelBackground(), before[reel]);
        EXPECT_LT(lines[reel]->getReelBackground()->getScale(), 1.0f) << "scaling in";
    }
    stepActionTo(2.0);
    for (const SpinLine* line : lines) EXPECT_FLOAT_EQ(line->getReelBackground()->getScale(), 1.0f);
}

TEST_F(GridEffectsTest, AMysteryReplacementTakesTheReelsRow) {
    openFourRows();
    land({"A B C", "B Mystery A", "C A B", "A C B"});
    // The position's row is used directly as the reel's row. The symbol is exchanged on the
    // standing reel, without a spin or an animation.
    gridLayer->replaceNonStackedSpinItemAtPosition(SimulationTile(tile("C"), 1), TilePosition(1, 1));
    EXPECT_EQ(lines[1]->getSpinItemByRow(1)->getTile()->name, "C");
}

// --- Banner offset -----------------------------------------------------------------------------------------

TEST_F(GridEffectsTest, TheBannerMovesTheGridSceneOnceAndBackOnDiscardOrExit) {
    openFourRows();
    engine::Node* scene = layout->getParent();
    std::vector<engine::Vec2> start;
    // The places before any shift. All later checks are made against these, so shifts that add up
    // or leave a rest behind are noticed.
    for (engine::Node* child : scene->getChildren()) start.push_back(child->getPosition());
    // Compares the children by index, so it relies on the scene keeping their order.
    const auto expectShift = [&](float dy) {
        for (size_t i = 0; i < start.size(); ++i) {
            EXPECT_EQ(scene->getChildren().at(i)->getPosition(), start[i] + engine::Vec2(0, dy)) << i;
        }
    };
    gridLayer->adjustForBannerView(engine::Vec2(0, -90));
    expectShift(-90);
    gridLayer->discardBannerViewAdjustment();
    expectShift(0);
    EXPECT_EQ(gridLayer->getBannerViewAdjustment(), engine::Vec2(0, 0));
    // Adjusting again after a discard must begin from the original places: the result is -90, not
    // -180.
    gridLayer->adjustForBannerView(engine::Vec2(0, -90));
    gridLayer->discardBannerViewAdjustment();
    gridLayer->adjustForBannerView(engine::Vec2(0, -90));
    expectShift(-90);

    // Removing the layer gives up its parent's reference. This one keeps the layer alive until it
    // has a parent again.
    gridLayer->retain();
    gridLayer->removeFromParent(false);
    // Leaving the scene undoes the shift by itself; no discard was called after the last
    // adjustment.
    expectShift(0);
    EXPECT_EQ(gridLayer->getBannerViewAdjustment(), engine::Vec2(0, 0));
    // Added back before the release, so that the parent holds a reference by the time the test
    // gives up its own.
    harness.find("")->addChild(gridLayer);
    gridLayer->release();
}

}  // namespace
