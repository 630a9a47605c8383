/*
 * Keeps one list of sticky tiles through three phases that share it. A reset stores the row counts
 * and fills the list with start tiles, at configured places and then at drawn ones; it has to come
 * before any spin that has tiles to update. At spin start the list is purged, aged, moved and
 * written into the slot grid. After the evaluation, positions are narrowed from sticky symbols to
 * those allowed to stick, then to won ones where required, and each remaining simulation tile is
 * added once, at its top row.
 */
#include "spin/sticky/StickyTileProcessor.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/random/TileGenerator.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/wins/WinManager.h"

namespace {

constexpr const char* kRowCountPerReelMessage = "m_rowCountPerReel can not be Null.";

bool movesAround(const SlotTile& tile) {
    const StickyExtraFlag* flag = tile.extraFlags.stickyExtraFlag.get();
    return flag != nullptr && flag->directionData.isConfigured;
}

}  // namespace

StickyTileProcessor::StickyTileProcessor(const TileGenerator& tileGenerator,
                                         SpinnerStateContainer& spinnerStateContainer)
    : m_tileGenerator(&tileGenerator), m_spinnerStateContainer(&spinnerStateContainer) {}

// ---- Game-mode start ---------------------------------------------------------------------------

void StickyTileProcessor::reset(const std::vector<int>* rowCountPerReel, const std::vector<SlotTile>* tiles) {
    // Goes first: it checks the row counts that front() below relies on and empties the old list
    // before start tiles are added.
    resetWithoutStickyTiles(rowCountPerReel);
    GAME_ASSERT(tiles != nullptr, "currTiles should not be Null.");
    // A tile walks with the row count of the reel it stands on; on reels of unequal heights a
    // step to another reel could leave it below that reel's last row.
    if (std::any_of(tiles->begin(), tiles->end(), movesAround)) {
        // Row counts of 3, 4, 3 pass while every sticky symbol stands still and fail here once one
        // of them moves.
        const bool rectangular = std::all_of(rowCountPerReel->begin(), rowCountPerReel->end(),
                                             [&](int rows) { return rows == rowCountPerReel->front(); });
        GAME_ASSERT(rectangular, "Rows per reel should be equal, i.e. grid should be rectangular.");
    }
    setStickyTilesWithStartParameter(*tiles);
}

void StickyTileProcessor::resetWithoutStickyTiles(const std::vector<int>* rowCountPerReel) {
    GAME_ASSERT(rowCountPerReel != nullptr, kRowCountPerReelMessage);
    GAME_ASSERT(!rowCountPerReel->empty(), "There should be at least one reel.");
    // Only the pointer is kept, so the caller's vector has to stay alive until the next reset.
    m_rowCountPerReel = rowCountPerReel;
    m_stickyTiles.clear();
}

void StickyTileProcessor::setStickyTilesWithStartParameter(const std::vector<SlotTile>& tiles) {
    // The loop has to go by reference: sticky tiles keep the address of the element, so the vector
    // must neither be copied here nor reallocated while they exist.
    for (const SlotTile& tile : tiles) {
        const StickyExtraFlag* flag = tile.extraFlags.stickyExtraFlag.get();
        if (flag == nullptr || !flag->startData.isConfigured) {
            continue;
        }
        addStickyTilesAtSpecificPositions(tile);
        addStickyTilesAtRandomPositions(tile);
    }
}

int StickyTileProcessor::rowsOfReel(int reel) const {
    GAME_ASSERT(m_rowCountPerReel != nullptr, kRowCountPerReelMessage);
    // A reel off the grid counts as having no rows, so a start position there is skipped for lack
    // of room instead of being read out of bounds.
    if (reel < 0 || reel >= static_cast<int>(m_rowCountPerReel->size())) {
        return 0;
    }
    return (*m_rowCountPerReel)[static_cast<size_t>(reel)];
}

std::vector<int> StickyTileProcessor::getPossibleTileHeightsAtPosition(const SlotTile& tile,
                                                                       const TilePosition& position) const {
    std::vector<int> heights;
    // Rows from the position down to the reel's end: row 2 of 4 leaves room for 2, so heights 1,
    // 2, 3 shrink to 1, 2. An empty result means nothing fits.
    const int room = rowsOfReel(position.reel) - position.row;
    for (int height : tile.extraFlags.getHeights()) {
        if (height <= room) {
            heights.push_back(height);
        }
    }
    return heights;
}

void StickyTileProcessor::addStickyTileForSlotTile(const SlotTile* tile, const TilePosition& position,
                                                   const std::vector<int>& heights) {
    // The generated tile only serves to choose among the fitting heights; the sticky tile takes
    // its height and the caller's symbol pointer. Both callers pass a non-empty list.
    const SimulationTile simulationTile = m_tileGenerator->generateSimulationTileFromSlotTile(tile, heights);
    m_stickyTiles.push_back(std::make_shared<StickySlotTile>(tile, position, simulationTile.getHeight()));
}

