/*
 * Drives MeterDetector through whole spins and checks fills, reached exit points, transitions and
 * the stored JSON text. The fixture pairs a detector with a MeterStateSerialiser over a real file,
 * so a test can drop both objects and come back to the same stored fills. A test hands over its
 * meters with setMeters, then spins: the grid is filled, the detector is reset and the grid is
 * searched for meter tiles. A reached exit point waits until its meter is activated, and only then
 * can its transition be taken. Stored fills are found by meter name, so tests that re-enter the
 * level use new names when they need a fresh start value.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../rigging/PlayerTestSupport.h"
#include "level/extraflags/AffectedMetersExtraFlag.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "level/data/SlotTile.h"
#include "spin/grid/SlotGrid.h"
#include "spin/meters/MeterDetector.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/transitions/TriggerTransition.h"

namespace {

// The defaults suit tests that look only at fills. Tests about transitions pass their own
// priority, which is how they tell the resulting transitions apart.
MeterExitPoint exitPoint(int value, int priority = 1, const std::string& target = "MeterBonus") {
    MeterExitPoint point(value, priority);
    point.changeGameModeTo = target;
    point.transitionType = TransitionType::DirectFreeSpinPopup;
    return point;
}

// Takes the vector by value and moves it into a shared, read-only list, so the same list can be
// handed to a second detector after the level is re-entered.
std::shared_ptr<const std::vector<Meter>> metersOf(std::vector<Meter> meters) {
    return std::make_shared<const std::vector<Meter>>(std::move(meters));
}

// A tile that moves the meters named in `effects` by the paired amounts.
SlotTile meterTile(int id, std::vector<AffectedMeter> effects) {
    SlotTile tile;
    tile.id = id;
    tile.name = "MeterTile" + std::to_string(id);
    auto flag = std::make_shared<AffectedMetersExtraFlag>();
    flag->affectedMeters = std::move(effects);
    tile.extraFlags.affectedMetersExtraFlag = flag;
    return tile;
}

// Three reels of two rows, plain tiles everywhere but where a test puts meter tiles. Level 7,
// game mode "Default", files under the temporary writable path.
class MeterDetectorTest : public PlayerTest {
protected:
    // The grid must be configured with the row counts before a tile is placed, and `plain` must be
    // filled in before the first spin puts it on the grid.
    MeterDetectorTest() {
        plain.id = 1;
        plain.name = "Plain";
        grid.configure(&rows);
        enterLevel();
    }

    // A new serialiser and detector over the same files, as after leaving the level or a restart.
    void enterLevel() {
        // The old detector was built on the old serialiser, so it goes first; replacing the
        // serialiser before it would leave the detector with a dangling reference if it keeps one.
        detector.reset();
        serialiser = std::make_unique<MeterStateSerialiser>();
        // The level is set before the game mode name, and both before the detector is built, so
        // the detector starts with a serialiser that is ready to be read.
        serialiser->initialize(7);
        serialiser->setGameModeName("Default");
        detector = std::make_unique<MeterDetector>(*serialiser, *player);
    }

    // One spin whose grid holds `tiles` on its first places (reel by reel) and plain tiles elsewhere.
    void spin(const std::vector<const SlotTile*>& tiles) {
        size_t next = 0;
        for (int reel = 0; reel < 3; ++reel) {
            for (int row = 0; row < 2; ++row) {
                // All six places are rewritten in each spin, so no tile of an earlier spin stays
                // behind. With two tiles given, they land on (0,0) and (0,1) and the other four
                // places are plain; an empty list gives a spin without meter tiles.
                grid.setSlotTile(next < tiles.size() ? tiles[next++] : &plain, TilePosition(reel, row));
            }
        }
        // Results such as the found tile positions belong to one spin, so the detector is reset
        // before it searches the new grid. The fills outlive this reset, which is why spins add
        // up.
        detector->reset();
        detector->detectMeterTriggers(grid);
    }
    // The tile is a local that dies on return. Its address was given to the grid, so the grid
    // should not be searched again until another spin has refilled it.
    void spinMoving(const std::string& meter, int amount) {
        const SlotTile tile = meterTile(9, {{meter, amount}});
        spin({&tile});
    }

    // Reads the text back from disk instead of asking the serialiser, so a test sees just what a
    // later start of the level would load.
    std::string file() { return engine::FileUtils::getInstance()->readText(serialiser->getFilePath(7)); }

    // The grid is configured with the address of this vector, so it is declared before the grid
    // and is destroyed after it.
    std::vector<int> rows{2, 2, 2};
    SlotTile plain;
    SlotGrid grid;
    // Declared before the detector that refers to it: members are destroyed in reverse order, so
    // the detector goes first here too.
    std::unique_ptr<MeterStateSerialiser> serialiser;
    std::unique_ptr<MeterDetector> detector;
};

TEST_F(MeterDetectorTest, FillsStayBetween0And100) {
    struct Case {
        int start;
        std::vector<int> amounts;  // one spin each
        int fill;
    };
    // In the first case 0 + 70 + 70 would be 140 and stops at 100; in the second 50 - 30 - 40
    // would be -20 and stops at 0. The amounts near the limits of int check that a huge move ends
    // at the bound and does not wrap round.
    const Case cases[] = {
        {0, {70, 70}, 100}, {50, {-30, -40}, 0},    {50, {-50}, 0},
        {0, {-5}, 0},       {0, {2147483647}, 100}, {50, {-2147483647}, 0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // The file survives re-entering the level, so a reused name would bring back the fill of
        // the case before. The index in the name lets each case begin at its own start value.
        enterLevel();
        // Two exit points, so reaching one never pins the fill.
        const std::string meterName = "Gauge" + std::to_string(index++);
        // Exit points lie on the side the meter can move to: 100 and 90 for a start of 0,
        // otherwise 0 and 10 below a start of 50.
        detector->setMeters(metersOf(
            {Meter(c.start, meterName, {exitPoint(c.start == 0 ? 100 : 0), exitPoint(c.start == 0 ? 90 : 10)})}));
        for (int amount : c.amounts) {
            spinMoving(meterName, amount);
        }
        EXPECT_EQ(detector->getMeterFillPercent(meterName), c.fill);
    }
}

TEST_F(MeterDetectorTest, OneTileOnSeveralPlacesMovesTheMeterOncePerPlaceAndTheFileFollows) {
    detector->setMeters(metersOf({Meter(0, "M1", {exitPoint(100), exitPoint(80)}), Meter(20, "M2", {exitPoint(0)})}));
    const SlotTile both = meterTile(9, {{"M1", 10}, {"M2", -5}});
    // The tile fills (0,0), (0,1) and (1,0), and its effects count once for each place: M1 goes 0
    // + 3 * 10 = 30 and M2 goes 20 - 3 * 5 = 5.
    spin({&both, &both, &both});
    EXPECT_EQ(detector->getMeterTilePositions(),
              (std::vector<TilePosition>{TilePosition(0, 0), TilePosition(0, 1), TilePosition(1, 0)}));
    EXPECT_EQ(detector->getMeterFillPercent("M1"), 30);
    EXPECT_EQ(detector->getMeterFillPercent("M2"), 5);
    EXPECT_EQ(file(), R"({"Default":{"meters":{"M1":{"state":30},"M2":{"state":5}}}})");
    EXPECT_FALSE(detector->isAnyExitPointReached("M1"));

    spin({});  // nothing moves: nothing is written
    EXPECT_EQ(file(), R"({"Default":{"meters":{"M1":{"state":30},"M2":{"state":5}}}})");
}

// The same tile across spins and game modes: each mode's meters are found by name, whatever
// their order, and a mode without one of them stops with the rule's message.
TEST_F(MeterDetectorTest, AMeterTileMovesTheMetersItNamesInEveryGameMode) {
    const SlotTile both = meterTile(9, {{"M1", 10}, {"M2", -5}});
    detector->setMeters(metersOf({Meter(0, "M1", {exitPoint(100), exitPoint(80)}), Meter(20, "M2", {exitPoint(0)})}));
    // One place and then two places make three moves in total, so the result equals that of one
    // spin with three tiles. It shows that fills add up across spins.
    spin({&both});
    spin({&both, &both});
    EXPECT_EQ(detector->getMeterFillPercent("M1"), 30);
    EXPECT_EQ(detector->getMeterFillPercent("M2"), 5);

    // Another mode lists the meters the other way round, with a third one first.
    detector->setMeters(metersOf({Meter(0, "M0", {exitPoint(100), exitPoint(90)}),
                                  Meter(20, "M2", {exitPoint(40), exitPoint(50)}),
                                  Meter(0, "M1", {exitPoint(100), exitPoint(80)})}));
    spin({&both});
    // The serialiser still uses the name "Default", so M1 and M2 continue from the stored 30 and 5
    // and not from their start values: 30 + 10 = 40 and 5 - 5 = 0. M0 is named by no tile, keeps
    // its start value and does not appear in the file.
    EXPECT_EQ(detector->getMeterFillPercent("M0"), 0);
    EXPECT_EQ(detector->getMeterFillPercent("M1"), 40);
    EXPECT_EQ(detector->getMeterFillPercent("M2"), 0);
    EXPECT_EQ(file(), R"({"Default":{"meters":{"M1":{"state":40},"M2":{"state":0}}}})");

    // This list lacks M2, which the tile still names. The detector has to stop here and not skip
    // the unknown name.
    detector->setMeters(metersOf({Meter(0, "M1", {exitPoint(100), exitPoint(80)})}));
    expectViolation([&] { spin({&both}); }, "Meter name doesn't exist in meter to fill amount container");
}

// Modes entered in turn, some without meters, some naming the same meters in another order:
// each spin moves the meters its tile names, whether the meter tiles are found by a walk over
// the grid or handed over as the places that show them.
TEST_F(MeterDetectorTest, AMeterTileMovesItsMetersAfterEveryModeChange) {
    const SlotTile both = meterTile(9, {{"M1", 5}, {"M2", 5}});  // on two places of every spin
    const Meter m1(0, "M1", {exitPoint(100)});
    const Meter m2(20, "M2", {exitPoint(100)});
    // `m1` and `m2` are the fills expected after the spin. A step that does not spin only changes
    // the meter list, and its two zeros are not checked.
    struct Step {
        std::vector<Meter> meters;
        bool spins;
        int m1;
        int m2;
    };
    // Every spin adds 2 * 5 = 10 to both meters, so M1 runs 10, 20, 30, 40, 50 and M2 runs 30, 40,
    // 50, 60, 70. Steps with no meters or only M1 lie between them to show that nothing remembered
    // from one list is applied to the next.
    const Step steps[] = {
        {{m1, m2}, true, 10, 30}, {{}, false, 0, 0},       {{m1, m2}, true, 20, 40}, {{m2, m1}, true, 30, 50},
        {{}, false, 0, 0},        {{m2, m1}, true, 40, 60}, {{m1}, false, 0, 0},     {{m1, m2}, true, 50, 70},
    };
    // Flips only after a step that spins, so the two ways of finding tiles alternate on the same
    // stored fills.
    bool byPlaces = false;
    for (const Step& step : steps) {
        detector->setMeters(metersOf(step.meters));
        if (!step.spins) continue;
        if (byPlaces) {
            for (int reel = 0; reel < 3; ++reel) {
                for (int row = 0; row < 2; ++row) grid.setSlotTile(&plain, TilePosition(reel, row));
            }
            grid.setSlotTile(&both, TilePosition(0, 1));
            grid.setSlotTile(&both, TilePosition(2, 0));
            detector->reset();
            // Bits count places reel by reel with two rows each, so a place is bit reel * 2 + row:
            // (0,1) is bit 1 and (2,0) is bit 4. The mask has to agree with the tiles set just
            // above.
            detector->detectMeterTriggersAt(grid, 0b10010);
        } else {
            // Places the tile on (0,1) and (2,0), the same places as the mask branch, so one set
            // of expectations serves both.
            spin({&plain, &both, &plain, &plain, &both});
        }
        EXPECT_EQ(detector->getMeterTilePositions(), (std::vector<TilePosition>{TilePosition(0, 1), TilePosition(2, 0)}));
        EXPECT_EQ(detector->getMeterFillPercent("M1"), step.m1) << byPlaces;
        EXPECT_EQ(detector->getMeterFillPercent("M2"), step.m2) << byPlaces;
        byPlaces = !byPlaces;
    }
    EXPECT_EQ(file(), R"({"Default":{"meters":{"M1":{"state":50},"M2":{"state":70}}}})");
}

// Exit points are visited farthest from the start first; a waiting exit point gives way only to
// one that lies farther from the start.
TEST_F(MeterDetectorTest, AFartherExitPointReplacesAWaitingNearerOneNeverTheReverse) {
    detector->setMeters(metersOf({Meter(0, "M1", {exitPoint(50, 1), exitPoint(100, 2)})}));
    // A fill of 60 is past 50 but short of 100, so the nearer exit point starts to wait. With two
    // exit points the fill is not held at 50.
    spinMoving("M1", 60);
    ASSERT_TRUE(detector->isAnyExitPointReached("M1"));
    EXPECT_EQ(detector->getMeterNameToActivationData().at("M1").exitPoint->getExitPoint(), 50);
    EXPECT_TRUE(detector->isNewExitPointReached("M1"));

    spinMoving("M1", 10);  // still past 50 only: nothing new
    EXPECT_FALSE(detector->isNewExitPointReached("M1"));

    // 70 + 40 is cut to 100, which reaches the farther exit point. It replaces the waiting 50 and
    // counts as new, although the meter already had one waiting.
    spinMoving("M1", 40);
    EXPECT_EQ(detector->getMeterNameToActivationData().at("M1").exitPoint->getExitPoint(), 100);
    EXPECT_TRUE(detector->isNewExitPointReached("M1"));
    EXPECT_EQ(detector->getReachedExitPointStartValue("M1"), 0);

    spinMoving("M1", -50);  // back onto 50, which is nearer than the waiting 100
    EXPECT_EQ(detector->getMeterNameToActivationData().at("M1").exitPoint->getExitPoint(), 100);
    EXPECT_FALSE(detector->isNewExitPointReached("M1"));

    // Filled past both in one spin: the farther one is met first.
    enterLevel();
    // A new name is needed because M1 is stored with a fill of 50, while this part has to begin at
    // 0.
    detector->setMeters(metersOf({Meter(0, "M3", {exitPoint(50, 1), exitPoint(100, 2)})}));
    spinMoving("M3", 40);
    // The first spin stops at 40, short of both. The second goes to 100 and crosses 50 and 100
    // together, so 50 never waits.
    spinMoving("M3", 60);
    EXPECT_EQ(detector->getMeterNameToActivationData().at("M3").exitPoint->getExitPoint(), 100);
}

TEST_F(MeterDetectorTest, AnEmptyingMeterReachesItsExitPointAtOrBelowIt) {
    struct Case {
        int amount;
        bool reached;
        int fill;
    };
    // From 100, a move of -70 leaves 30, still above the exit point. -80 lands exactly on 20,
    // which counts as reached; -95 and -100 go below it and are held at 20, as it is the only exit
    // point.
    const Case cases[] = {{-70, false, 30}, {-80, true, 20}, {-95, true, 20}, {-100, true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        enterLevel();
        const std::string name = "Down" + std::to_string(-c.amount);
        detector->setMeters(metersOf({Meter(100, name, {exitPoint(20)})}));
        spinMoving(name, c.amount);
        EXPECT_EQ(detector->isAnyExitPointReached(name), c.reached);
        EXPECT_EQ(detector->getMeterFillPercent(name), c.fill);
    }
}

TEST_F(MeterDetectorTest, ASingleExitPointStopsTheFillAndAnotherMeterOverruns) {
    detector->setMeters(metersOf({Meter(0, "One", {exitPoint(60)}), Meter(0, "Two", {exitPoint(60), exitPoint(90)})}));
    const SlotTile half = meterTile(9, {{"One", 50}, {"Two", 50}});
    const SlotTile more = meterTile(8, {{"One", 20}, {"Two", 20}});
    spin({&half});
    // Both meters would come to 50 + 20 = 70. "One" has a single exit point and is held at 60,
    // while "Two" keeps 70 because it can still go on to 90.
    spin({&more});
    EXPECT_EQ(detector->getMeterFillPercent("One"), 60);
    EXPECT_EQ(detector->getMeterFillPercent("Two"), 70);
    EXPECT_TRUE(detector->isAnyExitPointReached("One"));
    EXPECT_TRUE(detector->isAnyExitPointReached("Two"));
}

TEST_F(MeterDetectorTest, ActivationYieldsOneTransitionAndRestartsTheMeter) {
    MeterExitPoint point = exitPoint(60, 7, "MeterBonus");
    GameModePropertyContainer properties;
    properties.addProperty(std::make_shared<FreeSpinCountProperty>(5, 5));
    point.setGameModeProperties(properties);
    detector->setMeters(metersOf({Meter(10, "M1", {point})}));
    // 10 + 55 = 65 is held at the single exit point 60, which now waits with the current bet of
    // 100.
    spinMoving("M1", 55);
    ASSERT_TRUE(detector->isAnyExitPointReached("M1"));
    EXPECT_TRUE(detector->utilizeActiveTriggerTransitions().empty());  // waiting, not activated

    detector->activateMeter("M1");
    // Activation returns the fill to the start value 10, not to 0, and the bet stays in the file
    // until a later spin.
    EXPECT_EQ(detector->getMeterFillPercent("M1"), 10);
    EXPECT_EQ(file(), R"({"Default":{"meters":{"M1":{"state":10,"betWhenExitPointReached":100.0}}}})");

    const std::vector<TriggerTransition> transitions = detector->utilizeActiveTriggerTransitions();
    ASSERT_EQ(transitions.size(), 1u);
    // The transition comes from a meter and not from a tile on the grid, so it carries -1 as its
    // tile id.
    EXPECT_EQ(transitions[0].tileId, -1);
    EXPECT_EQ(transitions[0].priority, 7);
    EXPECT_EQ(transitions[0].transitionType, TransitionType::DirectFreeSpinPopup);
    ASSERT_NE(transitions[0].gameMode, nullptr);
    EXPECT_EQ(transitions[0].gameMode->getName(), "MeterBonus");
    ASSERT_TRUE(transitions[0].gameMode->hasProperty(GameModeProperty::Type::FreeSpinCount));
    // The pointers must differ: the transition gets its own copy of the property, so changing the
    // count during the started mode cannot alter the exit point, which the meter will use again.
    EXPECT_NE(
        transitions[0]
            .gameMode->getProperties()
            .getProperty<FreeSpinCountProperty>(GameModeProperty::Type::FreeSpinCount)
            .get(),
        point.getGameModeProperties().getProperty<FreeSpinCountProperty>(GameModeProperty::Type::FreeSpinCount).get());
    EXPECT_FALSE(detector->isAnyExitPointReached("M1"));
    // Taking the transitions also removes them, so one activation cannot start the mode twice.
    EXPECT_TRUE(detector->utilizeActiveTriggerTransitions().empty());

    spin({});  // the next spin forgets the bet
    spinMoving("M1", 5);
    EXPECT_EQ(file(), R"({"Default":{"meters":{"M1":{"state":15}}}})");
}

// Spins that move no meter register nothing new, and whatever moves a meter or its waiting exit
// point (a tile, an activation, the transition taken) is looked at again by the next spin.
TEST_F(MeterDetectorTest, QuietSpinsBetweenMovesKeepWhatTheLastMoveReached) {
    detector->setMeters(metersOf({Meter(0, "M1", {exitPoint(50, 1, "MeterBonus")})}));
    struct Step {
        int move;  // 0: a spin without meter tiles
        bool activateAndTake;
        bool reached;
        bool isNew;
        int fill;
    };
    // The third step goes 30 + 30 = 60 and is held at 50, reached and new. The quiet spin after it
    // keeps the exit point waiting but no longer new. After activation the meter restarts at 0,
    // and a move of 60 reaches the same exit point as new again.
    const Step steps[] = {
        {30, false, false, false, 30}, {0, false, false, false, 30}, {30, false, true, true, 50},
        {0, false, true, false, 50},   {0, true, false, false, 0},   {0, false, false, false, 0},
        {60, false, true, true, 50},   {0, false, true, false, 50},
    };
    for (size_t index = 0; index < std::size(steps); ++index) {
        SCOPED_TRACE(index);
        const Step& step = steps[index];
        if (step.move != 0) {
            spinMoving("M1", step.move);
        } else {
            spin({});
        }
        // Done before the expectations, so the row with this flag describes the state after the
        // transition was taken, not after the spin.
        if (step.activateAndTake) {
            detector->activateMeter("M1");
            EXPECT_EQ(detector->utilizeActiveTriggerTransitions().size(), 1u);
        }
        EXPECT_EQ(detector->isAnyExitPointReached("M1"), step.reached);
        EXPECT_EQ(detector->isNewExitPointReached("M1"), step.isNew);
        EXPECT_EQ(detector->getMeterFillPercent("M1"), step.fill);
    }
}

TEST_F(MeterDetectorTest, ActivationRestoresTheBetTheExitPointWasReachedAt) {
    struct Case {
        int betIndexAtSpin;  // into 100, 5000, 50000
        long long betAtActivation;
    };
    const Case cases[] = {{1, 5000}, {2, 50000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.betAtActivation);
        enterLevel();
        const std::string name = "Bet" + std::to_string(c.betAtActivation);
        detector->setMeters(metersOf({Meter(0, name, {exitPoint(60)})}));
        player->setPlayerCurrentBetIndex(0);
        spinMoving(name, 30);
        // The bet changes between the two spins: 30 at the lowest bet is short of 60, and 70 at
        // the new bet reaches it. Activation must bring back the bet of the second spin, neither
        // that of the first nor the one set just before activating.
        player->setPlayerCurrentBetIndex(c.betIndexAtSpin);
        spinMoving(name, 40);  // reached here
        player->setPlayerCurrentBetIndex(0);
        detector->activateMeter(name);
        EXPECT_EQ(player->getPlayerCurrentBet(), c.betAtActivation);
    }
}

TEST_F(MeterDetectorTest, AStoredBetOf0OrOneNoLongerValidLeavesTheBetAndStillActivates) {
    // A stored 0 bet: the meter was filled on a file written without one.
    engine::FileUtils::getInstance()->writeText(serialiser->getFilePath(7),
                                                R"({"Default":{"meters":{"M1":{"state":60}}}})");
    enterLevel();
    detector->setMeters(metersOf({Meter(0, "M1", {exitPoint(60)})}));
    player->setPlayerCurrentBetIndex(2);
    // No spin is needed: the stored 60 already meets the exit point when the meters are set, so
    // the meter is waiting. The missing bet reads as 0, and activation then leaves the player's
    // bet alone.
    detector->activateMeter("M1");
    EXPECT_EQ(player->getPlayerCurrentBet(), 50000);
    EXPECT_EQ(detector->utilizeActiveTriggerTransitions().size(), 1u);

    // A bet the ladder no longer holds.
    engine::FileUtils::getInstance()->writeText(
        serialiser->getFilePath(7), R"({"Default":{"meters":{"M1":{"state":60,"betWhenExitPointReached":7777.0}}}})");
    enterLevel();
    detector->setMeters(metersOf({Meter(0, "M1", {exitPoint(60)})}));
    // Cleared just before activation, so the single expected line is the one about the bet 7777
    // that cannot be restored.
    logLines.clear();
    detector->activateMeter("M1");
    EXPECT_EQ(player->getPlayerCurrentBet(), 50000);
    EXPECT_EQ(detector->utilizeActiveTriggerTransitions().size(), 1u);
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(MeterDetectorTest, ReenteringTheLevelRestoresFillsAndWaitingMeters) {
    const auto meters = metersOf({Meter(0, "M1", {exitPoint(50), exitPoint(100)}), Meter(0, "M2", {exitPoint(80)})});
    detector->setMeters(meters);
    player->setPlayerCurrentBetIndex(1);
    const SlotTile tile = meterTile(9, {{"M1", 70}, {"M2", 30}});
    // M1 reaches 50 at a bet of 5000, so its bet is stored with the fill. M2 stays short of 80 and
    // is stored without one.
    spin({&tile});
    EXPECT_EQ(file(),
              R"({"Default":{"meters":{"M1":{"state":70,"betWhenExitPointReached":5000.0},"M2":{"state":30}}}})");

    enterLevel();
    detector->setMeters(meters);
    EXPECT_EQ(detector->getMeterFillPercent("M1"), 70);
    EXPECT_EQ(detector->getMeterFillPercent("M2"), 30);
    // Which exit point waits is not in the file; it follows from the stored fill. 70 is past 50
    // and short of 100, so 50 waits again without a spin.
    EXPECT_TRUE(detector->isAnyExitPointReached("M1"));
    EXPECT_EQ(detector->getMeterNameToActivationData().at("M1").exitPoint->getExitPoint(), 50);
    EXPECT_FALSE(detector->isAnyExitPointReached("M2"));

    player->setPlayerCurrentBetIndex(0);
    detector->activateMeter("M1");
    EXPECT_EQ(player->getPlayerCurrentBet(), 5000);
}

TEST_F(MeterDetectorTest, WithoutActivateButtonsEveryWaitingMeterIsActivatedAtOnce) {
    detector->setMeters(metersOf(
        {Meter(0, "B", {exitPoint(30, 2)}), Meter(0, "A", {exitPoint(30, 5)}), Meter(0, "C", {exitPoint(90, 1)})}));
    const SlotTile tile = meterTile(9, {{"A", 40}, {"B", 40}, {"C", 40}});
    spin({&tile});
    // A and B are held at 30 and wait, while C has 40 of the 90 it needs. The call must activate
    // the first two and leave C and its fill untouched.
    detector->activateExitPointReachedMeters();
    const std::vector<TriggerTransition> transitions = detector->utilizeActiveTriggerTransitions();
    ASSERT_EQ(transitions.size(), 2u);
    EXPECT_EQ(transitions[0].priority, 5);  // "A" first: name order
    EXPECT_EQ(transitions[1].priority, 2);
    EXPECT_EQ(detector->getMeterFillPercent("C"), 40);
}

TEST_F(MeterDetectorTest, MisuseStopsWithTheRulesMessages) {
    expectViolation([&] { detector->setMeters(nullptr); }, "meters should not be Null.");
    detector->setMeters(metersOf({Meter(0, "M1", {exitPoint(60)})}));
    const SlotTile stranger = meterTile(9, {{"Nobody", 5}});
    expectViolation([&] { spin({&stranger}); }, "Meter name doesn't exist in meter to fill amount container");
    // The stopped spin ended in the middle of the search, so the detector is reset before the
    // other checks use it.
    detector->reset();
    expectViolation([&] { (void)detector->getMeterFillPercent("Nobody"); }, "Wrong Meter");
    expectViolation([&] { (void)detector->isNewExitPointReached("Nobody"); }, "Wrong Meter Name");
    // M1 is known but has reached nothing, so it fails at a different check from the unknown name
    // below. The two messages tell these mistakes apart.
    expectViolation([&] { detector->activateMeter("M1"); },
                    "activatedMeterDataIt != m_meterNameToActivationData.cend()");
    expectViolation([&] { detector->activateMeter("Nobody"); },
                    "reachedExitPointDataIt != m_meterNameToReachedExitPointData.cend()");
    expectViolation([&] { detector->resetMeter("Nobody"); }, "Meter name doesn't exist in meters container");
}

}  // namespace
