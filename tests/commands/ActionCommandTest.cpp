/*
 * Checks how an ActionCommand ties its completion to an engine action run on a node. The tests
 * build a command around a delay, a sequence or a targeted action, start it by hand or through a
 * CommandQueue, and step the harness frame by frame. What they watch is the completion counter,
 * the node's count of running actions and, for ownership, reference counts. A callback must be set
 * before start in the tests that count completions, and nothing advances between calls to step.
 */
#include <memory>

#include "CommandTestSupport.h"
#include "commands/ActionCommand.h"
#include "commands/CommandQueue.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace {

// Frames are 1/60 s. A delay run between frames completes in the action phase of the frame in
// which its deadline is reached: a 1.0 s delay in the 60th frame, a 0.5 s one in the 30th.
class ActionCommandTest : public CommandTest {
protected:
    // The callback captures the fixture, so a command that fired after the test object was gone
    // would write to a dead counter.
    std::shared_ptr<ActionCommand> delayCommand(float seconds) {
        auto command = std::make_shared<ActionCommand>(node, engine::Delay::create(seconds));
        command->setCompleteCallback([this] { ++completions; });
        return command;
    }

    engine::Node* node = addNode();
    int completions = 0;
};

TEST_F(ActionCommandTest, CompletesInTheFrameItsActionEndsAndOnlyThen) {
    auto command = delayCommand(1.0f);
    command->start();
    EXPECT_TRUE(command->isRunning());
    harness.step(59);
    EXPECT_EQ(completions, 0) << "not one frame early";
    harness.step(1);
    EXPECT_EQ(completions, 1) << "in the 60th frame";
    EXPECT_TRUE(command->isComplete());
    EXPECT_FALSE(command->isRunning());
    // Two more seconds would expose a delay that repeats or a callback that fires again.
    harness.step(120);
    EXPECT_EQ(completions, 1) << "exactly once";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Cancelled at frame 30 of 60, then stepped far past the deadline: the action has to leave the
// node at once, and completion stays false instead of counting the cancel as an end.
TEST_F(ActionCommandTest, ACancelledCommandNeverCompletes) {
    auto command = delayCommand(1.0f);
    command->setCancellable(true);
    command->start();
    harness.step(30);
    command->cancel();
    EXPECT_FALSE(command->isRunning());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    harness.step(120);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(command->isComplete());
}

TEST_F(ActionCommandTest, DelayedFunctionIsCalledInTheFrameTheCommandCompletes) {
    int calls = 0;
    // Starts at -1 so that a callback that never ran differs from one that ran before the
    // function, which would store 0.
    int callsSeenAtCompletion = -1;
    auto command = std::make_shared<ActionCommand>(
        node, engine::Sequence::create(engine::Delay::create(0.5f), engine::CallFunction::create([&] { ++calls; })));
    command->setCompleteCallback([&] { callsSeenAtCompletion = calls; });
    command->start();
    harness.step(29);
    EXPECT_EQ(calls, 0);
    harness.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callsSeenAtCompletion, 1) << "the function runs first, then the command completes, same frame";
}

// Completion may not happen inside start, so a caller can still act between start and the next
// frame even when the delay is zero.
TEST_F(ActionCommandTest, AZeroDelayCompletesInTheNextFrameNotInsideStart) {
    auto command = delayCommand(0.0f);
    command->start();
    EXPECT_EQ(completions, 0);
    harness.step(1);
    EXPECT_EQ(completions, 1);
}

// Built without a node: the command takes its target from the action itself. The 0.5 s move ends
// after 30 frames.
TEST_F(ActionCommandTest, TargetedActionRunsOnItsForcedTarget) {
    engine::Node* other = addNode();
    auto command = std::make_shared<ActionCommand>(engine::TargetedAction::create(
        other, engine::MoveTo::create(0.5f, engine::Vec2(100, 0))));
    command->setCompleteCallback([this] { ++completions; });
    EXPECT_EQ(command->getTarget(), other);
    command->start();
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    harness.step(30);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(other->getPosition().x, 100.0f);
}

// Counts are compared with a baseline because the scene and the autorelease pool hold references
// of their own.
TEST_F(ActionCommandTest, HoldsItsNodeAndActionUntilDestroyed) {
    engine::FiniteAction* action = engine::Delay::create(0.25f);
    const unsigned nodeCount = node->getReferenceCount();
    const unsigned actionCount = action->getReferenceCount();
    auto command = std::make_shared<ActionCommand>(node, action);
    EXPECT_EQ(node->getReferenceCount(), nodeCount + 1);
    EXPECT_EQ(action->getReferenceCount(), actionCount + 1);

    // The autorelease pool drains at the end of each frame; the command's own reference keeps
    // the action for a later start.
    harness.step(3);
    command->setCompleteCallback([this] { ++completions; });
    command->start();
    harness.step(15);
    EXPECT_EQ(completions, 1);

    // Read again after the run, so the last check measures just the reference given up by the
    // destructor.
    const unsigned heldCount = node->getReferenceCount();
    command.reset();
    EXPECT_EQ(node->getReferenceCount(), heldCount - 1);
}

// Destruction counts as a stop: the delay is taken off the node at frame 10, and its callback must
// not fire at frame 60.
TEST_F(ActionCommandTest, DestroyedWhileRunningStopsItsSequence) {
    auto command = delayCommand(1.0f);
    command->start();
    harness.step(10);
    command.reset();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    harness.step(120);
    EXPECT_EQ(completions, 0);
}

TEST_F(ActionCommandTest, ItsQueueMayDropItFromInsideItsCompletion) {
    // The queue holds the only reference: the command is destroyed while its own sequence is
    // still in the step that completed it.
    CommandQueue queue;
    // 0.1 s is six frames, so the step below ends exactly where the delay completes and the queue
    // moves on.
    queue.push(std::make_shared<ActionCommand>(node, engine::Delay::create(0.1f)));
    queue.push(instant("next", journal));
    queue.start();
    harness.step(6);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(journal, (Journal{"start next", "gone next"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The constructor itself rejects these, before any start. With a single null argument there is no
// action to take a target from, and the target message is the one reported.
TEST_F(ActionCommandTest, RefusesAMissingNodeOrAction) {
    expectViolation([&] { ActionCommand command(nullptr, engine::Delay::create(1.0f)); }, "Target should not be null.");
    expectViolation([&] { ActionCommand command(node, nullptr); }, "Action should not be null.");
    expectViolation([&] { ActionCommand command(nullptr); }, "Target should not be null.");
}

}  // namespace
