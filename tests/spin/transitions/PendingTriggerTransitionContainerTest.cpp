/*
 * Exercises a container that holds one ordered set of pending trigger transitions per game mode,
 * with one mode current at a time. Initializing a mode makes it current, and reading, updating and
 * erasing then work on that mode's set. The tests cover the order within a set, the separation
 * between modes, independence after copy, assignment and move, and the violations raised when no
 * mode is current or the set is empty.
 */
#include <memory>

#include "level/modes/GameMode.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "../SpinTestSupport.h"

namespace {

TriggerTransition transition(int priority, const std::string& gameMode, int tileId = 1) {
    TriggerTransition result;
    result.priority = priority;
    result.tileId = tileId;
    result.gameMode = std::make_shared<GameMode>(gameMode);
    return result;
}

class PendingTriggerTransitionContainerTest : public ContractTest {
protected:
    PendingTriggerTransitionContainer container;
};

TEST_F(PendingTriggerTransitionContainerTest, SmallestPriorityNumberGoesNextAndEqualNumbersAreOne) {
    container.initializeGameMode("Default");
    EXPECT_FALSE(container.isThereAnyPendingTransitions());
    // This is a reference to the container's own set, so inserts made through it reach the
    // container, and later updates and erasures show up in it.
    auto& pending = container.getCurrentPendingTriggerTranstions();
    pending.insert(transition(3, "Bonus"));
    pending.insert(transition(1, "FreeSpins"));
    EXPECT_EQ(container.getNextTriggerTransition().priority, 1);
    EXPECT_EQ(container.getNextTriggerTransition().gameMode->getName(), "FreeSpins");

    // A second transition of a pending priority is not kept.
    pending.insert(transition(3, "Other", 9));
    ASSERT_EQ(pending.size(), 2u);
    // The set begins with priority 3 although priority 1 goes next, so iteration runs from the
    // largest number down and the next transition sits at the end.
    EXPECT_EQ(pending.begin()->gameMode->getName(), "Bonus");

    // An update replaces the pending transition of its priority.
    container.updateNextTriggerTransition(transition(3, "Other", 9));
    // The update carries priority 3 while priority 1 is next, so it swaps the entry with the equal
    // number, not the one about to run.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending.begin()->gameMode->getName(), "Other");
    EXPECT_EQ(pending.begin()->tileId, 9);

    container.eraseNextTriggerTransition();
    EXPECT_EQ(container.getNextTriggerTransition().priority, 3);
    container.eraseNextTriggerTransition();
    EXPECT_FALSE(container.isThereAnyPendingTransitions());
}

TEST_F(PendingTriggerTransitionContainerTest, EachGameModeKeepsItsOwnPendingSet) {
    container.initializeGameMode("Default");
    container.getCurrentPendingTriggerTranstions().insert(transition(2, "FreeSpins"));
    container.initializeGameMode("FreeSpins");
    EXPECT_FALSE(container.isThereAnyPendingTransitions());
    // Priority 1 would win over the 2 stored for "Default" if the two modes shared a set, which
    // the final check would reveal.
    container.getCurrentPendingTriggerTranstions().insert(transition(1, "Default"));

    container.initializeGameMode("Default");  // the existing set stays as it was
    ASSERT_EQ(container.getCurrentPendingTriggerTranstions().size(), 1u);
    EXPECT_EQ(container.getNextTriggerTransition().priority, 2);
}

// A copy reads and changes its own sets, not the ones of the container it was copied from.
TEST_F(PendingTriggerTransitionContainerTest, CopiesAndMovesKeepTheirOwnCurrentSet) {
    container.initializeGameMode("Default");
    container.getCurrentPendingTriggerTranstions().insert(transition(2, "FreeSpins"));
    PendingTriggerTransitionContainer copy(container);
    // The only transition is erased from the copy; a current set still tied to the source would
    // leave the source empty too.
    copy.eraseNextTriggerTransition();
    EXPECT_FALSE(copy.isThereAnyPendingTransitions());
    EXPECT_TRUE(container.isThereAnyPendingTransitions());

    // A mode met again after the copy is found in the copy's own sets.
    copy.initializeGameMode("FreeSpins");
    copy.initializeGameMode("Default");
    EXPECT_FALSE(copy.isThereAnyPendingTransitions());

    // An assignment drops the sets of the modes met before it.
    PendingTriggerTransitionContainer assigned;
    assigned.initializeGameMode("Default");
    assigned = container;
    assigned.initializeGameMode("FreeSpins");
    assigned.initializeGameMode("Default");
    // "Default" was empty in this container before the assignment, so finding priority 2 after
    // switching away and back shows that the assigned set is the one looked up.
    EXPECT_EQ(assigned.getNextTriggerTransition().priority, 2);
    PendingTriggerTransitionContainer moved(std::move(assigned));
    EXPECT_EQ(moved.getNextTriggerTransition().priority, 2);
    // A fresh container has no current mode, so after this assignment even asking whether anything
    // is pending is a violation, while the moved-to container keeps its transition.
    container = PendingTriggerTransitionContainer();
    expectViolation([&] { container.isThereAnyPendingTransitions(); }, "foundIt != m_pendingTransitions.cend()");
    EXPECT_EQ(moved.getNextTriggerTransition().gameMode->getName(), "FreeSpins");
}

TEST_F(PendingTriggerTransitionContainerTest, MisuseStopsWithItsMessage) {
    // Both calls must come before a valid mode is initialized: the empty name is refused, and the
    // set lookup then finds no current mode.
    expectViolation([&] { container.initializeGameMode(""); }, "!gameModeName.empty()");
    expectViolation([&] { container.getCurrentPendingTriggerTranstions(); }, "foundIt != m_pendingTransitions.cend()");

    container.initializeGameMode("Default");
    // With a mode current but its set empty, the lookup succeeds and the emptiness checks are what
    // stop these calls.
    expectViolation([&] { container.getNextTriggerTransition(); }, "Pending transition stack is empty");
    expectViolation([&] { container.updateNextTriggerTransition(transition(1, "FreeSpins")); },
                    "Pending transition stack is empty");
    expectViolation([&] { container.eraseNextTriggerTransition(); }, "isThereAnyPendingTransitions()");
}

}  // namespace
