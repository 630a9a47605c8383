#include <fstream>
#include <sstream>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/parser/LevelParser.h"
#include "spin/grid/EmptySpacer.h"
#include "spin/grid/ReelNudgeDirection.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/tiles/ReplacedByMysteryProperty.h"
#include "SpinTestSupport.h"
#include "support/GridChecks.h"

// Every game mode of the sample levels and of the feature levels, generated many times: the
// grid's own invariants hold whatever the draws.
namespace {

using Type = TileProperty::Type;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct LevelFile {
    const char* name;
    std::string path;
};

class FeatureLevelGridsTest : public SeededSpinTest, public ::testing::WithParamInterface<LevelFile> {
protected:
    static bool hasEmptySpace(const GameModePropertyContainer& properties) {
        return properties.hasProperty(GameModeProperty::Type::EmptySpaceAboveAndBelow) &&
               properties.getProperty<EmptySpaceAboveAndBelowProperty>(GameModeProperty::Type::EmptySpaceAboveAndBelow)
                   ->getValue();
    }

    // Every piece of a mega tile sits at its origin's start row on one of the reels the origin
    // spans; a reel with a piece shows its top.
    static void expectMegaTilesInPlace(const SimulationGrid& grid) {
        grid_checks::expectReelsWithMegaPiecesAtTheTop(grid);
        for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
            int row = 0;
            for (const SimulationTile& piece : grid.getReel(reel)) {
                if (piece.hasProperty(Type::PieceOfMega) && !piece.hasProperty(Type::Mega)) {
                    const auto mega =
                        piece.getProperty<PieceOfMegaTileProperty>(Type::PieceOfMega)->getMegaOriginMegaTile();
                    bool found = false;
                    for (int left = reel - 1; left >= 0 && left > reel - mega->getReelCount() && !found; --left) {
                        int originRow = 0;
                        for (const SimulationTile& origin : grid.getReel(left)) {
                            if (origin.hasProperty(Type::Mega) &&
                                origin.getProperty<MegaTileProperty>(Type::Mega) == mega) {
                                EXPECT_EQ(originRow, row);
                                EXPECT_EQ(origin.getTile(), piece.getTile());
                                found = true;
                            }
                            originRow += origin.getHeight();
                        }
                    }
                    EXPECT_TRUE(found) << "piece without origin on reel " << reel;
                }
                row += piece.getHeight();
            }
        }
    }

    static void expectWindow(const SimulationGrid& grid, SlotGrid& slotGrid, const std::vector<int>& rows) {
        grid.extractSlotGrid(slotGrid);
        const auto stacked = grid.generateStackedExtendedSimulationGrid(grid.getReelsCount());
        for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
            const size_t reelIndex = static_cast<size_t>(reel);
            EXPECT_EQ(stacked[reelIndex].size(), static_cast<size_t>(grid.getTopRowForReel(reel) + rows[reelIndex] +
                                                                     grid.getBottomRowCountForReel(reel)));
            for (int row = 0; row < rows[reelIndex]; ++row) {
                const SimulationTile& tile =
                    grid_checks::expectPlaceShown(grid, slotGrid, stacked, TilePosition(reel, row));
                EXPECT_FALSE(tile.getTile()->extraFlags.isMystery) << "mystery tiles are always replaced";
            }
        }
    }

    static void expectAlternation(const SimulationGrid& grid) {
        for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
            const SimulationTileColumn& column = grid.getReel(reel);
            for (size_t i = 1; i < column.size(); ++i) {
                EXPECT_NE(column[i].getTile()->isEmptyTile, column[i - 1].getTile()->isEmptyTile);
            }
        }
    }

    // The test's level file, then every game mode of it with its tiles, rows, win lines and
    // spacing; stops after a mode that failed.
    template <typename Body>
    void forEachMode(Body&& body) {
        parser.parseLevelDataFromText(readFile(GetParam().path));
        const LevelData& level = parser.getLevelData();
        for (const std::string& mode : level.gameModeNames) {
            SCOPED_TRACE(mode);
            body(level.tiles.at(mode), *level.rowCountsPerReel.at(mode), *level.winlines.at(mode),
                 hasEmptySpace(level.gameModeNameToGameModeProperties.at(mode)));
            if (testing::Test::HasFailure()) {
                return;
            }
        }
    }

    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
};

