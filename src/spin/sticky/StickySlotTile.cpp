/*
 * Ages and moves one sticky symbol per spin and keeps the set of places it covers in step with its
 * position. update() drives it: move() picks the random or the fixed walk,
 * getStickyTileMovementData() works out each axis, and the covered set is rebuilt from the new top
 * row. The spins left are counted down after the move, because move() compares them with the full
 * duration to recognise the first update.
 */
#include "spin/sticky/StickySlotTile.h"

#include <cstdint>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

// Runs inside the first member initialiser, so both pointers are checked before later initialisers
// read through them; m_slotTile has to stay declared first.
const SlotTile* checkedTile(const SlotTile* tile) {
    GAME_ASSERT(tile != nullptr, "tile should not be null.");
    GAME_ASSERT(tile->extraFlags.stickyExtraFlag != nullptr, "stickyExtraFlag can not be null");
    return tile;
}

}  // namespace

StickySlotTile::StickySlotTile(const SlotTile* tile, const TilePosition& position, int height)
    : m_slotTile(checkedTile(tile)),
      m_position(position),
      m_height(height),
      m_duration(tile->extraFlags.stickyExtraFlag->duration),
      m_currentDuration(m_duration),
      m_reelStep(tile->extraFlags.stickyExtraFlag->directionData.reel),
      m_rowStep(tile->extraFlags.stickyExtraFlag->directionData.row) {
    detectCoveredTilePositions();
}

const StickyExtraFlag& StickySlotTile::flag() const { return *m_slotTile->extraFlags.stickyExtraFlag; }

void StickySlotTile::detectCoveredTilePositions() {
    // Without the clear, places left behind by a move would still count as covered.
    m_coveredTilePositions.clear();
    for (int row = m_position.row; row < m_position.row + m_height; ++row) {
        m_coveredTilePositions.emplace(m_position.reel, row);
    }
}

bool StickySlotTile::isPositionCovered(const TilePosition& position) const {
    return m_coveredTilePositions.count(position) > 0;
}

void StickySlotTile::update(int reelCount, int rowCount) {
    move(reelCount, rowCount);
    // The processor drops tiles at 0 before updating, which keeps this true. With a duration of 3,
    // the first update leaves the tile in place and the third ends at 0.
    GAME_ASSERT(m_currentDuration > 0, "Duration cannot be negative.");
    --m_currentDuration;
}

void StickySlotTile::move(int reelCount, int rowCount) {
    // The spin right after the tile stuck shows it where it landed.
    if (m_currentDuration >= m_duration) {
        return;
    }
    const StickyExtraFlag::Direction& direction = flag().directionData;
    if (!direction.isConfigured) {
        return;
    }
    if (direction.isRandom) {
        moveWithARandomStep(reelCount, rowCount);
    } else {
        moveWithSpecificStep(reelCount, rowCount);
    }
    detectCoveredTilePositions();
}

void StickySlotTile::moveWithARandomStep(int reelCount, int rowCount) {
    // Both axes are cleared, so the one not drawn keeps no step or bounce from an earlier move.
    m_isReelBounced = false;
    m_isRowBounced = false;
    m_reelStep = 0;
    m_rowStep = 0;
    const bool alongReels = RandomNumberGenerator::getRandomInteger(0, 1) == 1;
    const int step = RandomNumberGenerator::getRandomInteger(0, 1) == 1 ? -1 : 1;
    if (alongReels) {
        m_reelStep = step;
        moveBetweenReels(reelCount);
    } else {
        m_rowStep = step;
        moveBetweenRows(rowCount);
    }
}

void StickySlotTile::moveWithSpecificStep(int reelCount, int rowCount) {
    // The flag comes from the previous move, which already landed on the reflected place; only now
    // does the step turn. On 5 reels, step 1 from reel 4 lands on 3, then goes on with -1 to 2.
    if (m_isReelBounced) {
        m_reelStep = -m_reelStep;
    }
    moveBetweenReels(reelCount);
    if (m_isRowBounced) {
        m_rowStep = -m_rowStep;
    }
    moveBetweenRows(rowCount);
}

void StickySlotTile::moveBetweenReels(int reelCount) {
    const StickyTileMovementData data = getStickyTileMovementData(m_position.reel, 1, reelCount, m_reelStep);
    m_position.reel = data.target;
    m_isReelBounced = data.bounced;
}

void StickySlotTile::moveBetweenRows(int rowCount) {
    const StickyTileMovementData data = getStickyTileMovementData(m_position.row, m_height, rowCount, m_rowStep);
    m_position.row = data.target;
    m_isRowBounced = data.bounced;
}

StickySlotTile::StickyTileMovementData StickySlotTile::getStickyTileMovementData(int start, int size, int range,
                                                                                 int step) const {
    GAME_ASSERT(range > 0, "The range, between which the position should bounce, should be at least one step.");
    GAME_ASSERT(0 <= start && start < range, "Starting position should be in [0, range) interval.");
    // Widened: an unset step is the largest int.
    GAME_ASSERT(static_cast<int64_t>(step) + size - 1 < range,
                "The distance should be smaller than the range in which it can travel.");
    StickyTileMovementData data;
    if (step == 0) {
        data.target = start;
    } else if (step < 0) {
        const int distance = -step;
        // Reflects at 0: from 1 with step -2 the target is 2 - 1 = 1.
        data.bounced = start < distance;
        data.target = data.bounced ? distance - start : start - distance;
    } else {
        // The last start that fits is range - size, and the overshoot is mirrored there. Range 5,
        // size 2, start 3, step 1: no room is left, so the target is 10 - 4 - 3 - 1 = 2.
        data.bounced = range - start - size < step;
        data.target = data.bounced ? 2 * range - 2 * size - start - step : start + step;
    }
    GAME_ASSERT(0 <= data.target && data.target < range, "Target position should be in [0, range) interval.");
    return data;
}
