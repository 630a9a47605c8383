/*
 * Builds a drawn tile and derives its split state from the level tile's flags.
 */
#include "spin/tiles/SimulationTile.h"

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"

SimulationTile::SimulationTile(const SlotTile* tile, int height) : m_tile(tile), m_height(height), m_split(false) {
    GAME_ASSERT(tile != nullptr, "tile should not be null");
    GAME_ASSERT(height >= 1, "height should be >= 1");
    // Read here rather than in the initialiser list so that the null check runs first.
    m_split = tile->extraFlags.stackedSingleExtraFlag != nullptr;
}
