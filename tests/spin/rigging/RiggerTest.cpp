/*
 * Runs the rigger on five-reel, three-row grids and reads back what it placed. A provider turns
 * the open mode's triggers or paying tiles into candidates, each a tile with the least count it
 * needs. The rigger then seeks enough places it may overwrite and writes the tile there, or leaves
 * the grid alone when no candidate fits. Tests open a mode first, usually pin a known grid and add
 * stuck places, and only then call applyRigging. The providers are also asked directly, which
 * separates the choice of a tile from its placing.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/SpinnerStateFixture.h"
#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/data/Trigger.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/rigging/Rigger.h"
#include "spin/rules/TriggerRuleByCountPerGrid.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"

namespace {

using Rows = std::vector<std::string>;

// Filled with the plain tile alone, so any other tile found after rigging was put there by the
// rigger.
const Rows kPlainGrid = {"A A A A A", "A A A A A", "A A A A A"};

// Builds a trigger that needs count scatter tiles anywhere on the grid; count is therefore also
// the number of places rigging has to find.
Trigger scatterTrigger(int tileId, int count, int priority) {
    TriggerPayTableRowByCount row;
    row.count = count;
    Trigger trigger;
    trigger.tileId = tileId;
    trigger.priority = priority;
    trigger.changeGameModeTo = "FreeSpins";
    trigger.triggerRule =
        std::make_shared<TriggerRuleByCountPerGrid>(TriggerPayTableByCountContainer{row}, new ScatterAlgorithm());
    return trigger;
}

// The single pay row starts at three tiles, which makes 3 the least count to rig for such a tile.
SlotTile lineTile(const std::string& name, int id, int firstReward) {
    return pinned::lineTile(name, id, PayTableByCount{{3, firstReward, 0}});
}

// The member pointer selects which extra flag is set and also gives the flag's type, so callers
// never name it. The remaining arguments construct the flag, and the tile is a copy, so the one
// passed in stays unflagged.
template <typename Flag, typename... Args>
SlotTile flagged(SlotTile tile, std::shared_ptr<Flag> ExtraflagsContainer::*member, Args&&... args) {
    tile.extraFlags.*member = std::make_shared<Flag>(std::forward<Args>(args)...);
    return tile;
}

int countOf(const std::vector<std::string>& rows, const std::string& name) {
    int count = 0;
    for (const std::vector<std::string>& line : pinned::splitRows(rows)) {
        for (const std::string& cell : line) {
            // Whole names are compared, so "S3" and "S5" are never mixed up.
            count += cell == name ? 1 : 0;
        }
    }
    return count;
}

class RiggerTest : public spin_support::SpinnerStateTest {
protected:
    // A five-reel, three-row "Default" mode with plain tile "A", scatters "S5" and "S3" whose
    // triggers need 5 and 3 tiles, and three win lines.
    void openTriggerLevel(std::vector<Trigger> triggers) {
        spin_support::ModeSetup setup;
        setup.tiles = {pinned::plainTile("A", 1), pinned::plainTile("S5", 5), pinned::plainTile("S3", 3)};
        setup.rows = {3, 3, 3, 3, 3};
        setup.winlines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};
        setup.triggers = std::move(triggers);
        open(std::move(setup));
        // The mode has to be open before its grid can be filled.
        pin(kPlainGrid);
    }
    void openWinLevel(std::vector<SlotTile> tiles) {
        spin_support::ModeSetup setup;
        // The plain tile takes id 1 in front of the given tiles, so callers must use other ids. It
        // has no pay table and never becomes a win candidate.
        tiles.insert(tiles.begin(), pinned::plainTile("A", 1));
        setup.tiles = std::move(tiles);
        setup.rows = {3, 3, 3, 3, 3};
        setup.winlines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};
        open(std::move(setup));
        pin(kPlainGrid);
    }
    // Marks every place as stuck except the given ones; an empty set blocks all 15. Places are
    // only added, so a second call in the same test cannot free what the first one blocked.
    void stickAllBut(const std::set<TilePosition>& free) {
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) {
                if (free.count(TilePosition(reel, row)) == 0) {
                    stuckPositions.extra.insert(TilePosition(reel, row));
                }
            }
        }
    }

    // Created before the test opens its mode, so it relies on looking up the grid, tiles and lines
    // when it is called.
    Rigger rigger{container(), gameModeManager, stuckPositions};
};

TEST_F(RiggerTest, AGridWhoseEveryPlaceIsStuckStaysUnrigged) {
    openTriggerLevel({scatterTrigger(3, 3, 1)});
    stickAllBut({});
    EXPECT_TRUE(rigger.getAllRiggableTilePositions().empty());
    // A trigger exists but has no place to go. This has to end quietly, with the grid unchanged,
    // and not as a contract violation.
    rigger.applyRigging(RigType::TRIGGER);
    EXPECT_FALSE(rigger.isRigged());
    EXPECT_TRUE(rigger.getRiggedTilePositions().empty());
    EXPECT_EQ(slotRows(), kPlainGrid);
}

TEST_F(RiggerTest, TheTriggerNeedingMostTilesIsTriedFirstAndFewerAreTheFallback) {
    openTriggerLevel({scatterTrigger(5, 5, 1), scatterTrigger(3, 3, 2)});
    const std::vector<RigData> candidates = TriggerRigDataProvider(gameModeManager).getRigDataContainer();
    ASSERT_EQ(candidates.size(), 2u);
    // The list starts with the trigger needing three tiles, yet applyRigging below places the
    // five-tile one, so here the last candidate is tried before the first.
    EXPECT_EQ(candidates[0].tileId, 3);
    EXPECT_EQ(candidates[1].tileId, 5);

    rigger.applyRigging(RigType::TRIGGER);
    ASSERT_TRUE(rigger.isRigged());
    EXPECT_EQ(countOf(slotRows(), "S5"), 5);
    EXPECT_EQ(countOf(slotRows(), "S3"), 0);

    // Four free places: the five-tile trigger finds none, the three-tile one is placed.
    rigger.reset();
    EXPECT_FALSE(rigger.isRigged());
    // Pinned again so that the five tiles of the first pass cannot be counted in the second.
    pin(kPlainGrid);
    const std::set<TilePosition> free = {TilePosition(0, 0), TilePosition(2, 1), TilePosition(4, 2),
                                         TilePosition(3, 0)};
    stickAllBut(free);
    rigger.applyRigging(RigType::TRIGGER);
    ASSERT_TRUE(rigger.isRigged());
    EXPECT_EQ(countOf(slotRows(), "S5"), 0);
    EXPECT_EQ(countOf(slotRows(), "S3"), 3);
    for (const TilePosition& position : rigger.getRiggedTilePositions()) {
        EXPECT_EQ(free.count(position), 1u);
    }
}

TEST_F(RiggerTest, RiggedPlacesCarryTheTileMarkedBlankOnBothGrids) {
    openTriggerLevel({scatterTrigger(3, 3, 1)});
    rigger.applyRigging(RigType::TRIGGER);
    ASSERT_EQ(rigger.getRiggedTilePositions().size(), 3u);
    // Each place is read through both grids, because a tile written to only one of them would
    // leave the two disagreeing about what lies there.
    for (const TilePosition& position : rigger.getRiggedTilePositions()) {
        const SimulationTile& tile = container().getSimulationGrid().getSimulationTileBySlotGridPosition(position);
        EXPECT_EQ(container().getSlotGrid().getSlotTile(position), tile.getTile());
        EXPECT_EQ(tile.getTile()->name, "S3");
        EXPECT_TRUE(tile.hasProperty(TileProperty::Type::Blank));
    }
    EXPECT_EQ(countOf(slotRows(), "S3"), 3);
}

TEST_F(RiggerTest, TriggersOnTilesRiggingCannotPlaceAreNoCandidates) {
    SlotTile wild = pinned::wildTile("W", 7);
    SlotTile nudge = flagged(pinned::plainTile("N", 8), &ExtraflagsContainer::classicNudgExtraFlag);
    SlotTile stacked =
        flagged(pinned::plainTile("T", 9), &ExtraflagsContainer::stackedExtraFlag, StackedExtraFlag{{1, 2}});
    SlotTile mega = flagged(pinned::plainTile("M", 10), &ExtraflagsContainer::megaExtraFlag, 2, 2);
    spin_support::ModeSetup setup;
    setup.tiles = {pinned::plainTile("A", 1), wild, nudge, stacked, mega};
    setup.rows = {3, 3, 3, 3, 3};
    setup.winlines = {{1, 1, 1, 1, 1}};
    // The ids 7 to 10 belong to the wild, nudge, stacked and mega tile above, so each trigger
    // names an existing tile and is dropped for the kind of that tile.
    setup.triggers = {scatterTrigger(7, 3, 1), scatterTrigger(8, 3, 2), scatterTrigger(9, 3, 3),
                      scatterTrigger(10, 3, 4)};
    open(std::move(setup));  // no outcome is needed: nothing is ever placed
    EXPECT_TRUE(TriggerRigDataProvider(gameModeManager).getRigDataContainer().empty());
    rigger.applyRigging(RigType::TRIGGER);
    EXPECT_FALSE(rigger.isRigged());
}

TEST_F(RiggerTest, PlacesRiggingMayNotOverwrite) {
    SlotTile empty = pinned::plainTile("E", 20);
    empty.isEmptyTile = true;
    SlotTile nudge = flagged(pinned::plainTile("N", 21), &ExtraflagsContainer::classicNudgExtraFlag);
    spin_support::ModeSetup setup;
    setup.tiles = {pinned::plainTile("A", 1), empty, nudge};
    setup.rows = {3, 3, 3, 3, 3};
    setup.winlines = {{1, 1, 1, 1, 1}};
    open(std::move(setup));
    // Strings are rows and cells are reels, so "E" lands on reel 0 row 0 and "N" on reel 1 row 1.
    pin({"E A A A A", "A N A A A", "A A A A A"});
    mark(TilePosition(2, 2), std::make_shared<PieceOfMegaTileProperty>(std::make_shared<MegaTileProperty>(2)));
    SimulationTile tall = container().getSimulationGrid().getSimulationTileBySlotGridPosition(TilePosition(3, 0));
    // The same tile goes back with an extra 2, and that alone is what makes this place refused.
    container().getSimulationGrid().replaceSimulationTile(TilePosition(3, 0), SimulationTile(tall.getTile(), 2));
    stuckPositions.extra.insert(TilePosition(4, 1));

    const std::set<TilePosition> refused = {TilePosition(0, 0), TilePosition(1, 1), TilePosition(2, 2),
                                            TilePosition(3, 0), TilePosition(4, 1)};
    const std::set<TilePosition> riggable = rigger.getAllRiggableTilePositions();
    // Five of 15 places are refused and ten must remain. The exact size also shows that neighbours
    // stay usable, such as reel 3 row 1 below the replaced tile.
    EXPECT_EQ(riggable.size(), 15u - refused.size());
    for (const TilePosition& position : refused) {
        EXPECT_FALSE(rigger.isRiggableTile(position)) << position.reel << "," << position.row;
        EXPECT_EQ(riggable.count(position), 0u);
    }
}

TEST_F(RiggerTest, AWinIsRiggedWithOneOfTheThreeBestPayingUsableTiles) {
    SlotTile wild = pinned::wildTile("W", 7);
    // The wild gets the highest reward of all, 9000, so its absence from the list below can only
    // come from being wild. The scatter with 800 is missing in the same way.
    wild.winrule = lineTile("W", 7, 9000).winrule;
    openWinLevel({lineTile("Low", 2, 10), lineTile("Top", 3, 500), lineTile("Mid", 4, 100), lineTile("Second", 5, 400),
                  wild, pinned::scatterTile("Sc", 6, PayTableByCount{{3, 800, 0}})});
    const WinRigDataProvider provider(gameModeManager);
    std::vector<std::string> ordered;
    for (const SlotTile* tile : provider.getOrderedTilesForWinRigging()) {
        ordered.push_back(tile->name);
    }
    EXPECT_EQ(ordered, (std::vector<std::string>{"Top", "Second", "Mid", "Low"}));

    std::set<int> chosen;
    // The pick is random among the best three. If it is even, the chance that 60 rounds miss one
    // of them is about 3 x (2/3)^60, far below one in a billion, while "Low" must not turn up at
    // all.
    for (int i = 0; i < 60; ++i) {
        const std::vector<RigData> candidates = provider.getRigDataContainer();
        ASSERT_EQ(candidates.size(), 1u);
        EXPECT_EQ(candidates[0].m_minTileCountToRig, 3);
        chosen.insert(candidates[0].tileId);
    }
    EXPECT_EQ(chosen, (std::set<int>{3, 5, 4}));

    rigger.applyRigging(RigType::WIN);
    ASSERT_TRUE(rigger.isRigged());
    const std::vector<TilePosition>& placed = rigger.getRiggedTilePositions();
    ASSERT_EQ(placed.size(), 3u);
    // Three tiles are placed, on reels 0, 1 and 2 in that order. The mode's win lines are straight
    // rows, so sharing a row means lying on one line.
    for (int reel = 0; reel < 3; ++reel) {
        EXPECT_EQ(placed[static_cast<size_t>(reel)].reel, reel);
        EXPECT_EQ(placed[static_cast<size_t>(reel)].row, placed[0].row);  // along one win line
    }
}

TEST_F(RiggerTest, WithTwoUsableWinTilesTheChoiceIsTheFirstOrTheSecond) {
    openWinLevel({lineTile("One", 2, 50), lineTile("Two", 3, 60)});
    // Starts recording only after the level is open, so draws made while opening it are not in the
    // list.
    RecordedDraws draws;
    std::set<int> chosen;
    for (int i = 0; i < 40; ++i) {
        chosen.insert(WinRigDataProvider(gameModeManager).getRigDataContainer().at(0).tileId);
    }
    EXPECT_EQ(chosen, (std::set<int>{2, 3}));
    // Each of the 40 rounds must make the same single draw. An extra or missing draw fails here
    // even if the chosen tiles look right.
    EXPECT_EQ(draws.calls(), std::vector<std::string>(40, "W 0 2"));
}

TEST_F(RiggerTest, ALevelWhoseOnlyPayingTilesAreWildOrMegaHasNoWinCandidate) {
    SlotTile wild = pinned::wildTile("W", 7);
    wild.winrule = lineTile("W", 7, 900).winrule;
    SlotTile mega = flagged(lineTile("M", 8, 700), &ExtraflagsContainer::megaExtraFlag, 2, 2);
    mega.probabilities = {0.0f, 0.0f, 0.0f, 0.0f, 0.001f};  // never drawn under this seed
    openWinLevel({wild, mega});
    // The wild and the mega tile have pay tables but are excluded, and "A" has none, so nothing is
    // left to choose and the pinned grid must survive.
    EXPECT_TRUE(WinRigDataProvider(gameModeManager).getRigDataContainer().empty());
    rigger.applyRigging(RigType::WIN);
    EXPECT_FALSE(rigger.isRigged());
    EXPECT_EQ(slotRows(), kPlainGrid);
}

TEST_F(RiggerTest, OnlyTriggerAndWinAreRigTypes) {
    openTriggerLevel({});
    // The type is checked even though this mode has no triggers: an unknown type is a violation,
    // while a known type without candidates merely leaves the grid unrigged.
    expectViolation([&] { rigger.applyRigging(RigType::NONE); }, "There is no such a RigType.");
    expectViolation([&] { (void)rigger.getRigDataProviderByType(static_cast<RigType>(3)); },
                    "There is no such a RigType.");
    EXPECT_EQ(rigger.getWinlines(), gameModeManager.getCurrentWinlines());
}

}  // namespace
