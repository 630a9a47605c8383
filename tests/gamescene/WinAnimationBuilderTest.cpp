/*
 * Drives what is shown after a winning spin: the grid phase, the repeating cycle of wins, and the
 * credit and total texts of the HUD. A test lands the reels on written rows with `spinOn`, then
 * either runs the cycle as an action on the grid layer and steps frames, or calls `showWin` by
 * hand. The builder walks an index over the win manager's list; when the index equals the number
 * of wins, the next step shows all lines and puts it back to 0. `onStartSpin` must come before the
 * grid phase and the cycle, and creating the cycle sets the index to its start.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GridProviderTestSupport.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/TextUtils.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "gamescene/WinAnimationBuilder.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"
#include "spin/transitions/TriggerTransition.h"
#include "engine/scene/ClippingNode.h"
#include "engine/skeleton/SkeletonNode.h"
#include "gamescene/SpinItem.h"
#include "spin/wins/WinManager.h"

namespace {

using engine::testing::expectViolation;
using gridprovidertest::GridWithHudTest;

// Level 1's grid on screen with the HUD over it and a player with 5000 credits. A spin's wins are
// written out as its three rows; every line win sounds "Line_Win_1". The cycle runs on the grid
// layer, one frame being 1/60 s.
class WinAnimationBuilderTest : public GridWithHudTest {
protected:
    WinAnimationBuilderTest() {
        SoundsBank bank;
        // With a single name in the bank, each line win can only ask for this sound, so a test can
        // count its plays.
        bank.lineWinSounds = {"Line_Win_1"};
        soundEngine.applySoundBank(bank);
        // Changing by the difference gives exactly 5000 whatever the player started with.
        player.changeCreditsBy(5000 - player.getCurrentCredits(), false, false, true);
        // The storage is made first because the builder takes a reference to it. Both are
        // optionals so that they can be built here in the body, after the sound bank and the
        // credits are set.
        storage.emplace(rtp, spinner->getSpinnerStateContainer());
        builder.emplace(*hud, *provider, player, spinner->getSpinnerStateContainer(), *storage, soundEngine, modes);
    }
    // The cycle's action calls into the builder. This body runs before the members are destroyed,
    // so the action is gone while the builder still exists.
    ~WinAnimationBuilderTest() override { provider->getGridLayer()->stopAllActions(); }

    // A new spin whose outcome shows these rows, its wins evaluated at a bet of 100; the reels
    // land on it.
    void spinOn(const std::vector<std::string>& rows) {
        // Pins the rows, evaluates them and only then lets the reels run, so the wins are known
        // before the grid stops. The function returns void because ASSERT_EQ needs that. After it
        // the builder has its positions, but the cycle's index has not moved.
        spin();
        pin(rows);
        SpinnerStateContainer& states = spinner->getSpinnerStateContainer();
        states.getWinManager().reset();
        states.getWinManager().calculate(states.getSlotGrid(), 1.0f, 100);
        GridLayer* grid = provider->getGridLayer();
        grid->startSpin();
        // 900 frames are 15 s of game time, a limit that keeps a grid that never stops from
        // hanging the test.
        for (int frame = 0; frame < 900 && grid->getGridStatus() != GridStatus::Stopped; ++frame) harness.step();
        ASSERT_EQ(grid->getGridStatus(), GridStatus::Stopped);
        harness.step(60);  // the landing bounces settle
        // Without this call the grid phase and the cycle stop with "Multiplier tile positions
        // should be defined".
        builder->onStartSpin();
    }
    const WinManager& wins() const { return spinner->getSpinnerStateContainer().getWinManager(); }
    std::string message() const { return harness.findAs<engine::ui::BitmapText>("**/txtMessage")->getString(); }
    // Returns the places of the visible displays in the layer's list, in rising order. A place in
    // that list is compared directly with a win's `winlineId`.
    std::vector<int> shownLines() const {
        std::vector<int> shown;
        const std::vector<WinlineDisplay*>& displays = provider->getWinlineLayer()->getWinlineDisplays();
        for (size_t line = 0; line < displays.size(); ++line) {
            if (displays[line]->isVisible()) shown.push_back(static_cast<int>(line));
        }
        return shown;
    }
    // The grid phase, then the cycle, as after a winning spin.
    void startCycle() {
        builder->runWinAnimations();
        provider->getGridLayer()->runAction(builder->createCycleThroughEachWinAnimation());
    }
    std::vector<engine::Node*> animatedTiles() const {
        return provider->getGridLayer()->getWonTileAnimationManager().getTileAnimationTargets();
    }
    // Steps to `seconds` after the cycle started (its first step runs on the first frame).
    void stepTo(double seconds) {
        // `cycleTime` is a sum of many 1/60 steps and carries rounding errors; the small tolerance
        // prevents one frame too many. Time is counted from the fixture's start and only moves
        // forward, so stepTo(1.0) after stepTo(2.0) does nothing.
        while (cycleTime < seconds - 1e-6) {
            harness.step();
            cycleTime += 1.0 / 60.0;
        }
    }

    PlayerTypeManager playerTypes{player};
    LevelManager rtpLevels{parser, settings->getProgressionMechanic()};
    // Takes the two members above it, so they must stay declared first.
    RTPManager rtp{playerTypes, player, rtpLevels};
    std::optional<GameOutcomeStorage> storage;
    std::optional<WinAnimationBuilder> builder;
    double cycleTime = 0;
};

