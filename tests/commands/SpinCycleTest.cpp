/*
 * Checks how one spin is turned into a queue of commands, and how the runner plays such cycles one
 * after another until a state brings no win. Seeded spins are repeated until one has the wanted
 * shape, and the commands then work on the state that spin left behind. The journal is shared by
 * the recording win presentation, which adds "onStartSpin" when a cycle starts, and the probe
 * behind the runner, which adds "start after" once the runner is done. Tests that play a cascade
 * build the level's grid before entering the cascade mode.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/PlayedSounds.h"
#include "SpinCycleTestSupport.h"
#include "commands/CommandQueue.h"
#include "commands/spincycle/SpinCycleCommand.h"
#include "commands/spincycle/SpinCycleRunnerCommand.h"
#include "commands/spincycle/WinCycleAnimationCommand.h"
#include "commonui/LocalizationHandler.h"
#include "engine/ui/BitmapText.h"
#include "level/properties/FreeSpinCountProperty.h"

namespace {

// Each entry's debug name, with "*" when it is cancellable.
std::vector<std::string> entries(const CommandQueue& queue) {
    std::vector<std::string> names;
    for (const std::shared_ptr<Command>& command : queue.getCommands()) {
        names.push_back(command->getName() + (command->isCancellable() ? "*" : ""));
    }
    return names;
}

class SpinCycleQueueTest : public SpinCycleTest {
public:
    // Cascade spins keep their free spins, so that every spin is played in the cascade mode.
    void playInCascade() { enter("Cascade"); }
    // Inside a spinUntil condition this runs after the spin just played, so it refills the count
    // for the next one.
    void keepCascading() { manager.getActiveFreeSpinCountProperty()->setValue(5); }

    // The endless win cycle calls back into winAnimations. It is stopped here, while that base
    // class member still exists.
    ~SpinCycleQueueTest() override { gridLayer.node->stopAllActions(); }

    std::shared_ptr<SpinCycleRunnerCommand> runner() {
        return factory->createSpinCycleRunnerCommand(winAnimations, queueBuilder, popAndDrop, hud);
    }
    // Steps frames until the probe behind the runner starts; false after `frames`.
    bool stepUntilAfterStarts(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Looking before stepping means that a probe which has already started costs no frame.
            if (std::find(journal.begin(), journal.end(), "start after") != journal.end()) {
                return true;
            }
            harness.step(1);
        }
        return false;
    }
    // How often the pop-and-drop sound of the cascade mode has started.
    size_t pops() {
        // The sound's name comes from popAndDropData, which buildLevelGrid() fills, so the grid
        // has to be built first.
        const std::string sound = popAndDropData.getPopAndDropAnimationDataForGameMode("Cascade").getSoundName();
        const std::vector<std::string> played = test_support::playedSounds(harness.audio());
        return static_cast<size_t>(std::count(played.begin(), played.end(), test_support::soundName(sound)));
    }
    int cycles() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "onStartSpin")); }
    std::string hudMessage() { return harness.findAs<engine::ui::BitmapText>("**/txtMessage")->getString(); }
};

