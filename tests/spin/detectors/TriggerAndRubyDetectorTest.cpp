/*
 * Checks which trigger rules a detector asks on a grid, which transitions their firings give, and
 * what the outcome storage hears. A scripted rule fires regardless of the grid and counts its
 * calls, so a count of zero proves that the detector itself left the trigger out. The fixture owns
 * the tiles, winlines, triggers and grid, which the detector and the summary are given by address
 * or reference; winlines and triggers must be set before a detection, and a summary must describe
 * the same grid. A last test checks how ruby positions are reported.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "../support/PinnedGrid.h"
#include "../support/RecordingOutcomeStorage.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/extraflags/RubyExtraFlag.h"
#include "spin/detectors/GridTileSummary.h"
#include "spin/detectors/RubyDetector.h"
#include "spin/detectors/TriggerDetector.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/rules/ITriggerRule.h"
#include "spin/rules/RigData.h"

namespace {

using pinned::positions;
using Type = GameModeProperty::Type;

// Fires (or not) whatever the grid, granting a free-spin count; counts its calls.
class ScriptedTriggerRule : public ITriggerRule {
public:
    // With the default maximum of 0 the larger value wins, so (10) becomes the range 10 to 10 and
    // always grants 10, while (1, 1000) leaves a real range to draw from.
    ScriptedTriggerRule(bool fires, int freeSpins, int maxFreeSpins = 0) : m_fires(fires) {
        m_properties.addProperty(std::make_shared<FreeSpinCountProperty>(freeSpins, std::max(freeSpins, maxFreeSpins)));
    }

    // The result points at the rule's own m_properties and at the tile it was handed, so the rule
    // must outlive the data. A rule that does not fire returns the default data, yet the call is
    // still counted.
    TriggerData getTriggerData(const SlotTile* tile, const SlotGrid&, const Winlines&) const override {
        ++calls;
        TriggerData data;
        if (m_fires) {
            data.isTriggered = true;
            data.gameModeProperties = &m_properties;
            data.slotTile = tile;
            data.tilePositions = {TilePosition(0, 0)};
        }
        return data;
    }
    int getTensionPosition(const SlotTile*, const SlotGrid&, const Winlines&) const override { return -1; }
    // The default 0 sets no minimum, so counting places can never leave such a rule out.
    size_t getFewestTilesToFire() const override { return fewest; }
    // A negative onlyReel means the rule names no place; reel and row are then left untouched.
    bool getOnlyPlaceToFire(int& reel, int& row) const override {
        if (onlyReel < 0) return false;
        reel = onlyReel;
        row = onlyRow;
        return true;
    }
    // Clones keep a caller's changes away from m_properties, which the tests compare against
    // later.
    GameModePropertyContainer getGameModeProperties() const override {
        GameModePropertyContainer clones;
        clones.addPropertyClones(m_properties);
        return clones;
    }
    RigData getTriggerRigData(int tileId, const Winlines&) const override { return RigData(tileId, 0, nullptr); }

    const GameModePropertyContainer& properties() const { return m_properties; }
    // Mutable because getTriggerData is const and still has to count.
    mutable int calls = 0;
    size_t fewest = 0;
    // The one place it says it fires at, when onlyReel is set.
    int onlyReel = -1;
    int onlyRow = 0;

private:
    bool m_fires;
    GameModePropertyContainer m_properties;
};

// The trigger shares the rule with the test, which keeps its own pointer to read calls or change
// fewest and onlyReel afterwards.
Trigger makeTrigger(int tileId, int priority, const std::string& target, std::shared_ptr<ScriptedTriggerRule> rule,
                    TransitionType type = TransitionType::Direct) {
    Trigger trigger;
    trigger.tileId = tileId;
    trigger.priority = priority;
    trigger.changeGameModeTo = target;
    trigger.transitionType = type;
    trigger.triggerRule = std::move(rule);
    return trigger;
}

// The mode must carry a free-spin count, since the property is dereferenced without a check.
int freeSpinsOf(const GameMode& gameMode) {
    return gameMode.getProperties().getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue();
}

class TriggerDetectorTest : public ContractTest {
protected:
    // Both pointers are handed over on every call because tests replace the contents of triggers
    // between detections.
    void detect(const std::vector<std::string>& rows) {
        grid = pinned::slotGrid(tiles, rows);
        detector.setWinlines(&winlines);
        detector.setTriggers(&triggers);
        detector.detectTriggers(grid);
    }

    // A tile's bit in a summary is its index here, not its id: S has id 1 but bit 0, T has id 2
    // but bit 1, A has id 3 but bit 2.
    std::vector<SlotTile> tiles{pinned::plainTile("S", 1), pinned::plainTile("T", 2), pinned::plainTile("A", 3)};
    Winlines winlines{{1, 1, 1}};
    std::vector<Trigger> triggers;
    SlotGrid grid;
    spin_support::RecordingOutcomeStorage storage;
    // Declared after storage because it is constructed from it; members are initialised in
    // declaration order.
    TriggerDetector detector{storage};
};

TEST_F(TriggerDetectorTest, EveryFiringTriggerOnATileGivesItsOwnTransitionInTriggerOrder) {
    auto freeSpins = std::make_shared<ScriptedTriggerRule>(true, 10);
    auto bonus = std::make_shared<ScriptedTriggerRule>(true, 7);
    // The trigger with priority 5 stands first in the list and the one with priority 2 second. The
    // transitions come out in that same order.
    triggers = {makeTrigger(1, 5, "FreeSpins", freeSpins, TransitionType::HiddenSelectionPopup),
                makeTrigger(1, 2, "Bonus", bonus, TransitionType::GenericTransitionPopup)};
    triggers[0].rewardOptions.type = Type::Multiplier;
    triggers[0].rewardOptions.values = {2, 3, 5};
    triggers[1].genericTransitionJson = "WheelOfFortune";
    triggers[1].gameModeOptions = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"A", "B"});

    detect({"A S A", "A A A", "A A A"});

    const std::vector<TriggerTransition>& transitions = detector.getTriggerTransitions();
    ASSERT_EQ(transitions.size(), 2u);
    EXPECT_EQ(transitions[0].tileId, 1);
    EXPECT_EQ(transitions[0].priority, 5);
    EXPECT_EQ(transitions[0].transitionType, TransitionType::HiddenSelectionPopup);
    EXPECT_EQ(transitions[0].rewardOptions.type, Type::Multiplier);
    EXPECT_EQ(transitions[0].rewardOptions.values, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(transitions[0].gameMode->getName(), "FreeSpins");
    EXPECT_EQ(freeSpinsOf(*transitions[0].gameMode), 10);
    EXPECT_EQ(transitions[1].priority, 2);
    EXPECT_EQ(transitions[1].transitionType, TransitionType::GenericTransitionPopup);
    EXPECT_EQ(transitions[1].genericTransitionJson, "WheelOfFortune");
    // Compares shared pointers, so the transition must share the very same options list, not hold
    // an equal copy.
    EXPECT_EQ(transitions[1].gameModeOptions, triggers[1].gameModeOptions);
    EXPECT_EQ(transitions[1].gameMode->getName(), "Bonus");
    EXPECT_EQ(freeSpinsOf(*transitions[1].gameMode), 7);

    // The new game modes hold clones: changing one reaches neither the rule's row nor the other.
    const auto granted =
        transitions[0].gameMode->getProperties().getProperty<FreeSpinCountProperty>(Type::FreeSpinCount);
    EXPECT_NE(granted, freeSpins->properties().getProperty<FreeSpinCountProperty>(Type::FreeSpinCount));
    granted->setValue(99);
    EXPECT_EQ(freeSpins->properties().getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getValue(), 10);

    // Both firings arrive in one storage call, and the tile reported is the set's own object, not
    // a copy.
    ASSERT_EQ(storage.triggerCalls.size(), 1u);
    ASSERT_EQ(storage.triggerCalls[0].size(), 2u);
    EXPECT_EQ(storage.triggerCalls[0][0].slotTile, &tiles[0]);
}

TEST_F(TriggerDetectorTest, ATriggerWhoseTileIsMissingAsksNoRuleAndEmptyResultsAreStillReported) {
    auto absent = std::make_shared<ScriptedTriggerRule>(true, 10);
    auto silent = std::make_shared<ScriptedTriggerRule>(false, 10);
    triggers = {makeTrigger(2, 1, "FreeSpins", absent), makeTrigger(1, 2, "Bonus", silent)};

    detect({"A S A", "A A A", "A A A"});
    // This rule would fire if asked, so zero calls shows that the detector looks for the tile
    // before it turns to the rule.
    EXPECT_EQ(absent->calls, 0);
    EXPECT_EQ(silent->calls, 1);
    EXPECT_TRUE(detector.getTriggerTransitions().empty());
    ASSERT_EQ(storage.triggerCalls.size(), 1u);
    EXPECT_TRUE(storage.triggerCalls[0].empty());

    // The next detection starts from nothing.
    triggers = {makeTrigger(1, 3, "FreeSpins", std::make_shared<ScriptedTriggerRule>(true, 4))};
    // Three S tiles still give one transition: a trigger fires once per detection, not once per
    // tile.
    detect({"S S S", "A A A", "A A A"});
    EXPECT_EQ(detector.getTriggerTransitions().size(), 1u);
    triggers = {makeTrigger(2, 3, "FreeSpins", std::make_shared<ScriptedTriggerRule>(true, 4))};
    detect({"S S S", "A A A", "A A A"});
    EXPECT_TRUE(detector.getTriggerTransitions().empty());
    // Three detections make three calls, including the two that found nothing.
    EXPECT_EQ(storage.triggerCalls.size(), 3u);
}

// With the grid's summary, a trigger whose tile the grid lacks is not looked for; everything
// else (rules asked, firings, what the storage hears) is as without it.
TEST_F(TriggerDetectorTest, ASummaryOfTheGridLeavesOutOnlyTheTriggersWhoseTileItLacks) {
    auto missing = std::make_shared<ScriptedTriggerRule>(true, 10);
    auto shown = std::make_shared<ScriptedTriggerRule>(true, 3);
    triggers = {makeTrigger(2, 1, "FreeSpins", missing), makeTrigger(1, 2, "Bonus", shown)};
    GridTileSummary summary;
    // The grid is copied into the fixture first, so that the summary and the detector read the
    // same object. Summarising must come before detecting, or the detector would work from the
    // previous grid's tiles.
    const auto detectSummarised = [&](const SlotGrid& summarised) {
        grid = summarised;
        summary.summarise(grid, &tiles);
        detector.setWinlines(&winlines);
        detector.setTriggers(&triggers);
        detector.detectTriggers(grid, &summary);
    };

    detectSummarised(pinned::slotGrid(tiles, {"A S A", "A A A", "A A A"}));
    EXPECT_EQ(missing->calls, 0);
    EXPECT_EQ(shown->calls, 1);
    ASSERT_EQ(detector.getTriggerTransitions().size(), 1u);
    EXPECT_EQ(detector.getTriggerTransitions()[0].gameMode->getName(), "Bonus");
    ASSERT_EQ(storage.triggerCalls.size(), 1u);
    EXPECT_EQ(storage.triggerCalls[0].size(), 1u);

    // A tile from outside the set with the trigger's id is found as without a summary.
    const std::vector<SlotTile> elsewhere{pinned::plainTile("T", 2)};
    SlotGrid mixed = pinned::slotGrid(tiles, {"A A A", "A A A", "A A A"});
    mixed.setSlotTile(&elsewhere[0], TilePosition(2, 2));
    detectSummarised(mixed);
    // The foreign tile makes the summary answer "may show" for every tile, so T is looked for in
    // the grid and found by its id. S may be shown too by that answer, but the grid itself holds
    // none, so its rule stays at the one earlier call.
    EXPECT_EQ(missing->calls, 1);
    EXPECT_EQ(shown->calls, 1);
    ASSERT_EQ(detector.getTriggerTransitions().size(), 1u);
    EXPECT_EQ(detector.getTriggerTransitions()[0].gameMode->getName(), "FreeSpins");

    // Other triggers over the same tiles: the summary's masks follow them.
    auto now = std::make_shared<ScriptedTriggerRule>(true, 4);
    triggers = {makeTrigger(3, 1, "FreeSpins", now)};
    // The trigger now wants A, which this grid lacks; the next grid differs only in its last
    // place, where A replaces T, and the rule is asked.
    detectSummarised(pinned::slotGrid(tiles, {"S S S", "S S S", "S S T"}));
    EXPECT_EQ(now->calls, 0);
    detectSummarised(pinned::slotGrid(tiles, {"S S S", "S S S", "S S A"}));
    EXPECT_EQ(now->calls, 1);
    // Four detections, four storage calls: leaving out a trigger does not silence the report.
    EXPECT_EQ(storage.triggerCalls.size(), 4u);
}

// A summary given every place's tile also counts them: a rule that needs more places of its
// tile than the grid shows tiles of the trigger's id is not asked. Without the places, or for a
// rule that cannot tell, every trigger whose tile is shown is asked.
TEST_F(TriggerDetectorTest, ASummaryThatCountsPlacesAsksNoRuleTheGridHasTooFewTilesFor) {
    // Only this rule states a minimum. It would fire on fewer tiles if asked, so the counts below
    // depend on the detector alone.
    auto three = std::make_shared<ScriptedTriggerRule>(true, 10);
    three->fewest = 3;
    auto any = std::make_shared<ScriptedTriggerRule>(true, 5);
    triggers = {makeTrigger(1, 1, "FreeSpins", three), makeTrigger(1, 2, "Bonus", any)};
    // Two entries of the set with the trigger's id: both count.
    tiles.push_back(pinned::plainTile("U", 1));
    struct Case {
        std::vector<std::string> rows;
        bool placesGiven;
        int threeAsked;
        std::vector<std::string> fired;
    };
    // The first two cases share a grid with two S tiles: with places given, 2 is below 3 and the
    // rule is skipped; without them nothing can be counted and it is asked. In the fourth case two
    // S tiles and one U, which has the same id, add up to 3.
    const Case cases[] = {
        {{"S A S", "A A A", "A A A"}, true, 0, {"Bonus"}},
        {{"S A S", "A A A", "A A A"}, false, 1, {"FreeSpins", "Bonus"}},
        {{"S A S", "A A A", "A A S"}, true, 1, {"FreeSpins", "Bonus"}},
        {{"S A U", "A A A", "A A S"}, true, 1, {"FreeSpins", "Bonus"}},
        {{"A A A", "A A A", "A A A"}, true, 0, {}},
    };
    GridTileSummary summary;
    detector.setWinlines(&winlines);
    for (const Case& entry : cases) {
        // The rule is shared by the cases, so its count starts again for each.
        three->calls = 0;
        grid = pinned::slotGrid(tiles, entry.rows);
        std::vector<uint8_t> places;
        uint64_t shown = 0;
        for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
            for (const SlotTile* tile : grid.getReelTiles(reel)) {
                // The grid holds pointers into tiles, so the pointer difference is the tile's
                // index in the set. This needs tiles to stay unchanged from building the grid to
                // this walk; the extra entry was therefore added before the loop.
                places.push_back(static_cast<uint8_t>(tile - tiles.data()));
                shown |= uint64_t{1} << places.back();
            }
        }
        // A null pointer alone means that no places are given, although the count is still passed.
        summary.setShown(&tiles, shown, nullptr, entry.placesGiven ? places.data() : nullptr, places.size());
        detector.setTriggers(&triggers);
        detector.detectTriggers(grid, &summary);
        EXPECT_EQ(three->calls, entry.threeAsked) << entry.rows[0] << " / " << entry.rows[2];
        std::vector<std::string> fired;
        for (const TriggerTransition& transition : detector.getTriggerTransitions()) {
            fired.push_back(transition.gameMode->getName());
        }
        EXPECT_EQ(fired, entry.fired) << entry.rows[0] << " / " << entry.rows[2];
    }
}

// A summary lets the detector check the one named place before asking the rule. Without a summary,
// or with a place outside the grid, the rule is asked as long as its tile is somewhere on the
// grid.
TEST_F(TriggerDetectorTest, ARuleThatFiresAtOnePlaceIsAskedOnlyWhereThatPlaceShowsItsTile) {
    auto atPlace = std::make_shared<ScriptedTriggerRule>(true, 10);
    triggers = {makeTrigger(1, 1, "Bonus", atPlace)};
    // A ruby of the trigger's id: the rule is never handed one.
    tiles.push_back(pinned::plainTile("R", 1));
    tiles.back().extraFlags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    struct Case {
        int reel;
        int row;
        std::vector<std::string> rows;
        bool summarised;
        int asked;
    };
    // In the second case S stands at reel 1, row 1 and reel 0, row 2, but reel 1, row 0 shows A,
    // so the rule is not asked. The third case repeats that grid without a summary and the rule is
    // asked. In the fourth the named place holds only the ruby, which does not count as the
    // trigger's tile.
    const Case cases[] = {
        {1, 0, {"A S A", "A A A", "A A A"}, true, 1},
        {1, 0, {"A A A", "A S A", "S A A"}, true, 0},
        {1, 0, {"A A A", "A S A", "S A A"}, false, 1},
        {1, 0, {"A R A", "A S A", "A A A"}, true, 0},
        // Off the grid: the rule decides.
        {7, 0, {"A A A", "A S A", "A A A"}, true, 1},
        {1, 5, {"A A A", "A S A", "A A A"}, true, 1},
    };
    GridTileSummary summary;
    detector.setWinlines(&winlines);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.rows[0] + " / " + entry.rows[1] + " / " + entry.rows[2]);
        atPlace->calls = 0;
        // The place must be set before the detector gets the list, because what it works out for a
        // list is not worked out again.
        atPlace->onlyReel = entry.reel;
        atPlace->onlyRow = entry.row;
        grid = pinned::slotGrid(tiles, entry.rows);
        uint64_t shown = 0;
        for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
            for (const SlotTile* tile : grid.getReelTiles(reel)) shown |= uint64_t{1} << (tile - tiles.data());
        }
        summary.setShown(&tiles, shown);
        // A fresh list each case: the checks are worked out once per list.
        std::vector<Trigger> fresh = triggers;
        detector.setTriggers(&fresh);
        detector.detectTriggers(grid, entry.summarised ? &summary : nullptr);
        EXPECT_EQ(atPlace->calls, entry.asked);
        // The rule fires whenever it is asked, so transitions and calls must agree.
        EXPECT_EQ(detector.getTriggerTransitions().size(), static_cast<size_t>(entry.asked));
        // The list is destroyed at the end of this pass and the next one may sit at the same
        // address, so what the detector kept is dropped while the list still exists.
        detector.forgetKeptTransitions();
    }
}

// The machine goes back and forth between a level's modes: a mode's triggers entered again fire
// as they did, each firing drawn like a new mode, and a mode still held is left alone.
TEST_F(TriggerDetectorTest, TriggersEnteredAgainFireAsTheyDidWithModesDrawnAfresh) {
    // The wide range makes a draw visible in the count; the other mode's rule has a fixed count of
    // 3.
    triggers = {makeTrigger(1, 1, "FreeSpins", std::make_shared<ScriptedTriggerRule>(true, 1, 1000))};
    std::vector<Trigger> others = {makeTrigger(2, 1, "Bonus", std::make_shared<ScriptedTriggerRule>(true, 3))};
    GridTileSummary summary;
    auto countsOfFirings = [&](bool switching, bool holdEach) {
        // Seeding at the start of each run gives both runs the same random sequence, so equal
        // counts mean that the same draws were made in the same order.
        RandomNumberGenerator::seed(78);
        std::vector<std::shared_ptr<GameMode>> held;
        std::vector<int> counts;
        detector.setWinlines(&winlines);
        for (int firing = 0; firing < 6; ++firing) {
            grid = pinned::slotGrid(tiles, {"A S T", "A A A", "A A A"});
            // Bits 0, 1 and 2 stand for S, T and A, which this grid shows.
            summary.setShown(&tiles, 0b111);
            if (switching) {
                detector.setTriggers(&others);
                detector.detectTriggers(grid, &summary);
                EXPECT_EQ(detector.getTriggerTransitions().size(), 1u);
            }
            detector.setTriggers(&triggers);
            detector.detectTriggers(grid, &summary);
            // Taken by reference on purpose: a copy of the pointer would itself hold the mode and
            // hide the case where nothing does. Only the push into held below keeps one alive.
            const std::shared_ptr<GameMode>& mode = detector.getTriggerTransitions().at(0).gameMode;
            EXPECT_EQ(mode->getName(), "FreeSpins");
            counts.push_back(freeSpinsOf(*mode));
            if (holdEach) held.push_back(mode);
        }
        // Read again after the last firing, so a later draw into a mode still held would show up
        // as a changed count.
        for (size_t firing = 0; firing < held.size(); ++firing) {
            EXPECT_EQ(freeSpinsOf(*held[firing]), counts[firing]);
        }
        return counts;
    };
    // The other mode's firings draw too, so each way is compared with itself holding every mode.
    for (bool switching : {false, true}) {
        SCOPED_TRACE(switching);
        const std::vector<int> held = countsOfFirings(switching, true);
        EXPECT_EQ(countsOfFirings(switching, false), held);
        // Guards the comparison above, which would also pass if every firing gave the same count.
        EXPECT_GT(std::set<int>(held.begin(), held.end()).size(), 1u);
    }
}

// A firing's mode is drawn again in place once nothing holds it, with the draws a new mode
// would make; a mode still held (entered, pending) is left alone and the firing gets its own.
TEST_F(TriggerDetectorTest, AFiringDrawsLikeANewModeAndNeverChangesAModeStillHeld) {
    triggers = {makeTrigger(1, 1, "FreeSpins", std::make_shared<ScriptedTriggerRule>(true, 1, 1000))};
    auto countsOfFirings = [&](bool holdEach) {
        RandomNumberGenerator::seed(77);
        std::vector<std::shared_ptr<GameMode>> held;
        std::vector<int> counts;
        for (int firing = 0; firing < 6; ++firing) {
            detect({"A S A", "A A A", "A A A"});
            const std::shared_ptr<GameMode>& mode = detector.getTriggerTransitions().at(0).gameMode;
            counts.push_back(freeSpinsOf(*mode));
            if (holdEach) held.push_back(mode);
        }
        for (size_t firing = 0; firing < held.size(); ++firing) {
            EXPECT_EQ(freeSpinsOf(*held[firing]), counts[firing]);
            // Modes held at the same time must be separate objects, whatever counts they drew.
            for (size_t earlier = 0; earlier < firing; ++earlier) EXPECT_NE(held[firing], held[earlier]);
        }
        return counts;
    };
    const std::vector<int> held = countsOfFirings(true);
    // Nothing is held in this run, so modes may be reused, yet the counts must match those of the
    // run that held every one.
    const std::vector<int> redrawn = countsOfFirings(false);
    EXPECT_EQ(redrawn, held);
    EXPECT_GT(std::set<int>(held.begin(), held.end()).size(), 1u);
}

// Asks about single reels without running a detection, and no winlines are needed. Reel 1 shows S,
// which is in the set but has no trigger, so it answers false; reel 2 has T in its middle row.
TEST_F(TriggerDetectorTest, TriggerTilesByReel) {
    triggers = {makeTrigger(2, 1, "FreeSpins", std::make_shared<ScriptedTriggerRule>(false, 1))};
    grid = pinned::slotGrid(tiles, {"A S A", "A A T", "A A A"});
    detector.setTriggers(&triggers);
    EXPECT_FALSE(detector.gridHasTriggerTileOnReel(grid, 0));
    EXPECT_FALSE(detector.gridHasTriggerTileOnReel(grid, 1));
    EXPECT_TRUE(detector.gridHasTriggerTileOnReel(grid, 2));
}

// A refused null does not count as set: the first detection still misses both pointers and names
// the winlines first, then the triggers once winlines are there.
TEST_F(TriggerDetectorTest, ConfigurationRules) {
    expectViolation([&] { detector.setWinlines(nullptr); }, "winlines should not be Null.");
    expectViolation([&] { detector.setTriggers(nullptr); }, "triggers should not be Null.");
    grid = pinned::slotGrid(tiles, {"A S A"});
    expectViolation([&] { detector.detectTriggers(grid); }, "m_winlines is null.");
    detector.setWinlines(&winlines);
    expectViolation([&] { detector.detectTriggers(grid); }, "m_triggers is null.");
}

TEST(RubyDetector, RubiesAreReportedReelByReelAndOnlyWhenThereAreAny) {
    std::vector<SlotTile> tiles{pinned::plainTile("R", 1), pinned::plainTile("A", 2)};
    // The flag goes on the set's tile before any grid is built, so each R in the rows below is a
    // ruby.
    tiles[0].extraFlags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    spin_support::RecordingOutcomeStorage storage;
    const RubyDetector detector(storage);

    detector.detectRubies(pinned::slotGrid(tiles, {"A A R A", "R A A -", "A A R -"}));
    ASSERT_EQ(storage.rubyCalls.size(), 1u);
    // The order is by reel, then by row: reel 0, row 1 comes before reel 2, row 0, although the
    // latter stands in the first row. A "-" is a place without a tile and adds nothing.
    EXPECT_EQ(storage.rubyCalls[0], positions({{0, 1}, {2, 0}, {2, 2}}));

    detector.detectRubies(pinned::slotGrid(tiles, {"A A A A", "A A A -"}));
    // Still the one call from before: a grid without rubies is not reported, unlike an empty
    // trigger detection, which is.
    EXPECT_EQ(storage.rubyCalls.size(), 1u);
}

}  // namespace