void StickyTileProcessor::addStickyTilesAtSpecificPositions(const SlotTile& tile) {
    for (const TilePosition& position : tile.extraFlags.stickyExtraFlag->startData.tilePositions) {
        const std::vector<int> heights = getPossibleTileHeightsAtPosition(tile, position);
        // A configured position without a fitting height is left out silently; no other place is
        // tried for it.
        if (!heights.empty()) {
            addStickyTileForSlotTile(&tile, position, heights);
        }
    }
}

std::vector<TilePosition> StickyTileProcessor::getAllGridPositions() const {
    GAME_ASSERT(m_rowCountPerReel != nullptr, kRowCountPerReelMessage);
    // Written row by row, each row's reels in turn: the positions' own order, with no sort.
    const std::vector<int>& rowCounts = *m_rowCountPerReel;
    int rows = 0;
    size_t count = 0;
    for (const int reelRows : rowCounts) {
        rows = std::max(rows, reelRows);
        count += static_cast<size_t>(std::max(reelRows, 0));
    }
    std::vector<TilePosition> positions;
    positions.reserve(count);
    for (int row = 0; row < rows; ++row) {
        for (size_t reel = 0; reel < rowCounts.size(); ++reel) {
            if (row < rowCounts[reel]) {
                positions.emplace_back(static_cast<int>(reel), row);
            }
        }
    }
    return positions;
}

void StickyTileProcessor::addStickyTilesAtRandomPositions(const SlotTile& tile) {
    const StickyExtraFlag::Start& start = tile.extraFlags.stickyExtraFlag->startData;
    std::vector<TilePosition> available = getAllGridPositions();
    // Configured places are taken out whether or not a tile fitted there, so the random tiles of
    // this symbol never start on them.
    available.erase(std::remove_if(available.begin(), available.end(),
                                   [&](const TilePosition& position) {
                                       return std::find(start.tilePositions.begin(), start.tilePositions.end(),
                                                        position) != start.tilePositions.end();
                                   }),
                    available.end());
    if (start.randomCount > 0) {
        GAME_ASSERT(static_cast<size_t>(start.randomCount) <= available.size(),
                    "Sticky Tiles Start parameter's RandomCount is too high for the size of the grid, given the size "
                    "of the Positions array");
    }
    int added = 0;
    // Draws without replacement. A place where no height fits is discarded without counting, so
    // fewer than randomCount tiles result if the places run out first.
    while (added < start.randomCount && !available.empty()) {
        const int index = RandomNumberGenerator::getRandomInteger(0, static_cast<int>(available.size()) - 1);
        const TilePosition position = available[static_cast<size_t>(index)];
        const std::vector<int> heights = getPossibleTileHeightsAtPosition(tile, position);
        if (!heights.empty()) {
            addStickyTileForSlotTile(&tile, position, heights);
            ++added;
        }
        // Fills the gap with the last entry: removing index 1 from A, B, C, D leaves A, D, C. The
        // new order decides what the next index means, so another way of removing would change the
        // outcome of the same draws.
        available[static_cast<size_t>(index)] = available.back();
        available.pop_back();
    }
}

// ---- Spin start ----------------------------------------------------------------------------------

void StickyTileProcessor::applyExistingStickies() {
    if (m_stickyTiles.empty()) {
        return;  // the usual spin: nothing to age, move or place
    }
    updateExistingStickyTiles();
    replaceGridTilesWithStickies();
}

void StickyTileProcessor::updateExistingStickyTiles() {
    // Expired tiles go first, since update() asserts that spins remain. A tile that drops to 0
    // below is still written to the grid for this spin and leaves the list at the next spin start.
    removeExpiredStickyTiles();
    updateStickyTiles();
}

void StickyTileProcessor::removeExpiredStickyTiles() {
    m_stickyTiles.erase(
        std::remove_if(m_stickyTiles.begin(), m_stickyTiles.end(),
                       [](const std::shared_ptr<StickySlotTile>& tile) { return tile->getCurrentDuration() == 0; }),
        m_stickyTiles.end());
}

void StickyTileProcessor::updateStickyTiles() {
    GAME_ASSERT(m_rowCountPerReel != nullptr, kRowCountPerReelMessage);
    const int reelCount = static_cast<int>(m_rowCountPerReel->size());
    for (const std::shared_ptr<StickySlotTile>& tile : m_stickyTiles) {
        tile->update(reelCount, rowsOfReel(tile->getPosition().reel));
    }
}