TEST_F(SpinCycleQueueTest, EachKindOfSpinGetsItsCycleEntries) {
    const std::vector<std::string> start = {"mysteryCommand", "transformCommand"};
    const std::vector<std::string> wins = {"mysteryCommand", "transformCommand", "afterSpinDelay",
                                           "runWinAnimationsCommand", "winCycleAnimationCommand"};
    // The same five entries as for a plain win, but in a cascade the last two can be cancelled.
    const std::vector<std::string> cascadingWins = {"mysteryCommand", "transformCommand", "afterSpinDelay",
                                                    "runWinAnimationsCommand*", "winCycleAnimationCommand*"};
    // FivePlusOfKindCommand belongs to every cascade step expected here, with or without five of a
    // kind. Such a win adds only "delayAnimationsCommand*" before this tail: 5 + 1 + 3 = 9 entries
    // instead of 8.
    const std::vector<std::string> popAndDropTail = {"FivePlusOfKindCommand", "PopAndDropDelay*", "PopAndDropCommand"};
    auto join = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* title;
        bool cascade;
        // Takes the fixture as an argument, so the table's lambdas need no capture.
        std::function<bool(SpinCycleQueueTest&)> wanted;
        std::vector<std::string> expected;
    } cases[] = {
        {"no win", false, [](SpinCycleQueueTest& t) { return !t.isWin(); }, start},
        {"a win", false, [](SpinCycleQueueTest& t) { return t.isWin() && !t.isFivePlusOfKind() && !t.hasExpansions(); },
         wins},
        {"five of a kind", false, [](SpinCycleQueueTest& t) { return t.isFivePlusOfKind() && !t.hasExpansions(); },
         join(wins, {"delayAnimationsCommand*"})},
        {"a cascade step", true, [](SpinCycleQueueTest& t) { return t.isWin() && !t.isFivePlusOfKind(); },
         join(cascadingWins, popAndDropTail)},
        {"a cascade step with five of a kind", true, [](SpinCycleQueueTest& t) { return t.isFivePlusOfKind(); },
         join(join(cascadingWins, {"delayAnimationsCommand*"}), popAndDropTail)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reopen();
        if (c.cascade) {
            playInCascade();
        }
        ASSERT_TRUE(spinUntil([&] {
            if (c.cascade) {
                keepCascading();
            }
            return c.wanted(*this);
        }));
        // Built only after the search, because the entries depend on the state the last spin
        // stopped on. The queue is read but never started.
        std::shared_ptr<CommandQueue> cycle = queueBuilder.createSpinCycleCommandQueue();
        EXPECT_EQ(entries(*cycle), c.expected);
        cycle->clear();
    }
}

