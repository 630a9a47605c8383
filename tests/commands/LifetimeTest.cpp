/*
 * Checks that a listener owned by a command falls silent when the command is destroyed, and that a
 * registration runs its removal once. Two small commands hold a ListenerRegistration as a member,
 * so the listener's life follows the command's. The tests drop those commands by clearing a queue,
 * by destroying a pool and from inside a dispatch, then send the event again. The order of the
 * journal's entries shows who heard it and who was gone by then.
 */
#include <memory>

#include "CommandTestSupport.h"
#include "commands/ActionCommand.h"
#include "commands/CommandQueue.h"
#include "commands/CommandQueuePool.h"
#include "commands/ListenerRegistration.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"

namespace {

constexpr const char* kEvent = "COMMAND_TEST_EVENT";

void dispatch() { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEvent); }

// Listens for an event from its creation until it is gone, recording each call in the journal.
class ListeningCommand : public ProbeCommand {
public:
    ListeningCommand(std::string label, Journal& journal) : ProbeCommand(label, journal) {
        // The callback keeps its own copy of the label but reaches the journal by reference, so
        // the journal must outlive the command. As a member of the derived class, the registration
        // is destroyed before the ProbeCommand base.
        m_registration = ListenerRegistration::addCustomEventListener(
            kEvent, [this, label, &journal](engine::CustomEvent*) { journal.push_back("heard " + label); });
    }

private:
    ListenerRegistration m_registration;
};

// Listens while it runs; its action ends it.
class ListeningActionCommand : public ActionCommand {
public:
    ListeningActionCommand(engine::Node* node, Journal& journal)
        : ActionCommand(node, engine::Delay::create(1.0f)), m_journal(journal) {}

protected:
    void virtualStart() override {
        // Registering at the start, not in the constructor, means that a queued command of this
        // type hears nothing until its turn. It is done before the base call, so the listener is
        // in place when the delay begins.
        m_registration = ListenerRegistration::addCustomEventListener(
            kEvent, [this](engine::CustomEvent*) { m_journal.push_back("heard action"); });
        ActionCommand::virtualStart();
    }

private:
    Journal& m_journal;
    ListenerRegistration m_registration;
};

using LifetimeTest = CommandTest;

TEST_F(LifetimeTest, AClearedCommandStopsListening) {
    CommandQueue queue;
    auto running = probe("A", journal);
    queue.push(running);
    queue.push(std::make_shared<ListeningCommand>("B", journal));
    queue.start();
    // B is still waiting behind A, yet it hears the event, because it has listened since its
    // construction.
    dispatch();
    EXPECT_EQ(journal, (Journal{"start A", "heard B"}));

    queue.clear();
    dispatch();
    harness.step(5);
    // There is no "gone A" because the local pointer still holds that command after the queue lets
    // go of it.
    EXPECT_EQ(journal, (Journal{"start A", "heard B", "gone B"}));
}

TEST_F(LifetimeTest, DestroyingThePoolMidActionLeavesNothingBehind) {
    auto pool = std::make_unique<CommandQueuePool>();
    std::shared_ptr<CommandQueue> queue = pool->acquireCommandQueue();
    engine::Node* node = addNode();
    queue->push(std::make_shared<ListeningActionCommand>(node, journal));
    queue->push(std::make_shared<ListeningCommand>("B", journal));
    queue->start();
    // Sixty steps make one second, so after 20 the one-second delay is about a third done and its
    // command is still listening.
    harness.step(20);
    dispatch();
    // B comes first: it registered when it was built, the action command only when the queue
    // started.
    EXPECT_EQ(journal, (Journal{"heard B", "heard action"}));

    // This shared pointer has to go as well as the pool, or it would keep the queue and its
    // commands alive.
    queue.reset();
    pool.reset();
    EXPECT_EQ(journal.back(), "gone B");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "the delay stopped with its command";
    const size_t before = journal.size();
    dispatch();
    // Two seconds, well past the end of the one-second delay, so a completion that survived the
    // pool would show.
    harness.step(120);
    EXPECT_EQ(journal.size(), before) << "nothing heard, nothing completed";
}

TEST_F(LifetimeTest, ListenersMayDestroyCommandsDuringADispatch) {
    // The listener ends the queue's run from inside a dispatch; the dispatcher skips the
    // removed listener and the freed command is not touched again.
    auto queue = std::make_unique<CommandQueue>();
    queue->push(std::make_shared<ListeningCommand>("A", journal));
    queue->push(std::make_shared<ListeningCommand>("B", journal));
    auto stopper = ListenerRegistration::addCustomEventListener(kEvent, [&](engine::CustomEvent*) { queue.reset(); },
                                                                 -1);
    dispatch();
    EXPECT_EQ(queue, nullptr);
    EXPECT_EQ(journal, (Journal{"gone A", "gone B"}));
    // The stopper is still registered and resets an already empty pointer, which does nothing; the
    // journal keeps its two entries.
    dispatch();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(LifetimeTest, ARegistrationIsRemovedOnceWhateverHappensFirst) {
    int calls = 0;
    int removals = 0;
    {
        // Two explicit removals and the destructor at the end of the block add up to one call of
        // the function.
        ListenerRegistration registration([&] { ++removals; });
        EXPECT_TRUE(registration.isRegistered());
        registration.remove();
        registration.remove();
        EXPECT_FALSE(registration.isRegistered());
    }
    EXPECT_EQ(removals, 1);

    {
        ListenerRegistration moved([&] { ++removals; });
        ListenerRegistration target = std::move(moved);
        EXPECT_FALSE(moved.isRegistered());
        // The count goes from 1 to 2 as the assignment runs the removal held so far, and to 3 when
        // the block ends and the new one runs. The moved-from object adds nothing.
        target = ListenerRegistration([&] { ++removals; });  // the held one goes first
        EXPECT_EQ(removals, 2);
    }
    EXPECT_EQ(removals, 3);

    // Someone else removed every listener of the event first: the registration's own removal
    // is then a no-op.
    ListenerRegistration listening =
        ListenerRegistration::addCustomEventListener(kEvent, [&](engine::CustomEvent*) { ++calls; });
    dispatch();
    engine::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(kEvent);
    dispatch();
    listening.remove();
    EXPECT_EQ(calls, 1);
}

}  // namespace