void StickyTileProcessor::replaceGridTilesWithStickies() {
    SlotGrid& grid = m_spinnerStateContainer->getSlotGrid();
    for (const std::shared_ptr<StickySlotTile>& tile : m_stickyTiles) {
        const TilePosition& top = tile->getPosition();
        for (int row = top.row; row < top.row + tile->getHeight(); ++row) {
            // A tall tile puts the same symbol pointer in each row it covers. Where two tiles
            // meet, the one later in the list is written last.
            grid.setSlotTile(tile->getSlotTile(), TilePosition(top.reel, row));
        }
    }
}

// ---- After the evaluation ------------------------------------------------------------------------

void StickyTileProcessor::detectNewStickyTiles() {
    // Most outcomes show no sticky tile at all: one pass over the visible tiles settles that
    // without building position sets.
    const SimulationGrid& simulationGrid = m_spinnerStateContainer->getSimulationGrid();
    // Without an outcome the quick pass is skipped and the full scan below decides.
    const bool anySticky = !simulationGrid.hasOutcome() || simulationGrid.anyVisibleTile([](const SimulationTile& tile) {
        const SlotTile* slotTile = tile.getTile();
        return slotTile != nullptr && slotTile->extraFlags.stickyExtraFlag != nullptr;
    });
    if (!anySticky) {
        return;
    }
    const TilePositionSet stickable = getStickableTilePositions();
    // isStickyWinDependent() reads the first position and asserts on an empty set, so this exit
    // has to stay before it.
    if (stickable.empty()) {
        return;
    }
    const TilePositionSet positions = getPositionsToStick(stickable);
    if (positions.empty()) {
        return;
    }
    stickTiles(positions);
}

StickyTileProcessor::TilePositionSet StickyTileProcessor::getStickableTilePositions() const {
    TilePositionSet positions;
    const SlotGrid& grid = m_spinnerStateContainer->getSlotGrid();
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        const int rows = grid.getRowsCountForReel(reel);
        for (int row = 0; row < rows; ++row) {
            const TilePosition position(reel, row);
            // A tall tile adds one position for each of its visible rows; stickTiles() reduces
            // them to one.
            if (isTileStickyAndPositionStuckable(position)) {
                positions.insert(position);
            }
        }
    }
    return positions;
}

bool StickyTileProcessor::isStickyWinDependent(const TilePositionSet& stickablePositions) const {
    GAME_ASSERT(!stickablePositions.empty(), "Sticky Tile Positions are empty");
    const SimulationGrid& grid = m_spinnerStateContainer->getSimulationGrid();
    const auto winDependentAt = [&](const TilePosition& position) {
        // Reads through the tile and its flag unchecked, so the set has to come from
        // getStickableTilePositions(), which lets only sticky symbols in.
        return grid.getSimulationTileBySlotGridPosition(position).getTile()->extraFlags.stickyExtraFlag->isWinDependent;
    };
    const bool winDependent = winDependentAt(*stickablePositions.begin());
    for (const TilePosition& position : stickablePositions) {
        GAME_ASSERT(winDependentAt(position) == winDependent, "InvolvedInWin must have same value for all tiles");
    }
    return winDependent;
}

StickyTileProcessor::TilePositionSet StickyTileProcessor::getPositionsToStick(
    const TilePositionSet& stickablePositions) const {
    return isStickyWinDependent(stickablePositions) ? detectInvolvedInWinStickyTilePositions(stickablePositions)
                                                    : stickablePositions;
}

StickyTileProcessor::TilePositionSet StickyTileProcessor::detectInvolvedInWinStickyTilePositions(
    const TilePositionSet& stickablePositions) const {
    TilePositionSet inWin;
    // One won row is enough to stick a tall tile, because its full extent is found later from any
    // of its rows. A place in several wins is kept once by the set.
    for (const WinData& win : m_spinnerStateContainer->getWinManager().getWinData()) {
        for (const TilePosition& position : win.tilePositions) {
            if (stickablePositions.count(position) > 0) {
                inWin.insert(position);
            }
        }
    }
    return inWin;
}

bool StickyTileProcessor::isSameSimulationTile(const TilePosition& lhs, const TilePosition& rhs) const {
    const SimulationGrid& grid = m_spinnerStateContainer->getSimulationGrid();
    // Places on different reels never match, so a symbol spanning reels is handled reel by reel.
    return lhs.reel == rhs.reel && grid.getSimulationGridPositionFromSlotGridPosition(lhs) ==
                                       grid.getSimulationGridPositionFromSlotGridPosition(rhs);
}

