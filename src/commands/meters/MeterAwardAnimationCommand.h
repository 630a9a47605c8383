#pragma once

#include <vector>

#include "commands/Command.h"
#include "commands/DelayedCall.h"
#include "spin/TilePosition.h"

class GridProvider;

// Plays the meter tiles' animations on the grid and lets the queue go on a fixed 1.2 seconds
// later, however long the animations are.
class MeterAwardAnimationCommand : public Command {
public:
    static constexpr float kAwardAnimationSeconds = 1.2f;

    // The spin must have landed meter tiles.
    MeterAwardAnimationCommand(const GridProvider& gridProvider, const std::vector<TilePosition>& meterTilePositions);
    ~MeterAwardAnimationCommand() override;

    void completeCallFunc();

protected:
    void virtualStart() override;

private:
    const GridProvider& m_gridProvider;
    std::vector<TilePosition> m_meterTilePositions;
    DelayedCall m_delay;
};
