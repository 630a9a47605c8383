/*
 * Drives a CommandQueue with probe commands that write what happens to them into one shared
 * journal, then compares the whole journal, so a wrong order fails as surely as a missing step. A
 * probe ends when the test calls finish(), and the queue moves on inside that call, so no frames
 * are stepped here. A "gone" line marks the release of the last reference: a probe the test still
 * holds leaves no such line. The pool tests at the end check when a queue is handed out again and
 * who keeps it alive.
 */
#include <memory>

#include "CommandTestSupport.h"
#include "commands/CommandQueue.h"
#include "commands/CommandQueuePool.h"
#include "commands/FunctionCommand.h"

namespace {

using CommandQueueTest = CommandTest;

TEST_F(CommandQueueTest, SynchronousCommandsAllRunInsideOneStart) {
    CommandQueue queue;
    std::vector<int> calls;
    for (int i = 1; i <= 3; ++i) {
        // The number is captured by value, so each command keeps its own; a reference to the loop
        // variable would dangle by the time the queue starts.
        queue.push(std::make_shared<FunctionCommand>([&calls, i] { calls.push_back(i); }));
    }
    EXPECT_TRUE(calls.empty()) << "push starts nothing";
    queue.start();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(CommandQueueTest, AFalseConditionSkipsOneCommandAndTheNextStarts) {
    CommandQueue queue;
    auto skipped = probe("A", journal);
    skipped->setProcessCondition([] { return false; });
    queue.push(skipped);
    queue.push(probe("B", journal));
    queue.start();
    // No "gone A" appears although the queue has dropped A, because the test still holds it in
    // skipped.
    EXPECT_EQ(journal, (Journal{"start B"})) << "A's work never runs";
    EXPECT_TRUE(skipped->isStarted());
    EXPECT_FALSE(skipped->isComplete());
    EXPECT_EQ(queue.size(), 1u) << "A left the queue once";
}

TEST_F(CommandQueueTest, PushOntoARunningQueueWaitsForEarlierCommands) {
    CommandQueue queue;
    auto first = probe("A", journal);
    queue.push(first);
    queue.start();
    auto second = probe("B", journal);
    queue.push(second);
    queue.push(instant("C", journal));
    queue.start();  // harmless on a running queue
    EXPECT_EQ(journal, (Journal{"start A"}));

    first->finish();
    EXPECT_EQ(journal, (Journal{"start A", "start B"}));
    // C completes inside its own start, so this one call ends B, starts C and releases C before it
    // returns.
    second->finish();
    EXPECT_EQ(journal, (Journal{"start A", "start B", "start C", "gone C"}))
        << "each finished command is dropped as the queue moves on";
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(CommandQueueTest, CancelKeepsNonCancellableCommandsAndDropsTheOthers) {
    CommandQueue queue;
    auto running = probe("A", journal);
    auto cancellable = probe("B", journal, true);
    auto waiting = probe("C", journal);
    queue.push(running);
    queue.push(cancellable);
    queue.push(waiting);
    queue.start();
    // The queue is now B's only owner, so "gone B" below shows when cancel lets go of it: after C
    // has been asked too, not in the middle of the walk.
    cancellable.reset();

    queue.cancel();
    EXPECT_EQ(journal, (Journal{"start A", "request A", "cancel B", "request C", "gone B"}));
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.front(), running) << "the running command keeps running";

    running->finish();
    EXPECT_EQ(journal.back(), "start C");
    EXPECT_EQ(queue.front(), waiting);
}

TEST_F(CommandQueueTest, CancelStopsARunningCancellableFrontAndStartsTheNext) {
    CommandQueue queue;
    auto front = probe("A", journal, true);
    queue.push(front);
    queue.push(probe("B", journal));
    queue.start();
    queue.cancel();
    // B is asked before it starts: the waiting commands are all dealt with first, and only then
    // does the queue move on to the next survivor.
    EXPECT_EQ(journal, (Journal{"start A", "cancel A", "request B", "start B"}));
    EXPECT_FALSE(front->isComplete());
    EXPECT_EQ(queue.size(), 1u);
}

TEST_F(CommandQueueTest, CancellingEverythingLeavesAnEmptyQueue) {
    CommandQueue queue;
    queue.push(probe("A", journal, true));
    queue.push(probe("B", journal, true));
    queue.start();
    queue.cancel();
    EXPECT_TRUE(queue.isEmpty());
    // B never starts, although A ahead of it was cancelled. Both are released only after both
    // cancels, so a command stays alive while the cancel is still going through the queue.
    EXPECT_EQ(journal, (Journal{"start A", "cancel A", "cancel B", "gone A", "gone B"}));
}

// Ends at once when asked to cancel, as a command whose inner queue runs out does.
class EndsOnRequest : public ProbeCommand {
public:
    using ProbeCommand::ProbeCommand;
    // Completes the command while the queue is still inside cancel(), so the front changes under
    // the running walk. The base call comes first to put "request" in the journal ahead of
    // whatever the completion sets off.
    void requestCancel() override {
        ProbeCommand::requestCancel();
        finish();
    }
};

TEST_F(CommandQueueTest, ACancelRequestThatEndsTheRunningCommandMovesTheQueueOn) {
    CommandQueue queue;
    queue.push(std::make_shared<EndsOnRequest>("A", journal));
    queue.push(probe("B", journal, true));
    queue.push(probe("C", journal));
    queue.start();
    queue.cancel();
    // A's completion starts B inside the cancel; B is then cancelled in its turn and C runs.
    EXPECT_EQ(journal, (Journal{"start A", "request A", "start B", "cancel B", "request C", "start C", "gone A",
                                "gone B"}));
    // C is not cancellable and was only asked, so it is the one left, now running.
    EXPECT_EQ(queue.size(), 1u);
}

TEST_F(CommandQueueTest, ClearKeepsOnlyARunningFront) {
    {
        CommandQueue idle;
        idle.push(probe("A", journal));
        idle.push(probe("B", journal));
        idle.clear();
        EXPECT_TRUE(idle.isEmpty());
        EXPECT_EQ(journal, (Journal{"gone A", "gone B"})) << "dropped unstarted, neither cancelled nor notified";
        idle.clear();  // nothing to do
    }
    // The idle half left its own lines behind; without this they would be mixed into the
    // expectations for the running queue.
    journal.clear();
    CommandQueue running;
    auto front = probe("A", journal);
    running.push(front);
    running.push(probe("B", journal, true));
    running.start();
    running.clear();
    EXPECT_EQ(running.size(), 1u);
    EXPECT_EQ(running.front(), front);
    // Clear neither cancels nor asks the front, and B goes without a "cancel" line even though it
    // is cancellable.
    EXPECT_EQ(journal, (Journal{"start A", "gone B"}));
    front->finish();
    EXPECT_TRUE(running.isEmpty());
}

TEST_F(CommandQueueTest, DropAllLetsARunningFrontGoToo) {
    CommandQueue queue;
    queue.push(probe("A", journal));
    queue.push(probe("B", journal));
    queue.start();
    // The test holds neither probe, so both are destroyed inside this call, the front first.
    queue.dropAll();
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(journal, (Journal{"start A", "gone A", "gone B"})) << "neither cancelled nor notified";
    queue.dropAll();  // nothing to do
}

TEST_F(CommandQueueTest, EmptyQueuesRefuseToStartOrCancel) {
    CommandQueue queue;
    expectViolation([&] { queue.start(); }, "Starting an empty command queue");
    expectViolation([&] { queue.cancel(); }, "Cancelling an empty command queue");
}

TEST_F(CommandQueueTest, PoolHandsOutIdleQueuesAgain) {
    CommandQueuePool pool;
    std::shared_ptr<CommandQueue> first = pool.acquireCommandQueue();
    // Idle means empty, not unreferenced: first is still held here and the same queue comes back.
    // A caller that needs two separate queues must fill one before acquiring the other.
    EXPECT_EQ(pool.acquireCommandQueue(), first) << "an empty queue is idle";

    auto busy = probe("A", journal);
    first->push(busy);
    first->start();
    std::shared_ptr<CommandQueue> second = pool.acquireCommandQueue();
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.getQueueCount(), 2u);

    busy->finish();
    // Both queues are empty at this point, so the choice between them shows the order of
    // preference.
    EXPECT_EQ(pool.acquireCommandQueue(), first) << "the first queue in creation order that ran empty";
    EXPECT_EQ(pool.getQueueCount(), 2u);
}

TEST_F(CommandQueueTest, PoolKeepsAQueueAliveWhileItUnwinds) {
    CommandQueuePool pool;
    std::shared_ptr<CommandQueue> queue = pool.acquireCommandQueue();
    // The queue's user lets go of it from inside the last command, as a finished spin cycle does.
    queue->push(std::make_shared<FunctionCommand>([&queue] { queue.reset(); }));
    queue->push(instant("B", journal));
    std::shared_ptr<CommandQueue> held = queue;
    // The extra reference is gone again before the start, so only the test's pointer and the pool
    // share the queue.
    held.reset();
    // The first command clears the very pointer this call goes through. B still has to run from
    // the same queue, so it is the pool's reference that keeps the queue alive until start
    // returns.
    queue->start();
    EXPECT_EQ(queue, nullptr);
    EXPECT_EQ(journal, (Journal{"start B", "gone B"}));
    EXPECT_EQ(pool.getQueueCount(), 1u);
    EXPECT_TRUE(pool.acquireCommandQueue()->isEmpty());
}

}  // namespace
