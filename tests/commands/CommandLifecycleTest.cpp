#include <memory>

#include "CommandTestSupport.h"
#include "commands/FunctionCommand.h"

namespace {

using CommandLifecycleTest = CommandTest;

TEST_F(CommandLifecycleTest, StartsWithTheAlwaysTrueCondition) {
    EXPECT_TRUE(Command::m_trueConditionPredicate());
    auto command = probe("A", journal);
    int callbacks = 0;
    command->setCompleteCallback([&] { ++callbacks; });
    command->start();
    EXPECT_EQ(journal, (Journal{"start A"}));
    EXPECT_TRUE(command->isStarted());
    EXPECT_FALSE(command->isComplete());
    EXPECT_EQ(callbacks, 0);

    command->finish();
    EXPECT_TRUE(command->isComplete());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CommandLifecycleTest, FalseConditionSkipsTheWorkButFiresTheCallbackOnce) {
    auto command = probe("A", journal);
    int callbacks = 0;
    int evaluations = 0;
    command->setCompleteCallback([&] { ++callbacks; });
    command->setProcessCondition([&] {
        ++evaluations;
        return false;
    });
    EXPECT_EQ(evaluations, 0) << "the condition is evaluated at the start, not before";
    command->start();
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(journal.empty()) << "no work for a skipped command";
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(command->isStarted());
    EXPECT_FALSE(command->isComplete());
}

TEST_F(CommandLifecycleTest, ACallbackMayDestroyItsCommand) {
    // The owner drops its last reference from inside the callback, as a queue does.
    std::shared_ptr<Command> owned = std::make_shared<FunctionCommand>([] {});
    int callbacks = 0;
    owned->setCompleteCallback([&] {
        ++callbacks;
        owned.reset();
    });
    owned->start();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(owned, nullptr);

    std::shared_ptr<Command> skipped = probe("A", journal);
    skipped->setProcessCondition([] { return false; });
    skipped->setCompleteCallback([&] { skipped.reset(); });
    skipped->start();
    EXPECT_EQ(skipped, nullptr);
}

TEST_F(CommandLifecycleTest, CancelStopsWithoutCallback) {
    auto command = probe("A", journal, true);
    int callbacks = 0;
    command->setCompleteCallback([&] { ++callbacks; });
    command->start();
    EXPECT_TRUE(command->isCancellable());
    command->cancel();
    EXPECT_FALSE(command->isCancellable()) << "cancelling clears the flag";
    EXPECT_FALSE(command->isComplete());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(journal, (Journal{"start A", "cancel A"}));
}

TEST_F(CommandLifecycleTest, ProgrammingErrorsStopWithTheirMessage) {
    struct Case {
        const char* message;
        void (*run)(Journal&);
    } cases[] = {
        {"Command::complete can be called only once",
         [](Journal& journal) {
             auto command = probe("A", journal);
             command->setCompleteCallback([] {});
             command->start();
             command->finish();
             command->finish();
         }},
        {"Command is already started",
         [](Journal& journal) {
             auto command = probe("A", journal);
             command->setCompleteCallback([] {});
             command->start();
             command->start();
         }},
        {"Calling cancel on a non-cancellable command",
         [](Journal& journal) {
             auto command = probe("A", journal);
             command->cancel();
         }},
        {"Calling cancel on a non-cancellable command",
         [](Journal& journal) {
             // A second cancel: the first one cleared the flag.
             auto command = probe("A", journal, true);
             command->cancel();
             command->cancel();
         }},
        {"Invalid condition predicate",
         [](Journal& journal) { probe("A", journal)->setProcessCondition(CommandConditionPredicate()); }},
        {"Complete callback of a command is invalid",
         [](Journal& journal) { probe("A", journal)->setCompleteCallback(CommandCompleteCallback()); }},
        {"Setting a complete callback to a completed command",
         [](Journal& journal) {
             auto command = probe("A", journal);
             command->setCompleteCallback([] {});
             command->start();
             command->finish();
             command->setCompleteCallback([] {});
         }},
        {"Complete callback of a command is not set",
         [](Journal& journal) {
             auto command = probe("A", journal);
             command->setProcessCondition([] { return false; });
             command->start();
         }},
        {"Should not be null.", [](Journal&) { FunctionCommand command{std::function<void()>()}; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        expectViolation([&] { test.run(journal); }, test.message);
    }
}

}  // namespace