void StickyTileProcessor::stickTiles(const TilePositionSet& positions) {
    const SimulationGrid& grid = m_spinnerStateContainer->getSimulationGrid();
    std::vector<TilePosition> handled;  // one slot grid position of every tile met so far
    for (const TilePosition& position : positions) {
        const bool seen = std::any_of(handled.begin(), handled.end(),
                                      [&](const TilePosition& other) { return isSameSimulationTile(other, position); });
        if (seen) {
            continue;
        }
        // Remembered before the stuck test, so the other rows of a tile rejected below are not
        // tried again.
        handled.push_back(position);
        const SimulationTile& tile = grid.getSimulationTileBySlotGridPosition(position);
        // Existing stickies were written into the grid and can show up in the outcome as sticky
        // symbols; this test stops them from sticking again with a fresh duration. That includes a
        // tile whose count has just reached 0, as it is still in the list.
        if (areTilePositionsStuck(position, tile.getHeight())) {
            continue;
        }
        addStickyTileForSimulationTile(tile, position);
    }
}

int StickyTileProcessor::getSimulationTileChangePosition(const SimulationTile& /*tile*/, const TilePosition& position,
                                                         int limitRow, bool upward) const {
    const int direction = upward ? -1 : 1;
    int row = position.row;
    // The limit is tested first, so the lookup never sees a row outside the reel. For a tile on
    // rows 1 to 3 and a start at row 2, going up returns 1 and going down returns 3.
    while (row + direction != limitRow &&
           isSameSimulationTile(TilePosition(position.reel, row + direction), position)) {
        row += direction;
    }
    return row;
}

int StickyTileProcessor::getTileTopRowInGrid(const SimulationTile& tile, const TilePosition& position) const {
    return tile.getHeight() == 1 ? position.row : getSimulationTileChangePosition(tile, position, -1, true);
}

int StickyTileProcessor::getTileBottomRowInGrid(const SimulationTile& tile, const TilePosition& position) const {
    const int rows = m_spinnerStateContainer->getSlotGrid().getRowsCountForReel(position.reel);
    return tile.getHeight() == 1 ? position.row : getSimulationTileChangePosition(tile, position, rows, false);
}

void StickyTileProcessor::addStickyTileForSimulationTile(const SimulationTile& tile, const TilePosition& position) {
    const int top = getTileTopRowInGrid(tile, position);
    const int bottom = getTileBottomRowInGrid(tile, position);
    GAME_ASSERT(bottom >= top, "tileHeightInGrid cannot be negative");
    // A tall tile cut by the window's top or bottom edge does not stick.
    if (bottom - top + 1 != tile.getHeight()) {
        return;
    }
    // The top row is stored rather than the given position, because a StickySlotTile covers rows
    // downward from where it starts.
    m_stickyTiles.push_back(
        std::make_shared<StickySlotTile>(tile.getTile(), TilePosition(position.reel, top), tile.getHeight()));
}

// ---- Queries ---------------------------------------------------------------------------------------

bool StickyTileProcessor::isTileAtPositionStuck(const TilePosition& position) const {
    // Counts tiles with 0 spins left too, until the next spin start removes them.
    return std::any_of(m_stickyTiles.begin(), m_stickyTiles.end(),
                       [&](const std::shared_ptr<StickySlotTile>& tile) { return tile->isPositionCovered(position); });
}

bool StickyTileProcessor::areTilePositionsStuck(const TilePosition& position, int height) const {
    if (height <= 0) {
        return false;
    }
    const int rows = m_spinnerStateContainer->getSlotGrid().getRowsCountForReel(position.reel);
    // Rows outside the reel are cut off: row 3 with height 3 on 5 rows tests rows 3 and 4.
    for (int row = std::max(position.row, 0); row < position.row + height && row < rows; ++row) {
        if (isTileAtPositionStuck(TilePosition(position.reel, row))) {
            return true;
        }
    }
    return false;
}

bool StickyTileProcessor::isStickyTileAtPosition(const TilePosition& position) const {
    // Asks whether the symbol shown is a sticky one, not whether it is already stuck; a place with
    // no symbol gives false.
    const SlotTile* tile =
        m_spinnerStateContainer->getSimulationGrid().getSimulationTileBySlotGridPosition(position).getTile();
    return tile != nullptr && tile->extraFlags.stickyExtraFlag != nullptr;
}

bool StickyTileProcessor::canTileStickAtPosition(const TilePosition& position) const {
    const SimulationTile& tile =
        m_spinnerStateContainer->getSimulationGrid().getSimulationTileBySlotGridPosition(position);
    return !tile.hasProperty(TileProperty::Type::Expanded) && !tile.isSplit();
}

bool StickyTileProcessor::isTileStickyAndPositionStuckable(const TilePosition& position) const {
    return isStickyTileAtPosition(position) && canTileStickAtPosition(position);
}
