/*
 * Checks a grid whose boxes stand on a single clipped reel, each as tall as its weight, and which
 * spins until the drawn box is on the middle line. The winner is drawn and reported before the
 * reel moves; the stop, the opening and its report follow while frames are stepped. Weights
 * therefore serve twice, as the odds of a box and as its height. The random source is global, so
 * the fixture seeds it before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../boxes/ReelBoxScenes.h"
#include "GridScenes.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusui/algorithms/VerticalReelSpinStrategyDefault.h"
#include "bonusui/grids/VerticalWheelGrid.h"
#include "bonusui/grids/WheelReel.h"
#include "engine/scene/ClippingRectNode.h"

using namespace grid_scenes;

namespace {

class VerticalWheelGridTest : public GridFixture {
protected:
    VerticalWheelGridTest() {
        BonusRandom::seed(5);
        prepare();
    }
    ~VerticalWheelGridTest() override { BonusRandom::reset(); }

    // Writes the scene and sounds that the configuration names, so it has to run before gridOf,
    // and again after a startAt in the test that goes through several frame sizes.
    void prepare() {
        boxAssets.m_csbFile = reel_box_scenes::reelBoxScene().write("ReelItem.csb");
        boxAssets.m_openSfx = "open_box";
        writeSound("open_box");
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::VERTICAL_WHEEL;
        BonusGameGridReelConfig reel;
        reel.m_spinSpeed = 2.0f;
        // The test of the stop relies on this second when it waits for more than 60 frames.
        reel.m_spinDuration = {1.0f, 1.0f};
        reel.m_spinStopSfx = "reel_stop";
        writeSound("reel_stop");
        // One record for the one reel; with the list empty, placeBoxes fails.
        roundAssets.m_gridConfig.m_reelConfigs = {reel};
    }
    // One box a weight, every box of weight 0 but `winner`'s when one is named.
    VerticalWheelGrid* gridOf(const std::vector<int32_t>& weights, bool reselectable = true) {
        useLooks(1);
        useLogic(weights.size());
        // The weights have to be set before placeBoxes, which turns them into heights on the reel.
        for (size_t i = 0; i < weights.size(); ++i) {
            logic[i].weight = weights[i];
            logic[i].allowReselection = reselectable;
        }
        roundAssets.m_boxesPerIndex = {static_cast<int32_t>(weights.size())};
        VerticalWheelGrid* grid = VerticalWheelGrid::create(host, roundAssets);
        if (grid == nullptr) return nullptr;
        host->addChild(grid);
        if (!grid->placeBoxes(1000, looks, logic)) return nullptr;
        grid->setListener(&gridListener);
        grid->setRoundAnimator(std::make_shared<RecordingAnimator>(gridListener.events));
        return grid;
    }
    // Steps until the listener hears `event`, at most a minute's worth; the frames stepped.
    int stepUntil(const std::string& event) {
        int frames = 0;
        // Looks at the last event, so one that is already last costs 0 frames. After 3600 frames
        // it gives up and leaves the failure to the checks of the caller.
        while ((gridListener.events.empty() || gridListener.events.back() != event) && frames < 3600) {
            harness->step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(VerticalWheelGridTest, TheBoxesStandOnOneClippedReelAsTallAsTheirWeights) {
    for (const engine::Size& frame : {engine::Size(2048, 1152), engine::Size(1136, 640)}) {
        SCOPED_TRACE(frame.width);
        startAt(frame);
        prepare();
        VerticalWheelGrid* grid = gridOf({1, 3, 2});
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->getReels().size(), 1u);
        WheelReel* reel = grid->getReels()[0];
        EXPECT_EQ(reel->getContentSize(), screen());
        auto* clipper = dynamic_cast<engine::ClippingRectNode*>(reel->getParent());
        ASSERT_NE(clipper, nullptr);
        EXPECT_EQ(clipper->getParent(), grid);
        // The clipped area is exactly the screen, so the parts of the reel that run past the top
        // or bottom stay hidden.
        EXPECT_EQ(clipper->getClippingRegion(), engine::Rect(0, 0, screen().width, screen().height));
        // Reel and grid list the same boxes in the same order, so an index means the same box in
        // both.
        ASSERT_EQ(reel->getBoxes(), grid->getBoxes());
        // Scaled to the reel's width, as wide as it and edge to edge (the tallest may already
        // have wrapped below the bottom).
        const float scale = screen().width / 200;
        std::vector<const IBoxElement*> sorted;
        for (size_t i = 0; i < 3; ++i) {
            const IBoxElement* box = grid->getBoxes()[i];
            EXPECT_EQ(box->getParent(), reel);
            EXPECT_FLOAT_EQ(box->getContentSize().height,
                            reel_box_scenes::kPanelHeight * static_cast<float>(logic[i].weight));
            EXPECT_FLOAT_EQ(box->getScale(), scale) << i;
            EXPECT_FLOAT_EQ(box->getPositionX(), screen().width / 2) << i;
            sorted.push_back(box);
        }
        // The index order says nothing about the height at which a box stands once one has
        // wrapped, so neighbours are found by sorting on y.
        std::sort(sorted.begin(), sorted.end(),
                  [](const IBoxElement* a, const IBoxElement* b) { return a->getPositionY() < b->getPositionY(); });
        // Three boxes have two seams. At each one the top of the lower box must meet the bottom of
        // the upper one; the tolerance of 0.01 absorbs float rounding of the scaled heights.
        for (size_t i = 0; i + 1 < sorted.size(); ++i) {
            EXPECT_NEAR(sorted[i]->getBoundingBox().getMaxY(), sorted[i + 1]->getBoundingBox().getMinY(), 1e-2f);
        }
    }
}

TEST_F(VerticalWheelGridTest, TheWonBoxIsPickedThenTheReelStopsOnItThenItOpens) {
    // The single weight above 0 forces the draw onto box 2, which lets the test name the winner in
    // its expected events.
    VerticalWheelGrid* grid = gridOf({0, 0, 1, 0});
    ASSERT_NE(grid, nullptr);
    grid->selectBox();
    EXPECT_EQ(gridListener.events, (std::vector<std::string>{"preselection, then", "selection", "picked 2"}));
    EXPECT_TRUE(grid->isSpinning());
    grid->selectBox();  // spinning: nothing
    EXPECT_EQ(gridListener.events.size(), 3u);

    // At least the spin's second, then until box 2 stands on the middle line.
    EXPECT_GT(stepUntil("selected"), 60);
    EXPECT_FALSE(grid->isSpinning());
    IBoxElement* won = grid->getBoxes()[2];
    const WheelReel* reel = grid->getReels()[0];
    // The centre of the won box ends on half the reel's height, whatever position it started from.
    EXPECT_FLOAT_EQ(won->getPositionY(), reel->getContentSize().height / 2);
    EXPECT_EQ(timesPlayed("reel_stop"), 1u);
    // The opening sound has been played by the time "selected" is heard, while "opened 2" comes
    // after the "Open" animation has run. The second count below shows that it is not played again
    // at that end.
    EXPECT_EQ(timesPlayed("open_box"), 1u);
    EXPECT_EQ(won->getState(), IBoxElement::eBoxState::opened);
    EXPECT_FALSE(won->isOpenedWithoutPick());
    harness->step(box_scenes::kOpenEnd - box_scenes::kOpenStart + 2);
    EXPECT_EQ(gridListener.events.back(), "opened 2");
    EXPECT_EQ(timesPlayed("open_box"), 1u);
    // The reel stays where it stopped.
    harness->step(60);
    EXPECT_FLOAT_EQ(won->getPositionY(), reel->getContentSize().height / 2);
}

TEST_F(VerticalWheelGridTest, NothingIsSelectedWhilePickingIsOffOrNoBoxIsLeftToDraw) {
    // Box 0 is the only one that can be drawn, and it may not be drawn twice, so a single
    // selection uses up the round.
    VerticalWheelGrid* grid = gridOf({1, 0}, false);
    ASSERT_NE(grid, nullptr);
    grid->allowPicking(false);
    grid->selectBox();
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isSpinning());

    grid->allowPicking(true);
    EXPECT_TRUE(grid->canSelectBox());
    grid->selectBox();
    // The round counts as used up once box 0 has opened, so the spin and the opening are stepped
    // through first.
    stepUntil("opened 0");
    EXPECT_FALSE(grid->canSelectBox());
    gridListener.events.clear();
    engine::testing::LogCapture log;
    grid->selectBox();
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isSpinning());
    EXPECT_EQ(linesWith(log, "no box is left to draw", "RoundScene.csb"), 1u);
}

TEST_F(VerticalWheelGridTest, ARoundThatCannotStandOnTheReelIsNotBuilt) {
    struct Case {
        const char* message;
        BonusGameGridAssetsConfig::GridType type;
        bool reelRecord;
    };
    // The case without a reel record comes last: it clears the records in the fixture's
    // configuration, and no later step puts them back. The matrix case fails earlier, on the type
    // alone, though its record is there.
    const std::vector<Case> cases = {
        {"Placing algorithm is not registered for current grid (VerticalWheel) type",
         BonusGameGridAssetsConfig::GridType::MATRIX, true},
        {"the grid has no reel record for its reel", BonusGameGridAssetsConfig::GridType::VERTICAL_WHEEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        roundAssets.m_gridConfig.m_type = c.type;
        if (!c.reelRecord) roundAssets.m_gridConfig.m_reelConfigs.clear();
        roundAssets.m_boxesPerIndex = {2};
        useLogic(2);
        VerticalWheelGrid* grid = VerticalWheelGrid::create(host, roundAssets);
        ASSERT_NE(grid, nullptr);
        host->addChild(grid);
        engine::testing::LogCapture log;
        EXPECT_FALSE(grid->placeBoxes(1000, looks, logic));
        EXPECT_EQ(linesWith(log, c.message, "RoundScene.csb"), 1u);
        EXPECT_EQ(boxesUnder(grid), 0u);
        EXPECT_FALSE(grid->canSelectBox());
        grid->selectBox();
        EXPECT_FALSE(grid->isSpinning());
        // Takes the failed grid off the host before the next case adds its own.
        grid->removeFromParent();
    }
    // Spinning a reel that holds no boxes yet is a fault of the caller.
    WheelReel* reel = WheelReel::create(engine::Size(200, 600), roundAssets.m_gridConfig, 0);
    ASSERT_NE(reel, nullptr);
    // The reel was created on its own and never given boxes, so it has no spin strategy, and the
    // call must be reported rather than start a spin.
    engine::testing::expectViolation([&] { reel->spinTo(nullptr, nullptr); },
                                     "'m_spinStrategy' should be initialized here");
}

}  // namespace