// Lines 0 (row 1, Lemon), 1 (row 0, Cherry) and 2 (row 2, Bell) win, in the order the win
// manager finds them.
const std::vector<std::string> kThreeLineWins = {"Cherry Cherry Cherry Cherry Cherry", "Lemon Lemon Lemon Lemon Lemon",
                                                 "Bell Bell Bell Bell Bell"};

TEST_F(WinAnimationBuilderTest, TheCycleShowsEachWinASecondApartThenAllLinesWithTheTotalThenStartsAgain) {
    spinOn(kThreeLineWins);
    ASSERT_EQ(wins().getWinData().size(), 3u);
    // The cycle follows the win manager's list, so the expected line of each step is read from
    // that list and not assumed from the line numbers.
    std::vector<int> lineOf;
    for (const WinData& win : wins().getWinData()) lineOf.push_back(win.winlineId);
    startCycle();

    struct Step {
        double at;
        std::vector<int> lines;
        std::string message;
    };
    const std::string total = LocalizationHandler::getLocalizedValue(
        "MESSAGE_GAME_PAYS", 1, TextUtils::formatWithCommas(wins().getCurrentSpinWinCredits(), -1).c_str());
    // Three wins and the all-lines step make a round of four seconds, so the entry at 4.0 repeats
    // the one at 0.0.
    const std::vector<Step> steps = {{0.0, {lineOf[0]}, storage->getTextMessageForWin(0)},
                                     {1.0, {lineOf[1]}, storage->getTextMessageForWin(1)},
                                     {2.0, {lineOf[2]}, storage->getTextMessageForWin(2)},
                                     {3.0, {0, 1, 2}, total},
                                     {4.0, {lineOf[0]}, storage->getTextMessageForWin(0)}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        // Each step is sampled one frame after it is due and one frame before the next. For the
        // step at 1.0 these are frames 61 and 119.
        stepTo(step.at + 1.0 / 60.0);
        EXPECT_EQ(shownLines(), step.lines);
        EXPECT_EQ(message(), step.message);
        // A single win shows one line here, so a list of three can only be the all-lines step,
        // which has neither tile effects nor borders.
        const bool allLines = step.lines.size() == 3;
        EXPECT_EQ(animatedTiles().size(), allLines ? 0u : 5u) << "effects on this win's five symbols only";
        EXPECT_EQ(provider->getGridLayer()->getWonTileAnimationManager().getBorderViews().empty(), allLines);
        stepTo(step.at + 1.0 - 1.0 / 60.0);
        EXPECT_EQ(shownLines(), step.lines) << "nothing changes until the next second";
    }
    EXPECT_FALSE(storage->getTextMessageForWin(0).empty());
}

