/*
 * Checks when a strategy's command queue starts, finishes and drops its commands, with
 * PlayerPicksStrategy as the owner of the queue. The tests push commands by hand and read two
 * traces: what the commands' own functions recorded, and the "Executing" and "Finished" lines that
 * queueLines() picks from the crash log. The last two tests destroy the strategy with work still
 * queued, then step the frames on to show that no late callback reports, pays or keeps the grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StrategyScenes.h"
#include "bonusengine/strategies/PlayerPicksStrategy.h"
#include "bonusengine/strategies/commands/CallFuncCommand.h"
#include "bonusengine/strategies/commands/CallFuncCommandWithCallback.h"
#include "bonusengine/strategies/commands/DelayCommand.h"
#include "engine/base/WeakRef.h"

using namespace strategy_scenes;

namespace {

class BonusCommandQueueTest : public StrategyFixture {
protected:
    // rfind(prefix, 0) looks at position 0 alone, which makes it a starts-with test. Other crash
    // log lines are dropped and the log's order is kept, so a test can compare the whole result
    // exactly.
    std::vector<std::string> queueLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : javaPart->crashLogLines()) {
            if (line.rfind("Executing command: ", 0) == 0 || line.rfind("Finished command: ", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(BonusCommandQueueTest, OnAnEmptyQueueAFunctionRunsAndLeavesBeforeThePushReturns) {
    PlayerPicksStrategy strategy(kLevel, kBet, round, outcome, roundAssets);
    int calls = 0;
    EXPECT_TRUE(strategy.pushCommand(std::make_shared<CallFuncCommand>([&] { ++calls; })));
    // No frame was stepped: the function ran and left the queue inside pushCommand().
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(strategy.getQueuedCommandCount(), 0u);
    EXPECT_EQ(queueLines(),
              (std::vector<std::string>{"Executing command: CallFuncCommand", "Finished command: CallFuncCommand"}));
}

TEST_F(BonusCommandQueueTest, ACommandWhoseConditionFailsIsNotQueued) {
    PlayerPicksStrategy strategy(kLevel, kBet, round, outcome, roundAssets);
    EXPECT_FALSE(strategy.pushCommand(std::make_shared<CallFuncCommand>(nullptr)));
    EXPECT_FALSE(strategy.pushCommand(std::make_shared<CallFuncCommandWithCallback>(nullptr)));
    EXPECT_EQ(strategy.getQueuedCommandCount(), 0u);
    // A refused command writes neither line, so the refusal comes before it is executed.
    EXPECT_TRUE(queueLines().empty());
}

TEST_F(BonusCommandQueueTest, CommandsRunInOrderEachStartingInsideThePreviousCompletion) {
    PlayerPicksStrategy strategy(kLevel, kBet, round, outcome, roundAssets);
    std::vector<std::string> seen;
    // Keeps the completion the queue hands to the first command; until it is called, everything
    // behind that command waits.
    std::function<void()> finishFirst;
    strategy.pushCommand(std::make_shared<CallFuncCommandWithCallback>([&](std::function<void()> done) {
        seen.push_back("first runs");
        finishFirst = done;
    }));
    strategy.pushCommand(std::make_shared<CallFuncCommand>([&] { seen.push_back("second runs"); }));
    strategy.pushCommand(std::make_shared<DelayCommand>(scene, 0.5f));
    strategy.pushCommand(std::make_shared<CallFuncCommand>([&] { seen.push_back("after the delay"); }));
    EXPECT_EQ(seen, std::vector<std::string>{"first runs"});
    // The running command still counts: one running and three waiting make 4.
    EXPECT_EQ(strategy.getQueuedCommandCount(), 4u);
    finishFirst();
    seen.push_back("first's completion returned");
    EXPECT_EQ(seen, (std::vector<std::string>{"first runs", "second runs", "first's completion returned"}));
    finishFirst();  // a second completion is no completion
    // Two commands have left; the running delay and the function behind it remain. Had the
    // repeated completion counted, it would have ended the delay early.
    EXPECT_EQ(strategy.getQueuedCommandCount(), 2u);
    // 0.6 s outlasts the 0.5 s delay, whose end also runs the last function.
    harness->stepSeconds(0.6);
    EXPECT_EQ(seen.back(), "after the delay");
    EXPECT_EQ(strategy.getQueuedCommandCount(), 0u);
    EXPECT_EQ(queueLines(), (std::vector<std::string>{
                                "Executing command: CallFuncCommandWithCallback",
                                "Finished command: CallFuncCommandWithCallback",
                                "Executing command: CallFuncCommand",
                                "Finished command: CallFuncCommand",
                                "Executing command: DelayCommand",
                                "Finished command: DelayCommand",
                                "Executing command: CallFuncCommand",
                                "Finished command: CallFuncCommand",
                            }));
}

TEST_F(BonusCommandQueueTest, ADestroyedRoundDropsItsQueueAndNoLateCallbackReachesIt) {
    round.boxes = {coinBox(1.0f, 4)};
    auto strategy = play<PlayerPicksStrategy>(false);
    ASSERT_NE(strategy, nullptr);
    // A flight that runs, with a delay queued behind it on the grid.
    std::function<void()> finishFlight;
    strategy->pushCommand(std::make_shared<CallFuncCommandWithCallback>(
        [&](std::function<void()> done) { finishFlight = std::move(done); }));
    int afterDelay = 0;
    strategy->pushCommand(std::make_shared<DelayCommand>(strategy->getGrid(), 0.2f));
    strategy->pushCommand(std::make_shared<CallFuncCommand>([&] { ++afterDelay; }));
    // Taken before the reset because the strategy is the way to its grid; the grid stays in the
    // scene and outlives it.
    IBoxesGrid* grid = strategy->getGrid();
    strategy.reset();
    // The queue this completion belonged to is gone, so the delay must not start: 0.5 s later,
    // well past its 0.2 s, afterDelay is still 0.
    finishFlight();
    harness->stepSeconds(0.5);
    EXPECT_EQ(afterDelay, 0);
    EXPECT_EQ(grid->getListener(), nullptr);
    // The grid still takes taps; nobody hears them.
    EXPECT_TRUE(tap(grid->getBoxes()[0]));
    harness->stepSeconds(kSettle);
    EXPECT_TRUE(delegate.reports.empty());
    // Nothing the round queued keeps its grid once the round's scene goes.
    const engine::WeakRef<IBoxesGrid> weakGrid(grid);
    target->removeFromParent(true);
    harness->step();
    EXPECT_TRUE(weakGrid.expired());
}

TEST_F(BonusCommandQueueTest, ARoundDestroyedWhileAPickIsAppliedLeavesNothingRunning) {
    round.boxes = {coinBox(1.0f, 4)};
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    IBoxesGrid* grid = strategy->getGrid();
    ASSERT_TRUE(tap(grid->getBoxes()[0]));
    // Stops at the first frame on which the pick has queued something. The limit of 300 frames
    // ends the loop if that never happens, and the assertion after it then fails.
    for (int frame = 0; frame < 300 && strategy->getQueuedCommandCount() == 0; ++frame) harness->step();
    ASSERT_GT(strategy->getQueuedCommandCount(), 0u);
    strategy.reset();
    harness->stepSeconds(kSettle);
    EXPECT_TRUE(delegate.reports.empty());
    // The pick was under way but not yet paid, and it is not paid afterwards either.
    EXPECT_EQ(coins(), 0);
}

}  // namespace
