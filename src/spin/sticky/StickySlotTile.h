#pragma once

#include <set>

#include "spin/TilePosition.h"

struct SlotTile;
struct StickyExtraFlag;

// One sticky symbol on the grid: where its top row is, how many rows it covers, how many more
// spins it stays and how it walks. A tile with a fixed direction walks back and forth between
// the grid's edges (a bounce reverses its step for good); a random one draws a fresh step for
// every move.
class StickySlotTile {
public:
    // The outcome of one step along one axis.
    struct StickyTileMovementData {
        bool bounced = false;
        int target = 0;
    };

    // The tile must carry a sticky flag; the flag's duration and steps are copied.
    StickySlotTile(const SlotTile* tile, const TilePosition& position, int height);

    void detectCoveredTilePositions();
    bool isPositionCovered(const TilePosition& position) const;

    // Spin start: a move, then one spin less to stay.
    void update(int reelCount, int rowCount);
    // No move on the first update after the tile stuck, nor without a direction.
    void move(int reelCount, int rowCount);
    // Two draws: the axis (1 reels, 0 rows), then the sign (1 backwards, 0 forwards).
    void moveWithARandomStep(int reelCount, int rowCount);
    void moveWithSpecificStep(int reelCount, int rowCount);
    void moveBetweenReels(int reelCount);
    void moveBetweenRows(int rowCount);

    // The place of an item of `size` positions starting at `start` on an axis of `range`
    // positions after a step; a step past either end bounces back from it.
    StickyTileMovementData getStickyTileMovementData(int start, int size, int range, int step) const;

    const SlotTile* getSlotTile() const { return m_slotTile; }
    const TilePosition& getPosition() const { return m_position; }
    int getHeight() const { return m_height; }
    int getDuration() const { return m_duration; }
    int getCurrentDuration() const { return m_currentDuration; }
    int getReelStep() const { return m_reelStep; }
    int getRowStep() const { return m_rowStep; }
    bool isReelBounced() const { return m_isReelBounced; }
    bool isRowBounced() const { return m_isRowBounced; }
    const std::set<TilePosition>& getCoveredTilePositions() const { return m_coveredTilePositions; }

private:
    const StickyExtraFlag& flag() const;

    const SlotTile* m_slotTile;
    TilePosition m_position;
    int m_height;
    int m_duration;
    int m_currentDuration;
    bool m_isReelBounced = false;
    int m_reelStep;
    bool m_isRowBounced = false;
    int m_rowStep;
    std::set<TilePosition> m_coveredTilePositions;
};
