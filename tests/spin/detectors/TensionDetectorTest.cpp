/*
 * Pins small grids and checks from which reel the tension sequence starts, that is, the reel after
 * the earliest near miss of a trigger, or -1 when there is none. The fixture opens a level with
 * two scatter triggers and hands the detector that level's winlines and triggers. Most tests then
 * pin rows, run a detection and read the start reel. The detector keeps its result between calls,
 * so a query answers for the last detection that really ran.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/SpinnerStateFixture.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/detectors/TensionDetector.h"
#include "spin/rules/TriggerRuleByCountPerGrid.h"
#include "spin/tiles/MegaTileProperty.h"

namespace {

std::shared_ptr<ITriggerRule> scatterRule(int count) {
    TriggerPayTableRowByCount row;
    row.count = count;
    row.gameModeProperties.addProperty(std::make_shared<FreeSpinCountProperty>(10, 10));
    return std::make_shared<TriggerRuleByCountPerGrid>(TriggerPayTableByCountContainer{row}, new ScatterAlgorithm());
}

Trigger scatterTrigger(int tileId, int count) {
    Trigger trigger;
    trigger.tileId = tileId;
    trigger.priority = tileId;
    trigger.changeGameModeTo = "FreeSpins";
    trigger.triggerRule = scatterRule(count);
    return trigger;
}

// Five reels of three rows; S triggers with three anywhere, T with two.
class TensionDetectorTest : public spin_support::SpinnerStateTest {
protected:
    // The detector member is built before this body runs, so the winlines and triggers, which
    // exist only once the level is open, reach it through setters.
    TensionDetectorTest() {
        open({{pinned::plainTile("S", 1), pinned::plainTile("T", 2), pinned::plainTile("A", 3)},
              {3, 3, 3, 3, 3},
              {{1, 1, 1, 1, 1}},
              {},
              {scatterTrigger(1, 3), scatterTrigger(2, 2)}});
        detector.setWinlines(&gameModeManager.getCurrentWinlines());
        detector.setTriggers(&gameModeManager.getCurrentTriggers());
        detector.setTensionSequenceEnabled(true);
    }

    int startReelFor(const std::vector<std::string>& rows) {
        pin(rows);
        detector.detectTension(container().getSlotGrid());
        return detector.getStartReelPosition();
    }

    TensionDetector detector{container()};
};

TEST_F(TensionDetectorTest, TheReelAfterTheEarliestNearMiss) {
    struct Case {
        const char* what;
        std::vector<std::string> grid;
        int startReel;
    };
    // A near miss is one tile short of the count. In the last case S (needs three) has its second
    // tile on reel 3, which gives 4, while T (needs two) has its first on reel 2, which gives 3;
    // the smaller wins. A near miss completed on reel 4 leaves no reel to start at, hence -1.
    const Case cases[] = {
        {"two scatters on reels 1 and 2", {"A S A A A", "A A S A A", "A A A A A"}, 3},
        {"the second scatter on the last reel", {"A S A A A", "A A A A S", "A A A A A"}, -1},
        {"a single scatter", {"A A S A A", "A A A A A", "A A A A A"}, -1},
        {"three scatters: the second one counts", {"S S S A A", "A A A A A", "A A A A A"}, 2},
        {"the two-tile trigger one short on reel 0", {"T A A A A", "A A A A A", "A A A A A"}, 1},
        {"the earlier of two triggers", {"A S T A A", "A A A S A", "A A A A A"}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startReelFor(c.grid), c.startReel) << c.what;
    }
}

TEST_F(TensionDetectorTest, AWideMegaTileKeepsTheGridWithoutTension) {
    // This grid gives 3 without a mega tile, so the -1 below comes from the mark alone.
    pin({"A S A A A", "A A S A A", "A A A A A"});
    mark(TilePosition(3, 2), std::make_shared<MegaTileProperty>(2));
    detector.detectTension(container().getSlotGrid());
    EXPECT_EQ(detector.getStartReelPosition(), -1);

    // A mega tile one reel wide is no obstacle.
    pin({"A S A A A", "A A S A A", "A A A A A"});
    mark(TilePosition(3, 2), std::make_shared<MegaTileProperty>(1));
    detector.detectTension(container().getSlotGrid());
    EXPECT_EQ(detector.getStartReelPosition(), 3);
}

TEST_F(TensionDetectorTest, ADisabledSequenceDetectsNothingAndRefusesTheQuery) {
    EXPECT_EQ(startReelFor({"A S A A A", "A A S A A", "A A A A A"}), 3);
    detector.setTensionSequenceEnabled(false);
    expectViolation([&] { detector.getStartReelPosition(); },
                    "Attempting the get tension sequence reel position when tension sequence is not enabled.");
    // Had this detection run, a grid without scatters would give -1. The 3 read after enabling
    // again shows that the disabled call left the earlier result in place.
    pin({"A A A A A", "A A A A A", "A A A A A"});
    detector.detectTension(container().getSlotGrid());
    detector.setTensionSequenceEnabled(true);
    EXPECT_EQ(detector.getStartReelPosition(), 3);
}

TEST_F(TensionDetectorTest, ConfigurationRules) {
    expectViolation([&] { detector.setWinlines(nullptr); }, "winlines should not be Null.");
    expectViolation([&] { detector.setTriggers(nullptr); }, "triggers should not be Null.");
    TensionDetector unconfigured(container());
    unconfigured.setTensionSequenceEnabled(true);
    pin({"A A A A A", "A A A A A", "A A A A A"});
    // With neither pointer set the winlines are named first, so they must be supplied before the
    // missing triggers can be seen.
    expectViolation([&] { unconfigured.detectTension(container().getSlotGrid()); }, "m_winlines is null");
    unconfigured.setWinlines(&gameModeManager.getCurrentWinlines());
    expectViolation([&] { unconfigured.detectTension(container().getSlotGrid()); }, "m_triggers is null");
}

}  // namespace