TEST_F(SpinCycleQueueTest, ACascadeOfThreeStepsPlaysFourCyclesEachOnTheStateTheLastOneReached) {
    buildLevelGrid();
    playInCascade();
    // Three steps, none of them five of a kind (that step would add its celebration): a candidate
    // spin is played from a seed of its own, its states are looked at one by one, and the spin
    // found is played again from its seed.
    auto playFrom = [&](uint32_t seed) {
        RandomNumberGenerator::seed(seed);
        NumberUtils::seed(seed);
        keepCascading();
        playSpin();
    };
    auto cleanCascadeFrom = [&](uint32_t seed) {
        playFrom(seed);
        // Read before the loop, which uses the states up. With three steps, four states are
        // examined: the one the spin stopped on and one for each step.
        const int steps = spinner.getCascadeStepCount();
        bool fivePlus = isFivePlusOfKind();
        for (int step = 0; step < steps; ++step) {
            states().useNextStoredState();
            fivePlus = fivePlus || isFivePlusOfKind();
        }
        return steps == 3 && !fivePlus;
    };
    uint32_t seed = 1;
    while (seed < 20000 && !cleanCascadeFrom(seed)) ++seed;
    ASSERT_LT(seed, 20000u);
    // The search has used up the states of the spin it found, so the same seed is played again to
    // get them back.
    playFrom(seed);
    ASSERT_EQ(spinner.getCascadeStepCount(), 3);
    struct Seen {
        size_t storedStates;
        bool finalHeld;
        bool win;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // Called from onStartSpin(), so each cycle records the state it begins with.
    winAnimations.onStart = [&] {
        seen.push_back({states().getStoredStateCount(), states().hasFinalState(), isWin()});
    };
    // A text other than the default, so that the check at the end proves the runner replaced it.
    hud->displayMessage("a win");
    queue.push(runner());
    queue.push(probe("after", journal));
    queue.start();

    // Allows 3 seconds of 60 frames for each of the 4 cycles, 720 frames in all.
    ASSERT_TRUE(stepUntilAfterStarts(4 * 60 * 3));
    // The first cycle plays the state already in use, with two stored and the final one held. The
    // next two cycles take the stored states, 2 to 1 to 0, and the fourth takes the final state,
    // which has no win. That is why the win animations run three times, not four.
    EXPECT_EQ(seen, (std::vector<Seen>{{2, true, true}, {1, true, true}, {0, true, true}, {0, false, false}}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "runWinAnimations"), 3);
    EXPECT_EQ(hudMessage(), LocalizationHandler::_getLocalizedValue("MESSAGE_HOLD_SPIN"));
    // The next cycle takes its queue while the last one still removes its final entry.
    EXPECT_EQ(pool.getQueueCount(), 2u) << "the cycles' queues are handed out again";
}

TEST_F(SpinCycleQueueTest, ACancelRequestDuringThePopAndDropPauseStartsTheDropAtOnce) {
    buildLevelGrid();
    playInCascade();
    ASSERT_TRUE(spinUntil([&] {
        keepCascading();
        return spinner.getCascadeStepCount() == 1 && !isFivePlusOfKind();
    }));
    queue.push(runner());
    queue.push(probe("after", journal));
    queue.start();
    harness.step(6 + 30);  // the short pause, then half a second of the pop-and-drop pause
    ASSERT_EQ(cycles(), 1);

    // No frame is stepped between this count and the next, so the one extra pop can only come from
    // cancel() itself.
    const size_t popsBefore = pops();
    queue.cancel();
    EXPECT_EQ(pops(), popsBefore + 1) << "the tiles began to pop inside the request";
    EXPECT_EQ(cycles(), 1) << "the next cycle waits for the drop to land";
    EXPECT_TRUE(stepUntilAfterStarts(4 * 60)) << "the next cycle runs without the request";
    // One cycle for the spin and one for its single cascade step.
    EXPECT_EQ(cycles(), 2);
}

TEST_F(SpinCycleQueueTest, NoWinEndsTheRunnerInsideStartWithTheDefaultTexts) {
    ASSERT_TRUE(spinUntil([&] { return !isWin(); }));
    hud->displayMessage("a win");
    queue.push(runner());
    queue.push(probe("after", journal));
    // No frames are stepped in this test: the cycle, the runner's end and the probe's start all
    // have to happen within this call.
    queue.start();
    EXPECT_EQ(cycles(), 1);
    EXPECT_EQ(journal.back(), "start after");
    EXPECT_EQ(hudMessage(), LocalizationHandler::_getLocalizedValue("MESSAGE_HOLD_SPIN"));
}

TEST_F(SpinCycleQueueTest, NeitherTheRunnerNorTheCycleCanBeCancelled) {
    auto runnerCommand = runner();
    auto cycle = factory->createSpinCycleCommand(winAnimations, queueBuilder);
    EXPECT_EQ(runnerCommand->getName(), "SpinCycleRunnerCommand");
    EXPECT_EQ(cycle->getName(), "SpinCycleCommand");
    expectViolation([&] { runnerCommand->cancel(); }, "SpinCycleRunnerCommand is not cancelable command");
    expectViolation([&] { cycle->cancel(); }, "SpinCycleCommand is not cancelable command");
    // Before it has started, the cycle has no queue to pass a request on to and treats that as a
    // violation, while the runner below accepts the request.
    expectViolation([&] { cycle->requestCancel(); }, "m_commandQueue should not be null.");
    runnerCommand->requestCancel();  // no cycle yet: nothing to pass on
}

TEST_F(SpinCycleQueueTest, TheWinCycleGoesOnAfterItsCommandAndStopsWhenCancelled) {
    auto winCycle = factory->createWinCycleAnimationCommand(gridLayer.node, winAnimations);
    EXPECT_EQ(winCycle->getName(), "winCycleAnimationCommand");
    winCycle->setCancellable(true);
    queue.push(winCycle);
    queue.push(probe("after", journal));
    queue.start();
    EXPECT_EQ(journal, (Journal{"start after"})) << "completed inside start";
    // A win is shown at once and then one every 60 frames, so 121 frames are enough for the third.
    harness.step(121);
    EXPECT_EQ(winAnimations.shownWins, 3);
    // The command completed long ago, yet cancelling it must still stop the action it left
    // running. Without that, the next 120 frames would show more wins.
    winCycle->cancel();
    harness.step(120);
    EXPECT_EQ(winAnimations.shownWins, 3);
}

}  // namespace
