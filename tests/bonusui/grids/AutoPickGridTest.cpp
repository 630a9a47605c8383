/*
 * Checks a grid that draws a box by weight and then lets a highlight run around the boxes until it
 * stops on the drawn one. The plan of that run is tested on its own as a list of boxes and delays;
 * the other tests play it on a round scene and read the order of things from the listener's events
 * and from the sounds played. Weights leave one box that can be drawn, so the winner is known in
 * advance. The grid reports the winner before the run starts, and it stays busy until the run is
 * over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "GridScenes.h"
#include "bonusengine/config/BonusGameAutoPickConfig.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusui/grids/AutoPickGrid.h"

using namespace grid_scenes;

namespace {

class AutoPickGridTest : public GridFixture {
protected:
    AutoPickGridTest() {
        // The source of random numbers is shared by the whole process, so it gets a fixed seed
        // here and is reset in the destructor, before another test uses it.
        BonusRandom::seed(7);
        boxAssets.m_flashSfx = "flash_box";
        boxAssets.m_openSfx = "open_box";
        writeSound("flash_box");
        writeSound("open_box");
    }
    ~AutoPickGridTest() override { BonusRandom::reset(); }

    // Boxes in the round scene's placeholders, box i in look i (which highlights with
    // "highlight<i>"), every box of weight 0 but `winner`'s.
    AutoPickGrid* gridOf(size_t boxes, int32_t winner, bool winnerReselectable = true) {
        round = useFixedRound(static_cast<int>(boxes));
        useLooks(boxes);
        useLogic(boxes);
        for (size_t i = 0; i < boxes; ++i) logic[i].weight = static_cast<int32_t>(i) == winner ? 1 : 0;
        // When this is false the box can be drawn once. The others weigh 0, so after that nothing
        // is left to draw.
        logic[static_cast<size_t>(winner)].allowReselection = winnerReselectable;
        // One box for each index: four boxes give {1, 1, 1, 1}, so every placeholder has its own
        // look and with it its own highlight sound.
        roundAssets.m_boxesPerIndex.assign(boxes, 1);
        AutoPickGrid* grid = AutoPickGrid::create(host, roundAssets);
        if (grid == nullptr) return nullptr;
        host->addChild(grid);
        if (!grid->placeBoxes(1000, looks, logic)) return nullptr;
        grid->setListener(&gridListener);
        // The animator writes into the listener's own list, so its events and the grid's end up in
        // one sequence whose order can be compared.
        grid->setRoundAnimator(std::make_shared<RecordingAnimator>(gridListener.events));
        return grid;
    }
    // The boxes highlighted so far, in order.
    std::vector<int> highlights() const {
        std::vector<int> boxes;
        for (const std::string& sound : sounds()) {
            // Finds names that begin with "highlight", nine letters, and reads the rest as the box
            // number: "highlight3" gives 3.
            if (sound.rfind("highlight", 0) == 0) boxes.push_back(std::stoi(sound.substr(9)));
        }
        return boxes;
    }
    size_t played(const std::string& name) const {
        // Kept in a variable so that begin and end belong to the same list; two calls of sounds()
        // could return two different copies.
        const auto all = sounds();
        return static_cast<size_t>(std::count(all.begin(), all.end(), name));
    }

    BasicCSBElement* round = nullptr;
};

TEST_F(AutoPickGridTest, TheRouletteLandsOnTheWinnerAfterTwoLapsThatSlowDown) {
    struct Case {
        const char* what;
        int32_t boxes;
        bool slowDown;
        int32_t winner;
        bool clockwise;
        float duration;  // the run's or the preview's
        std::vector<int32_t> visits;
        std::vector<float> delays;  // empty: the run's, checked below
    };
    // A run makes two laps, goes on to the winner and counts the starting box too. With 4 boxes,
    // clockwise to 1 is 8 + 1 + 1 = 10 visits, and counter-clockwise, where 1 is three steps away,
    // 8 + 3 + 1 = 12. Box 0 counts as a full lap away and not as zero steps, so it takes 8 + 4 + 1
    // = 13.
    const std::vector<Case> cases = {
        {"clockwise to 1", 4, true, 1, true, 2.0f, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, {}},
        {"counter-clockwise to 1", 4, true, 1, false, 2.0f, {0, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1}, {}},
        {"clockwise to 0", 4, true, 0, true, 2.0f, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}, {}},
        {"counter-clockwise to 0", 4, true, 0, false, 2.0f, {0, 3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0}, {}},
        {"a preview lap", 4, false, 0, true, 1.0f, {0, 1, 2, 3, 0}, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}},
        {"a quick preview lap waits the shortest step", 8, false, 0, true, 0.5f, {0, 1, 2, 3, 4, 5, 6, 7, 0},
         std::vector<float>(9, 0.095f)},
        {"no boxes", 0, true, 0, true, 2.0f, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BonusGameAutoPickConfig config;
        config.m_clockwise = c.clockwise;
        (c.slowDown ? config.m_rouletteDuration : config.m_roulettePreviewDuration) = c.duration;
        const auto steps = AutoPickGrid::planRoulette(c.boxes, c.slowDown, c.winner, config);
        std::vector<int32_t> visits;
        std::vector<float> delays;
        for (const auto& step : steps) {
            visits.push_back(step.box);
            delays.push_back(step.delay);
        }
        EXPECT_EQ(visits, c.visits);
        if (!c.delays.empty()) {
            // A preview spreads its duration evenly over the boxes: 1 s over 4 is 0.25 s a step.
            // 0.5 s over 8 would be 0.0625 s, under the shortest step, so 0.095 s is used and the
            // lap lasts longer than asked.
            EXPECT_EQ(delays, c.delays);
            continue;
        }
        // Without boxes there are no steps, and the checks below divide by the first delay.
        if (delays.empty()) continue;
        // The first lap and the step that closes it at one pace, step i after it (l - 1) laps'
        // worth longer: delay / first delay = l^0.25 with l = i - n + 1.
        EXPECT_NEAR(std::accumulate(delays.begin(), delays.end(), 0.0), 2.0, 1e-5);
        for (size_t i = 0; i < delays.size(); ++i) {
            // With 4 boxes, steps 0 to 4 have l = 1, step 5 has l = 2 and step 9 has l = 6, so the
            // tenth delay is 6^0.25, about 1.57 times the first.
            const double l = i <= static_cast<size_t>(c.boxes) ? 1.0 : static_cast<double>(i) - c.boxes + 1;
            EXPECT_NEAR(delays[i] / delays[0], std::pow(l, 0.25), 1e-5) << i;
            EXPECT_GE(delays[i], AutoPickGrid::kMinStepDelay) << i;
        }
    }
}

TEST_F(AutoPickGridTest, TheWinnerIsReportedThenTheRouletteRunsThenItFlashesAndOpens) {
    AutoPickGrid* grid = gridOf(4, 1);
    ASSERT_NE(grid, nullptr);
    grid->selectBox();
    // The three events are there before a single frame has passed: the draw is settled inside
    // selectBox, and the run merely shows it.
    EXPECT_EQ(gridListener.events, (std::vector<std::string>{"preselection, then", "selection", "picked 1"}));
    EXPECT_TRUE(grid->isBusy());
    grid->selectBox();  // busy: nothing
    EXPECT_EQ(gridListener.events.size(), 3u);

    // The last of the ten steps highlights box 1 some 1.75 s in; the run ends at 2 s.
    harness->stepSeconds(1.9);
    // Ten highlights have played, yet the grid is still busy, because the wait that follows the
    // last highlight, about 0.26 s, belongs to the run of 2 s.
    EXPECT_EQ(highlights(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
    EXPECT_TRUE(grid->isBusy());
    EXPECT_EQ(played("flash_box"), 0u);
    harness->stepSeconds(0.2);
    EXPECT_FALSE(grid->isBusy());
    EXPECT_EQ(gridListener.events.back(), "selected");
    EXPECT_EQ(played("flash_box"), 1u);
    EXPECT_EQ(played("open_box"), 0u);

    // "FlashMatched" (frames 41–50), then "Open", at whose end the box reports itself opened.
    harness->step(12);
    EXPECT_EQ(played("open_box"), 1u);
    // The state changes when "Open" starts, but the listener hears "opened 1" only when it ends.
    // Code that needs the finished box has to wait for the event.
    EXPECT_EQ(grid->getBoxes()[1]->getState(), IBoxElement::eBoxState::opened);
    EXPECT_FALSE(grid->getBoxes()[1]->isOpenedWithoutPick());
    EXPECT_EQ(gridListener.events.back(), "selected");
    harness->step(box_scenes::kOpenEnd - box_scenes::kOpenStart + 2);
    EXPECT_EQ(gridListener.events.back(), "opened 1");
    EXPECT_EQ(highlights().size(), 10u);
}

TEST_F(AutoPickGridTest, NothingIsSelectedWhilePickingIsOffOrNoBoxIsLeftToDraw) {
    AutoPickGrid* grid = gridOf(3, 2);
    ASSERT_NE(grid, nullptr);
    grid->allowPicking(false);
    grid->selectBox();
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isBusy());

    // Box 2 is drawn once only; then every box left weighs nothing.
    round->removeFromParent();
    grid = gridOf(3, 2, false);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->canSelectBox());
    grid->selectBox();
    EXPECT_EQ(gridListener.events.back(), "picked 2");
    // Longer than the run of 2 s, so the grid is idle again and the refusal below cannot come from
    // its being busy.
    harness->stepSeconds(2.2);
    EXPECT_FALSE(grid->isBusy());
    EXPECT_FALSE(grid->canSelectBox());
    // Emptied so that whatever turns up afterwards can only come from the refused call.
    gridListener.events.clear();
    engine::testing::LogCapture log;
    grid->selectBox();
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isBusy());
    EXPECT_EQ(linesWith(log, "no box is left to draw", "RoundScene.csb"), 1u);
}

TEST_F(AutoPickGridTest, TheRoundScenesStartRouletteRunsAPreviewLap) {
    // Set before gridOf, which hands the round's assets to the grid when it is created.
    roundAssets.m_gridConfig.m_autoPickConfig.m_roulettePreviewDuration = 1.0f;
    AutoPickGrid* grid = gridOf(4, 1);
    ASSERT_NE(grid, nullptr);
    // The processors have to be on the round before "Intro" plays, or the key that starts the
    // roulette would pass with nobody listening.
    for (const auto& processor : grid->addRoundFrameProcessors()) round->addFrameEventProcessor(processor);
    round->playAnimationSafe("Intro", nullptr, false);
    harness->step(kStartRouletteFrame + 1);
    EXPECT_EQ(highlights(), (std::vector<int>{0}));
    // A highlight every 0.25 s (15 frames), box 0 again at the fifth and last.
    for (size_t i = 0; i < 6; ++i) {
        harness->step(15);
        // After the first 15 frames there are 2 highlights, after the fourth 15 there are 5, and
        // the last two turns show that no sixth one follows.
        EXPECT_EQ(highlights().size(), std::min<size_t>(i + 2, 5)) << i;
    }
    EXPECT_EQ(highlights(), (std::vector<int>{0, 1, 2, 3, 0}));
    // A preview draws nothing: the listener stays silent and the grid is not busy.
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isBusy());
}

TEST_F(AutoPickGridTest, OnlyPlaceholdersHoldAutoPickBoxesAndEachShowsOneReward) {
    struct Case {
        const char* message;
        BonusGameGridAssetsConfig::GridType type;
        bool twoRewards;
    };
    const std::vector<Case> cases = {
        {"Placing algorithm is not registered for current grid type", BonusGameGridAssetsConfig::GridType::MATRIX,
         false},
        {"Placing algorithm is not registered for current grid type",
         BonusGameGridAssetsConfig::GridType::CIRCULAR_WHEEL, false},
        {"only one reward supported", BonusGameGridAssetsConfig::GridType::FIXED_POSITION, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        round = useFixedRound(2);
        roundAssets.m_gridConfig.m_type = c.type;
        // Rows and columns are filled in, so the matrix case is turned down for its type and not
        // for missing dimensions.
        roundAssets.m_gridConfig.m_nRows = roundAssets.m_gridConfig.m_nCols = 2;
        roundAssets.m_boxesPerIndex = {2};
        useLogic(2);
        // Completing the round counts as a second reward next to the one the box already gives.
        // Box 0 keeps a single one.
        logic[1].completesRound = c.twoRewards;
        AutoPickGrid* grid = AutoPickGrid::create(host, roundAssets);
        ASSERT_NE(grid, nullptr);
        host->addChild(grid);
        engine::testing::LogCapture log;
        EXPECT_FALSE(grid->placeBoxes(1000, looks, logic));
        // The message names the scene at fault: the box's for too many rewards, the round's for a
        // grid type that cannot be placed.
        EXPECT_EQ(linesWith(log, c.message, c.twoRewards ? boxAssets.m_csbFile : "RoundScene.csb"), 1u);
        // Placing is all or nothing. In the last case box 0 has nothing wrong with it, and still
        // it must not stay behind.
        EXPECT_EQ(boxesUnder(round), 0u);
        EXPECT_FALSE(grid->canSelectBox());
        grid->selectBox();
        EXPECT_FALSE(grid->isBusy());
        round->removeFromParent();
        harness->step();
    }
}

}  // namespace
