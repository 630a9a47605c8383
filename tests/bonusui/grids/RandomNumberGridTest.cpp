/*
 * Checks a grid that shows one box at a time, draws a winner by weight and rolls through the boxes
 * before it stops on that winner. One selection runs through preselection, pick, rolling, selected
 * animation and opening, and the tests follow it in the shared event list while stepping frames.
 * The random source is global, so the fixture seeds it before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GridScenes.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusui/grids/RandomNumberGrid.h"

using namespace grid_scenes;

namespace {

class RandomNumberGridTest : public GridFixture {
protected:
    RandomNumberGridTest() {
        BonusRandom::seed(3);
        prepare();
    }
    ~RandomNumberGridTest() override { BonusRandom::reset(); }

    // Needed before gridOf. The test that restarts the stage for several frame sizes calls it
    // again after each startAt.
    void prepare() {
        boxAssets.m_openSfx = "open_box";
        writeSound("open_box");
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::RANDOM_ITEM;
        // A second of rolling with a switch every 0.1 s gives about ten switches, which the frame
        // and change counts below are based on.
        roundAssets.m_gridConfig.m_randomItemConfig.m_boxSwitchInterval = 0.1f;
        roundAssets.m_gridConfig.m_randomItemConfig.m_selectionDuration = 1.0f;
    }
    // One box a weight.
    RandomNumberGrid* gridOf(const std::vector<int32_t>& weights, bool reselectable = true) {
        useLooks(1);
        useLogic(weights.size());
        // Weights and reselection have to be in the logic boxes before placeBoxes receives them.
        // With {0, 1, 0} box 1 is the one that can be drawn.
        for (size_t i = 0; i < weights.size(); ++i) {
            logic[i].weight = weights[i];
            logic[i].allowReselection = reselectable;
        }
        roundAssets.m_boxesPerIndex = {static_cast<int32_t>(weights.size())};
        RandomNumberGrid* grid = RandomNumberGrid::create(host, roundAssets);
        if (grid == nullptr) return nullptr;
        host->addChild(grid);
        if (!grid->placeBoxes(1000, looks, logic)) return nullptr;
        grid->setListener(&gridListener);
        // This animator is not told to hold its callback, so a selected box goes on to open
        // without help from the test.
        grid->setRoundAnimator(std::make_shared<RecordingAnimator>(gridListener.events));
        return grid;
    }
    static std::vector<size_t> visible(const IBoxesGrid& grid) {
        std::vector<size_t> shown;
        for (size_t i = 0; i < grid.getBoxes().size(); ++i) {
            if (grid.getBoxes()[i]->isVisible()) shown.push_back(i);
        }
        return shown;
    }
    // Steps until the listener hears `event`, at most a minute's worth; the frames stepped.
    int stepUntil(const std::string& event) {
        int frames = 0;
        // The last event is the one compared, so an event that is already last returns 0 frames.
        // The empty check comes first because back() on an empty vector is undefined. At the cap
        // of 3600 frames the loop gives up without failing the test itself.
        while ((gridListener.events.empty() || gridListener.events.back() != event) && frames < 3600) {
            harness->step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(RandomNumberGridTest, TheBoxesStandOnOneAnotherAndOnlyTheFirstShows) {
    for (const engine::Size& frame : {engine::Size(2048, 1152), engine::Size(1136, 640)}) {
        SCOPED_TRACE(frame.width);
        startAt(frame);
        prepare();
        RandomNumberGrid* grid = gridOf({1, 1, 1});
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getContentSize(), screen());
        ASSERT_EQ(grid->getBoxes().size(), 3u);
        EXPECT_EQ(visible(*grid), (std::vector<size_t>{0}));
        for (const IBoxElement* box : grid->getBoxes()) {
            EXPECT_EQ(box->getParent(), grid);
            EXPECT_EQ(box->getPosition(), engine::Vec2(0, 0));
            // Its reward shows from the start.
            ASSERT_EQ(box->getRewardElements().size(), 1u);
            EXPECT_EQ(amountOf(box->getRewardElements()[0]), "1,000");
        }
    }
}

TEST_F(RandomNumberGridTest, ARoundOfTwoRetriesPicksRollsOpensAndReportsEachWinOnce) {
    RandomNumberGrid* grid = gridOf({1, 1, 1, 1});
    ASSERT_NE(grid, nullptr);
    // With reselection allowed, a box won in one pass can be drawn again in the next, so three
    // selections work on four boxes.
    for (int selection = 0; selection < 3; ++selection) {
        SCOPED_TRACE(selection);
        gridListener.events.clear();
        grid->allowPicking(true);
        grid->selectBox();
        // The pick is reported before the rolling starts: the first box still shows.
        ASSERT_EQ(gridListener.events.size(), 3u);
        EXPECT_EQ(gridListener.events[0], "preselection, then");
        EXPECT_EQ(gridListener.events[1], "selection");
        // The winner depends on the draw, so its number is cut from the event: "picked 2" without
        // its first seven characters leaves "2", from which target becomes 2.
        const std::string won = gridListener.events[2].substr(std::string("picked ").size());
        EXPECT_EQ(gridListener.events[2], "picked " + won);
        const size_t target = std::stoul(won);
        // As the round strategy does when it hears of the pick.
        grid->allowPicking(false);
        EXPECT_TRUE(grid->isScheduled(RandomNumberGrid::kSelectionUpdateKey));
        // A second request while the boxes roll is ignored and leaves the three events as they
        // were.
        grid->selectBox();
        EXPECT_EQ(gridListener.events.size(), 3u);

        // It rolls for a second, then the target shows; a frame later the round hears of it.
        size_t changes = 0;
        std::vector<size_t> before = visible(*grid);
        int frames = 0;
        while (gridListener.events.back() != "selected" && frames < 600) {
            // Taken before every step, so when the loop ends it holds what was visible one frame
            // before "selected" arrived, and that must already be the target.
            before = visible(*grid);
            harness->step();
            ++frames;
            ASSERT_EQ(visible(*grid).size(), 1u);
            // The comparison adds 1 when the visible box differs from the one a frame earlier.
            changes += visible(*grid) != before;
        }
        EXPECT_EQ(before, (std::vector<size_t>{target}));
        // One second at 60 frames a second is 60 frames; the two spare ones leave room for the
        // later report and for rounding.
        EXPECT_GE(frames, 60);
        EXPECT_LE(frames, 62);
        EXPECT_GE(changes, 5u);
        EXPECT_FALSE(grid->isScheduled(RandomNumberGrid::kSelectionUpdateKey));
        // Sounds add up over the whole test, so the count expected is 1, 2 and 3 in turn.
        EXPECT_EQ(timesPlayed("open_box"), static_cast<size_t>(selection) + 1);

        // Opened once, from the stop: reported at the end of its "Open".
        EXPECT_LT(stepUntil("opened " + won), box_scenes::kOpenEnd - box_scenes::kOpenStart + 3);
        EXPECT_EQ(gridListener.events,
                  (std::vector<std::string>{"preselection, then", "selection", "picked " + won, "selected",
                                            "opened " + won}));
        EXPECT_EQ(visible(*grid), (std::vector<size_t>{target}));
        // Another second passes with neither a repeated event nor a repeated sound.
        harness->step(60);
        EXPECT_EQ(gridListener.events.size(), 5u);
        EXPECT_EQ(timesPlayed("open_box"), static_cast<size_t>(selection) + 1);
    }
}

TEST_F(RandomNumberGridTest, NothingIsSelectedWhilePickingIsOffOrNoBoxIsLeftToDraw) {
    RandomNumberGrid* grid = gridOf({0, 1, 0}, false);
    ASSERT_NE(grid, nullptr);
    grid->allowPicking(false);
    grid->selectBox();
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isScheduled(RandomNumberGrid::kSelectionUpdateKey));

    grid->allowPicking(true);
    grid->selectBox();
    EXPECT_EQ(gridListener.events.back(), "picked 1");
    // The only drawable box has to finish opening first; as it may not be selected again, nothing
    // is left to draw.
    stepUntil("opened 1");
    EXPECT_FALSE(grid->canSelectBox());
    gridListener.events.clear();
    engine::testing::LogCapture log;
    grid->selectBox();
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isSelecting());
    EXPECT_EQ(linesWith(log, "no box is left to draw", "RoundScene.csb"), 1u);
}

TEST_F(RandomNumberGridTest, ARoundWithoutBoxesOrWithABrokenBoxIsNotBuilt) {
    roundAssets.m_boxesPerIndex = {};
    RandomNumberGrid* grid = RandomNumberGrid::create(host, roundAssets);
    ASSERT_NE(grid, nullptr);
    host->addChild(grid);
    engine::testing::LogCapture log;
    EXPECT_FALSE(grid->placeBoxes(1000, looks, {}));
    EXPECT_EQ(linesWith(log, "the round has no box to show", "RoundScene.csb"), 1u);
    EXPECT_FALSE(grid->canSelectBox());
    grid->selectBox();
    EXPECT_FALSE(grid->isSelecting());

    useBoxScene({.rewardsPanel = false});
    // The vector holds copies, so it has to be refilled after the box scene has changed.
    looks.assign(1, boxAssets);
    useLogic(2);
    roundAssets.m_boxesPerIndex = {2};
    EXPECT_FALSE(grid->placeBoxes(1000, looks, logic));
    EXPECT_EQ(linesWith(log, "'rewardsPanel' is missing from the box scene's 'nodeReward'", boxAssets.m_csbFile),
              1u);
    // A box that cannot be built stops the whole round, and none of its boxes stays on the grid.
    EXPECT_EQ(boxesUnder(grid), 0u);
}

}  // namespace
