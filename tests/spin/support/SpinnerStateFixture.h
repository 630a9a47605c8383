#pragma once

// A one-mode level written in code, its game mode manager, and a spinner state container whose
// current state holds exactly the written tiles (grids written as in PinnedGrid.h: rows top row
// first, tile names separated by spaces, one per reel).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SpinTestSupport.h"
#include "PinnedGrid.h"
#include "engine/testing/Harness.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/data/LevelData.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/TileGenerator.h"
#include "spin/spinner/SpinnerState.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/sticky/StickyTileProcessor.h"
#include "spin/transform/TransformManager.h"
#include "spin/wins/WinManager.h"

namespace spin_support {

// Tiles without weights may land on every reel, so a grid can be generated before it is
// pinned. Pinning writes one-row tiles over the generated ones, so taller tiles a test pins over
// should carry weights of 0.
inline std::vector<SlotTile> weighted(std::vector<SlotTile> tiles, size_t reels) {
    for (SlotTile& tile : tiles) {
        if (tile.probabilities.empty()) {
            tile.probabilities.assign(reels, 1.0f);
        }
        tile.isMostHighValueSymbol.assign(reels, false);
    }
    return tiles;
}

// The level's "Default" mode: tiles, rows per reel, win lines, properties and triggers.
struct ModeSetup {
    std::vector<SlotTile> tiles{};
    std::vector<int> rows{};
    Winlines winlines{};
    GameModePropertyContainer properties{};
    std::vector<Trigger> triggers{};
};

class SpinnerStateTest : public SeededSpinTest {
protected:
    // Starts the level in "Default" (one "GAME_MODE_CHANGED_EVENT") and configures the current
    // state's grids for it; nothing is generated yet.
    void open(ModeSetup setup) {
        const std::string mode = GameMode::getDefaultGameModeName();
        const size_t reels = setup.rows.size();
        level = LevelData();
        level.gameModeNames = {mode};
        level.tiles[mode] = weighted(std::move(setup.tiles), reels);
        level.rowCountsPerReel[mode] = std::make_shared<Row>(setup.rows);
        level.winlines[mode] = std::make_shared<Winlines>(std::move(setup.winlines));
        level.gameModeNameToGameModeProperties[mode] = std::move(setup.properties);
        level.triggers[mode] = std::move(setup.triggers);
        level.isAnyNudgeTileDefinedInLevel[mode] = false;
        gameModeManager.setLevelData(&level, nullptr);

        tileGenerator.setCurrentTiles(&gameModeManager.getCurrentTiles());
        emptySpacer.configure(&gameModeManager.getCurrentWinlines(), emptySpace);
        container().getSlotGrid().configure(&gameModeManager.getCurrentRowCountPerReel());
        container().getSimulationGrid().configure(&gameModeManager.getCurrentRowCountPerReel());
        container().getWinManager().setWinlines(&gameModeManager.getCurrentWinlines());
        container().getWinManager().setTiles(&gameModeManager.getCurrentTiles());
    }

    // A fresh outcome whose visible places then hold exactly the written one-row tiles.
    void pin(const std::vector<std::string>& rows) {
        EXPECT_EQ(pinned::rowCountsOf(rows), gameModeManager.getCurrentRowCountPerReel());
        container().getSimulationGrid().generateGrid();
        pinned::pinRows(container().getSimulationGrid(), container().getSlotGrid(),
                        gameModeManager.getCurrentTiles(), rows);
    }

    // Adds a mark to the tile at a visible place.
    void mark(const TilePosition& position, std::shared_ptr<TileProperty> property) {
        pinned::addMark(container().getSimulationGrid(), position, std::move(property));
    }

    const SlotTile* tile(const std::string& name) const {
        return pinned::find(gameModeManager.getCurrentTiles(), name);
    }

    // The slot grid read back as written rows.
    std::vector<std::string> slotRows() const { return pinned::rowsOf(m_container.getSlotGrid()); }

    SpinnerStateContainer& container() { return m_container; }

    // A position counts as stuck under a sticky tile or when a test says so.
    class StuckPositions : public ITileStuckChecker {
    public:
        explicit StuckPositions(const StickyTileProcessor& stickies) : m_stickies(&stickies) {}
        bool isTileAtPositionStuck(const TilePosition& position) const override {
            return extra.count(position) > 0 || m_stickies->isTileAtPositionStuck(position);
        }
        std::set<TilePosition> extra;

    private:
        const StickyTileProcessor* m_stickies;
    };

    engine::testing::Harness harness;
    LevelData level;
    GameModeManager gameModeManager;
    TileGenerator tileGenerator;
    EmptySpacer emptySpacer;
    bool emptySpace = false;
    pinned::FakeJackpotProvider jackpotProvider;

    // Each keeps the others' addresses. The container, which takes the checkers by their
    // interfaces, comes last, so that it converts fully built objects.
    StickyTileProcessor stickyTileProcessor{tileGenerator, m_container};
    StuckPositions stuckPositions{stickyTileProcessor};
    TransformManager transformManager{m_container, gameModeManager};

private:
    SpinnerStateContainer m_container{tileGenerator,  emptySpacer,      gameModeManager,
                                      stuckPositions, transformManager, jackpotProvider};
};

}  // namespace spin_support