TEST_P(FeatureLevelGridsTest, GeneratedGridsKeepTheirInvariants) {
    forEachMode([&](const std::vector<SlotTile>& tiles, const std::vector<int>& rows, const Winlines& winlines,
                    bool emptySpace) {
        TileGenerator generator;
        EmptySpacer spacer;
        SimulationGrid grid(generator, spacer);
        SlotGrid slotGrid;
        generator.setTeaserStripMultiplier(2.0);
        generator.setCurrentTiles(&tiles);
        spacer.configure(&winlines, emptySpace);
        grid.configure(&rows);
        slotGrid.configure(&rows);
        for (int spin = 0; spin < 150; ++spin) {
            spacer.setAlignToFirstWinline(spin % 5 == 0);
            grid.generateGrid();
            expectWindow(grid, slotGrid, rows);
            expectMegaTilesInPlace(grid);
            if (emptySpace) {
                expectAlternation(grid);
                std::vector<ReelNudgeDirection> directions(rows.size(), ReelNudgeDirection::None);
                directions[static_cast<size_t>(spin) % rows.size()] =
                    spin % 2 == 0 ? ReelNudgeDirection::Up : ReelNudgeDirection::Down;
                grid.nudge(directions);
            }
            grid.normaliseGrid();
            expectWindow(grid, slotGrid, rows);
            for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
                EXPECT_EQ(grid.getTopRowForReel(reel), grid.getHighestRowIndexInGrid());
                EXPECT_EQ(grid.getBottomRowCountForReel(reel), grid.getMaxBottomRowCount());
            }
            if (emptySpace) {
                expectAlternation(grid);
            }
            // Teaser strips draw from the same reels without disturbing the outcome.
            for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
                EXPECT_FALSE(generator.generateSimulationTile(reel, true).getTile()->extraFlags.megaExtraFlag);
            }
            if (testing::Test::HasFailure()) {
                return;
            }
        }
    });
}

// The columns (a mystery replacement with the mystery tile it stands for), window offsets and
// mapping of a generated outcome, and its visible grid.
std::string describeOutcome(const SimulationGrid& grid, const SlotGrid& slotGrid) {
    std::string text;
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        text += "reel " + std::to_string(reel) + " top " + std::to_string(grid.getTopRowForReel(reel)) + " bottom " +
                std::to_string(grid.getBottomRowCountForReel(reel)) + ":";
        for (const SimulationTile& tile : grid.getReel(reel)) {
            text += " " + tile.getTile()->name + "x" + std::to_string(tile.getHeight()) + "/" +
                    std::to_string(tile.getProperties().getTypeMask()) + (tile.isSplit() ? "s" : "");
            if (const auto* mark = tile.findProperty<ReplacedByMysteryProperty>(Type::ReplacedByMystery)) {
                const SimulationTile& mystery = mark->getMysteryTile();
                text += "<" + mystery.getTile()->name + "x" + std::to_string(mystery.getHeight()) + "/" +
                        std::to_string(mystery.getProperties().getTypeMask()) + (mystery.isSplit() ? "s" : "");
            }
        }
        text += " |";
        for (int row = 0; row < slotGrid.getRowsCountForReel(reel); ++row) {
            text += " @" + std::to_string(grid.getSimulationGridPositionFromSlotGridPosition(TilePosition(reel, row)).row) +
                    " " + slotGrid.getSlotTile(TilePosition(reel, row))->name;
        }
        text += "\n";
    }
    return text + "highest " + std::to_string(grid.getHighestRowIndexInGrid()) + " below " +
           std::to_string(grid.getMaxBottomRowCount()) + "\n";
}

