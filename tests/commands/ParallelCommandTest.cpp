/*
 * Checks that a parallel command starts its commands together and completes once, when the last of
 * them has finished. The cases mix synchronous and timed commands, finish them in different
 * orders, and let a queue release the parallel command from within its own completion. The last
 * two tests cover cancelling, which stays with the parallel command, and the refusal of too few
 * commands or of null.
 */
#include <memory>

#include "CommandTestSupport.h"
#include "commands/ActionCommand.h"
#include "commands/CommandQueue.h"
#include "commands/FunctionCommand.h"
#include "commands/ParallelCommand.h"
#include "engine/actions/IntervalActions.h"

namespace {

using ParallelCommandTest = CommandTest;

TEST_F(ParallelCommandTest, CompletesWithItsSlowestCommand) {
    int calls = 0;
    auto parallel = std::make_shared<ParallelCommand>(
        std::make_shared<FunctionCommand>([&] { ++calls; }),
        std::make_shared<ActionCommand>(addNode(), engine::Delay::create(1.0f)));
    int completions = 0;
    parallel->setCompleteCallback([&] { ++completions; });
    parallel->start();
    EXPECT_EQ(calls, 1) << "the synchronous one ran at once";
    EXPECT_EQ(completions, 0);
    // The one-second delay takes 60 steps; 59 leave it a single frame short.
    harness.step(59);
    EXPECT_EQ(completions, 0);
    harness.step(1);
    EXPECT_EQ(completions, 1) << "after one second";
    // Another second shows that the completion is not reported again.
    harness.step(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(ParallelCommandTest, SynchronousCommandsCompleteItInsideStart) {
    CommandQueue queue;
    auto parallel = std::make_shared<ParallelCommand>(instant("A", journal), instant("B", journal));
    parallel->addCommand(instant("C", journal));
    queue.push(parallel);
    queue.push(probe("next", journal));
    // The queue now holds the only reference, so its letting go really destroys the parallel
    // command and the three inside it.
    parallel.reset();
    queue.start();
    // The queue drops the parallel command while its last command is still completing.
    EXPECT_EQ(journal, (Journal{"start A", "start B", "start C", "start next", "gone A", "gone B", "gone C"}));
    // What is left is the probe "next", which has started and waits to be finished.
    EXPECT_EQ(queue.size(), 1u);
}

TEST_F(ParallelCommandTest, CompletesWhateverTheOrderOfItsCommands) {
    auto first = probe("A", journal);
    auto second = probe("B", journal);
    auto third = probe("C", journal);
    auto parallel = std::make_shared<ParallelCommand>(first, second);
    parallel->addCommand(third);
    int completions = 0;
    parallel->setCompleteCallback([&] { ++completions; });
    parallel->start();
    EXPECT_EQ(journal, (Journal{"start A", "start B", "start C"})) << "in insertion order";
    // The last command added finishes first and the middle one last; the completion must follow
    // the number still running, not the position.
    third->finish();
    first->finish();
    EXPECT_EQ(completions, 0);
    second->finish();
    EXPECT_EQ(completions, 1);
}

TEST_F(ParallelCommandTest, CancelDoesNotReachItsCommands) {
    // The inner probe is cancellable, so a forwarded request would be free to act on it and would
    // show in the journal after the two starts.
    auto inner = probe("A", journal, true);
    auto parallel = std::make_shared<ParallelCommand>(inner, probe("B", journal));
    parallel->setCancellable(true);
    parallel->setCompleteCallback([] {});
    parallel->start();
    parallel->requestCancel();
    parallel->cancel();
    EXPECT_EQ(journal, (Journal{"start A", "start B"}));
}

TEST_F(ParallelCommandTest, NeedsTwoCommandsOrMore) {
    // The number of commands is checked in start(), not on construction, so a parallel command may
    // be built empty and filled with addCommand() before it runs.
    for (int count : {0, 1}) {
        SCOPED_TRACE(count);
        auto parallel = std::make_shared<ParallelCommand>();
        for (int i = 0; i < count; ++i) {
            parallel->addCommand(probe("A", journal));
        }
        parallel->setCompleteCallback([] {});
        expectViolation([&] { parallel->start(); }, "Two or more commands should be defined in ParallelCommand.");
    }
    // A null command, in contrast, is refused as soon as it is passed in.
    expectViolation([&] { ParallelCommand parallel(probe("A", journal), nullptr); }, "command != nullptr");
}

}  // namespace