// A scatter win has no line: its step shows its message and its symbols' effects only; one win
// alternates with the all-lines step.
TEST_F(WinAnimationBuilderTest, AWinWithoutALineShowsNoLineAndOneWinAlternatesWithAllLines) {
    // The three scatters on reels 0, 2 and 4 form the only win; the other cells are mixed so that
    // no line pays.
    spinOn({"Scatter Cherry Scatter Lemon Scatter", "Cherry Lemon Bell Seven Bar", "Bell Seven Bar Cherry Lemon"});
    ASSERT_EQ(wins().getWinData().size(), 1u);
    ASSERT_EQ(wins().getWinData()[0].winlineId, -1);
    startCycle();
    // No lines are expected even in the all-lines step, because the only win has none to show. The
    // index tells the steps apart: 1 after the win with its three effects, 0 after the all-lines
    // step with none.
    const std::vector<std::pair<double, std::vector<int>>> steps = {{0, {}}, {1, {}}, {2, {}}, {3, {}}};
    std::vector<int> indexes;
    for (const auto& [at, lines] : steps) {
        stepTo(at + 1.0 / 60.0);
        EXPECT_EQ(shownLines(), lines) << at;
        EXPECT_EQ(animatedTiles().size(), builder->getCurrentWinIndex() == 1 ? 3u : 0u) << at;
        indexes.push_back(builder->getCurrentWinIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(WinAnimationBuilderTest, StoppingTheGridLayersActionsEndsTheCycle) {
    spinOn(kThreeLineWins);
    startCycle();
    stepTo(1.0 + 1.0 / 60.0);
    // The steps at 0.0 and 1.0 have run, so the index already points past the second win.
    EXPECT_EQ(builder->getCurrentWinIndex(), 2);
    EXPECT_FALSE(animatedTiles().empty());
    provider->stopGridActions();
    EXPECT_TRUE(shownLines().empty());
    EXPECT_TRUE(animatedTiles().empty()) << "the grid's animations cleared at once";
    // Had the action survived, the steps at 2.0, 3.0 and 4.0 would have moved the index by now.
    stepTo(5.0);
    EXPECT_EQ(builder->getCurrentWinIndex(), 2) << "no further step";
    EXPECT_TRUE(shownLines().empty());
}

TEST_F(WinAnimationBuilderTest, TheCycleAndTheGridPhaseNeedThePositionsOfThisSpinCycle) {
    // No `onStartSpin` has run yet for this fresh builder, so both entry points refuse.
    expectViolation([&] { builder->runWinAnimations(); }, "Multiplier tile positions should be defined");
    expectViolation([&] { builder->createCycleThroughEachWinAnimation(); },
                    "Multiplier tile positions should be defined");
    builder->onStartSpin();
    // `onStartSpin` has already defined the positions, so defining them again in the same spin
    // cycle is refused. Calling `onStartSpin` once more is accepted, as `spinOn` does below.
    expectViolation([&] { builder->defineMultiplierTilePositions(); }, "WinAnimationBuilder is not reseted");
    // The index is still negative because no cycle has been created; `onStartSpin` alone does not
    // set it.
    expectViolation([&] { builder->showWin(); }, "win-index must not be negative");
    spinOn(kThreeLineWins);
    // The returned action is dropped; the call matters because it puts the index at the first win.
    builder->createCycleThroughEachWinAnimation();  // not run: the steps are called one by one
    // The index goes 1, 2, 3 over the three wins, and the fourth call shows all lines and returns
    // it to 0.
    for (int step = 0; step < 4; ++step) builder->showWin();
    EXPECT_EQ(builder->getCurrentWinIndex(), 0) << "after the all-lines step";
    builder->showWin();
    EXPECT_EQ(builder->getCurrentWinIndex(), 1);
    // The wins of the next spin cycle are fewer than the index the last cycle reached.
    spinOn({"Cherry Lemon Bell Seven Bar", "Bell Seven Bar Cherry Lemon", "Lemon Bar Cherry Bell Seven"});
    ASSERT_TRUE(wins().getWinData().empty());
    // `onStartSpin` left the index at 1 and no new cycle was created, so 1 is now beyond a list of
    // 0 wins.
    expectViolation([&] { builder->showWin(); }, "Invalid win-index");
}

TEST_F(WinAnimationBuilderTest, ATotalOfZeroShowsNoTotalMessage) {
    spinOn({"Cherry Lemon Bell Seven Bar", "Bell Seven Bar Cherry Lemon", "Lemon Bar Cherry Bell Seven"});
    hud->displayMessage("before");
    builder->createCycleThroughEachWinAnimation();  // not run: the steps are called one by one
    // With no wins the starting index 0 already equals the number of wins, so the first call is
    // the all-lines step. Its total is 0, and the text set before must stay.
    builder->showWin();
    EXPECT_EQ(message(), "before");
}

// Only the Seven has a skeletal win animation in level 1.
TEST_F(WinAnimationBuilderTest, TheGridPhaseLoopsTheSkeletalAnimationsOfTheWonSymbolsAndPlaysOneWinSound) {
    // All three rows win, with the Seven in row 1, so the five skeletons expected below can only
    // belong to that row.
    spinOn({"Cherry Cherry Cherry Cherry Cherry", "Seven Seven Seven Seven Seven", "Bell Bell Bell Bell Bell"});
    ASSERT_EQ(wins().getWinData().size(), 3u);
    builder->runWinAnimations();
    std::vector<engine::SkeletonNode*> skeletons;
    for (engine::Node* child : provider->getGridLayer()->getTileSpineAnimationLayer()->getChildren()) {
        // Children of the layer that are not skeletons are passed over, so the count is of win
        // animations alone.
        if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child)) skeletons.push_back(skeleton);
    }
    ASSERT_EQ(skeletons.size(), 5u);
    for (engine::SkeletonNode* skeleton : skeletons) {
        ASSERT_NE(skeleton->getCurrent(), nullptr);
        EXPECT_TRUE(skeleton->getCurrent()->loop);
    }
    for (int reel = 0; reel < 5; ++reel) {
        EXPECT_FALSE(provider->getGridLayer()->getSpinItem(reel, 1)->isVisible()) << "under its animation";
        // The Cherry row won as well, but it has no skeletal animation to stand in for its items,
        // so they stay visible.
        EXPECT_TRUE(provider->getGridLayer()->getSpinItem(reel, 0)->isVisible());
    }
    const std::vector<std::string> sounds = played();
    // Three line wins could each ask for the sound; the grid phase has to play it once for the
    // whole spin.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Line_Win_1"), 1);
}

TEST_F(WinAnimationBuilderTest, TheHudShowsCreditsTheTotalAndTheFreeSpinPanelOnlyInAFreeSpinMode) {
    spinOn(kThreeLineWins);
    builder->runHudLayerWinAnimations();
    const std::string total = TextUtils::formatWithCommas(wins().getCurrentSpinWinCredits(), -1);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtWinAmount")->getString(), total);
    EXPECT_EQ(builder->getCreditsWithoutLevelUpBonus(), 5000);
    auto freeSpinWin = [&] { return harness.findAs<engine::ui::BitmapText>("**/txtFreeSpinWinValue")->getString(); };
    // The panel's text before the mode changes. It must differ from the total, or the later match
    // would prove nothing.
    const std::string before = freeSpinWin();
    EXPECT_NE(before, total) << "Default has no free spins";

    TriggerTransition transition;
    transition.priority = 1;
    transition.tileId = 7;
    transition.gameMode = gameMode("FreeSpins");
    // The transition is queued by hand and then processed, which makes FreeSpins the active mode;
    // the assertion below confirms it before the HUD is run again.
    modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
    modes.processNextTriggerTransition(false);
    ASSERT_EQ(modes.getActiveTransitionGameMode()->getName(), "FreeSpins");
    storage->setCurrentGameMode(modes.getActiveTransitionGameMode());  // as the spinner tells it
    builder->runHudLayerWinAnimations();
    EXPECT_EQ(freeSpinWin(), total);

    // Taking away the whole balance leaves 0, the first value the HUD phase refuses.
    player.changeCreditsBy(-player.getCurrentCredits(), false, false, true);
    expectViolation([&] { builder->runHudLayerWinAnimations(); }, "credits should be greater than 0");
}

}  // namespace
