/*
 * Drives a spinner state container through storing, replaying and restoring states on a grid of
 * three reels and three rows. The tests write known rows into the current grids, queue copies with
 * storeState and step through them with useNextStoredState. Copies come back in the order they
 * were stored, and the state that was current when the replay began follows as the last one.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/SpinnerStateFixture.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"

namespace {

using Rows = std::vector<std::string>;

class SpinnerStateContainerTest : public spin_support::SpinnerStateTest {
protected:
    SpinnerStateContainerTest() {
        open({{pinned::lineTile("A", 1, {PayTableRowByCount(3, 10, 0)}), pinned::plainTile("B", 2),
               pinned::plainTile("C", 3)},
              {3, 3, 3},
              {{1, 1, 1}}});
    }
};

TEST_F(SpinnerStateContainerTest, CascadeStepsAreShownInOrderAndThenTheFinalOutcome) {
    const Rows beforeStep1{"B B B", "A A A", "C C C"};
    const Rows beforeStep2{"C C C", "A A A", "B B B"};
    const Rows final{"B C B", "C B C", "B C B"};
    SpinnerStateContainer& states = container();

    // The A row lies on the win line, so this state has one win. The check has to run before
    // storeState, or the copy would be queued without that win.
    pin(beforeStep1);
    states.getWinManager().checkForWin(states.getSlotGrid(), 100);
    states.storeState();
    pin(beforeStep2);
    states.storeState();
    pin(final);
    states.getWinManager().checkForWin(states.getSlotGrid(), 100);
    const auto finalState = states.getCurrentState();
    ASSERT_EQ(states.getStoredStateCount(), 2u);

    states.useNextStoredState();
    EXPECT_EQ(slotRows(), beforeStep1);
    EXPECT_TRUE(states.hasFinalState());
    // A stored copy keeps the wins of its own moment.
    EXPECT_EQ(states.getWinManager().getWinData().size(), 1u);

    states.useNextStoredState();
    EXPECT_EQ(slotRows(), beforeStep2);

    // Both copies are used up, so this call brings back the held final state and ends the hold.
    states.useNextStoredState();
    EXPECT_EQ(slotRows(), final);
    EXPECT_EQ(states.getCurrentState(), finalState);
    EXPECT_TRUE(states.getWinManager().getWinData().empty());
    EXPECT_FALSE(states.hasFinalState());
    EXPECT_EQ(states.getStoredStateCount(), 0u);
}

TEST_F(SpinnerStateContainerTest, WithoutStoredStatesNothingChanges) {
    SpinnerStateContainer& states = container();
    pin({"A A A", "B B B", "C C C"});
    const auto current = states.getCurrentState();
    states.useNextStoredState();
    states.restoreStoredState();
    EXPECT_EQ(states.getCurrentState(), current);
    EXPECT_EQ(slotRows(), (Rows{"A A A", "B B B", "C C C"}));
}

TEST_F(SpinnerStateContainerTest, AStoredCopyOwnsItsGridsAndTheFinalStateIsHeldOnce) {
    SpinnerStateContainer& states = container();
    pin({"A A A", "B B B", "C C C"});
    states.storeState();
    states.storeState();
    const auto original = states.getCurrentState();
    // Changing the current grids leaves the copies as they were.
    states.getSlotGrid().setSlotTile(tile("C"), TilePosition(0, 0));

    states.useNextStoredState();
    EXPECT_EQ(slotRows(), (Rows{"A A A", "B B B", "C C C"}));
    EXPECT_NE(states.getCurrentState(), original);
    states.storeFinalState();  // already held: the original stays the final state
    // The second copy is still queued, and restoring is refused as long as the queue is not empty.
    expectViolation([&] { states.restoreStoredState(); }, "m_spinnerStatesQueue.empty()");
    // The first call takes the second copy, the next one the original, which shows the C set
    // above.
    states.useNextStoredState();
    states.useNextStoredState();
    EXPECT_EQ(states.getCurrentState(), original);
    EXPECT_EQ(slotRows(), (Rows{"C A A", "B B B", "C C C"}));
}

}  // namespace