// Where a generation hands on its tiles' indexes, the tile of the set at each one, reel by reel
// and top to bottom, is the one shown there; an empty text when they all are.
std::string misnamedPlaces(const SimulationGrid& grid, const SlotGrid& slotGrid, const std::vector<SlotTile>& tiles) {
    const uint8_t* indexes = grid.getGeneratedTileIndexes();
    std::string text;
    for (int reel = 0; indexes != nullptr && reel < slotGrid.getReelsCount(); ++reel) {
        for (int row = 0; row < slotGrid.getRowsCountForReel(reel); ++row, ++indexes) {
            const SlotTile* shown = slotGrid.getSlotTile(TilePosition(reel, row));
            if (*indexes >= tiles.size() || &tiles[*indexes] != shown) {
                text += " (" + std::to_string(reel) + ", " + std::to_string(row) + ") shows " + shown->name;
            }
        }
    }
    return text;
}

// A grid with its own generator tables and spacer.
struct GridSide {
    TileGenerator generator;
    EmptySpacer spacer;
    SimulationGrid grid{generator, spacer};
    SlotGrid slotGrid;
};

// One spin generated by both sides from the same generator state: the same outcome, the tile
// indexes handed on naming the tiles shown, and the generator going on from the same place.
void expectSameOutcomes(GridSide& general, GridSide& onePass, const std::vector<SlotTile>& tiles, int spin) {
    const random_detail::Mt19937 before = random_detail::sharedEngine;
    general.grid.generateOutcome(general.slotGrid);
    random_detail::Mt19937 afterGeneral = random_detail::sharedEngine;
    random_detail::sharedEngine = before;
    onePass.grid.generateOutcome(onePass.slotGrid);
    ASSERT_EQ(describeOutcome(onePass.grid, onePass.slotGrid), describeOutcome(general.grid, general.slotGrid))
        << "spin " << spin;
    ASSERT_EQ(misnamedPlaces(onePass.grid, onePass.slotGrid, tiles), "") << "spin " << spin;
    ASSERT_EQ(random_detail::sharedEngine.next(), afterGeneral.next()) << "spin " << spin;
}

// The one-pass generation of the shorter paths draws and builds what the general generation and
// extraction do, and the tile indexes it hands on name the tiles shown, spin after spin on the same grids (nudged between spins on spaced reels,
// now and then left wrapped around their rings on the others), with refills of the generator falling anywhere among the draws.
TEST_P(FeatureLevelGridsTest, OnePassOutcomesAreTheGeneralOnes) {
    forEachMode([&](const std::vector<SlotTile>& tiles, const std::vector<int>& rows, const Winlines& winlines,
                    bool emptySpace) {
        GridSide general;
        GridSide onePass;
        general.grid.setOneRowGenerationEnabled(false);
        for (GridSide* side : {&general, &onePass}) {
            side->generator.setCurrentTiles(&tiles);
            side->spacer.configure(&winlines, emptySpace);
            side->grid.configure(&rows);
            side->slotGrid.configure(&rows);
        }
        for (int spin = 0; spin < 400; ++spin) {
            const bool aligned = spin % 5 == 0;
            general.spacer.setAlignToFirstWinline(aligned);
            onePass.spacer.setAlignToFirstWinline(aligned);
            ASSERT_NO_FATAL_FAILURE(expectSameOutcomes(general, onePass, tiles, spin));
            if (!emptySpace && spin % 50 == 7) {
                // A mode of the same grid on spaced reels (a mode change keeps the columns) leaves
                // its nudged columns wrapped around their rings: the next spin starts from them.
                const std::vector<ReelNudgeDirection> down(rows.size(), ReelNudgeDirection::Down);
                const random_detail::Mt19937 beforeWrap = random_detail::sharedEngine;
                for (GridSide* side : {&general, &onePass}) {
                    random_detail::sharedEngine = beforeWrap;
                    side->spacer.configure(&winlines, true);
                    side->grid.nudge(down);
                    side->spacer.configure(&winlines, false);
                }
            }
            if (emptySpace) {
                std::vector<ReelNudgeDirection> directions(rows.size(), ReelNudgeDirection::None);
                directions[static_cast<size_t>(spin) % rows.size()] =
                    spin % 2 == 0 ? ReelNudgeDirection::Up : ReelNudgeDirection::Down;
                // The nudges' tiles are drawn too: both sides from the same place.
                const random_detail::Mt19937 beforeNudges = random_detail::sharedEngine;
                for (GridSide* side : {&general, &onePass}) {
                    random_detail::sharedEngine = beforeNudges;
                    side->grid.nudge(directions);
                    side->grid.extractSlotGrid(side->slotGrid);
                }
                ASSERT_EQ(describeOutcome(onePass.grid, onePass.slotGrid),
                          describeOutcome(general.grid, general.slotGrid))
                    << "nudged spin " << spin;
            }
        }
    });
}

// A grid that plays the level's modes of one shape in turn keeps its columns, offsets and
// mapping from mode to mode (as the spinner's grid does): whatever one mode's generation left
// there, the next mode's outcome is still the general one.
TEST_P(FeatureLevelGridsTest, ModesTakenInTurnOnOneGridAreTheGeneralOnes) {
    struct Mode {
        const std::vector<SlotTile>* tiles;
        const std::vector<int>* rows;
        const Winlines* winlines;
        bool emptySpace;
    };
    std::vector<Mode> modes;
    forEachMode([&](const std::vector<SlotTile>& tiles, const std::vector<int>& rows, const Winlines& winlines,
                    bool emptySpace) { modes.push_back({&tiles, &rows, &winlines, emptySpace}); });
    for (const Mode& shape : modes) {
        std::vector<const Mode*> turns;
        for (const Mode& mode : modes) {
            if (*mode.rows == *shape.rows) turns.push_back(&mode);
        }
        if (turns.size() < 2 || turns.front() != &shape) {
            continue;  // each shape once, and only where modes share it
        }
        GridSide general;
        GridSide onePass;
        general.grid.setOneRowGenerationEnabled(false);
        for (int spin = 0; spin < 300; ++spin) {
            const Mode& mode = *turns[static_cast<size_t>(spin / 3) % turns.size()];
            for (GridSide* side : {&general, &onePass}) {
                if (spin % 3 == 0) {
                    side->generator.setCurrentTiles(mode.tiles);
                    side->spacer.configure(mode.winlines, mode.emptySpace);
                    side->grid.configure(mode.rows);
                    side->slotGrid.configure(mode.rows);
                }
            }
            ASSERT_NO_FATAL_FAILURE(expectSameOutcomes(general, onePass, *mode.tiles, spin));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FeatureLevelGridsTest,
    ::testing::Values(
        LevelFile{"sample", std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelConfig.json"},
        LevelFile{"sample_featured", std::string(SLOT_RESOURCES_DIR) + "levels/level2/LevelConfig.json"},
        LevelFile{"sample_spaced", std::string(SLOT_RESOURCES_DIR) + "levels/level3/LevelConfig.json"},
        LevelFile{"sample_stacked", std::string(SLOT_RESOURCES_DIR) + "levels/level4/LevelConfig.json"},
        LevelFile{"spaced", std::string(SLOT_TEST_FIXTURES_DIR) + "spaced.json"},
        LevelFile{"mega", std::string(SLOT_TEST_FIXTURES_DIR) + "../../level/fixtures/mega.json"},
        LevelFile{"mystery", std::string(SLOT_TEST_FIXTURES_DIR) + "../../level/fixtures/mystery.json"},
        LevelFile{"nudge", std::string(SLOT_TEST_FIXTURES_DIR) + "../../level/fixtures/nudge.json"},
        LevelFile{"sticky", std::string(SLOT_TEST_FIXTURES_DIR) + "../../level/fixtures/sticky.json"},
        LevelFile{"transformer", std::string(SLOT_TEST_FIXTURES_DIR) + "../../level/fixtures/transformer.json"},
        LevelFile{"transform_mode", std::string(SLOT_TEST_FIXTURES_DIR) + "../../level/fixtures/transform_mode.json"}),
    [](const ::testing::TestParamInfo<LevelFile>& info) { return std::string(info.param.name); });

}  // namespace
