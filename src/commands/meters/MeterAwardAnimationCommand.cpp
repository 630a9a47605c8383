/*
 * Starts the animations of the given tiles on the grid layer and runs a fixed delay on that same
 * layer, whose end completes the command.
 */
#include "commands/meters/MeterAwardAnimationCommand.h"

#include "engine/base/Assert.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"

MeterAwardAnimationCommand::MeterAwardAnimationCommand(const GridProvider& gridProvider,
                                                       const std::vector<TilePosition>& meterTilePositions)
    : m_gridProvider(gridProvider), m_meterTilePositions(meterTilePositions) {
    // Checked at construction, so a command without tiles is reported before it can reach the
    // queue.
    GAME_ASSERT(!m_meterTilePositions.empty(), "No meter tiles on the grid");
}

MeterAwardAnimationCommand::~MeterAwardAnimationCommand() = default;

void MeterAwardAnimationCommand::virtualStart() {
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    GAME_ASSERT(gridLayer != nullptr, "Target should not be null.");
    gridLayer->displayTileSpineAnimations(m_meterTilePositions, false);
    // The delay alone decides when the queue goes on; the animations report nothing back.
    m_delay.run(gridLayer, kAwardAnimationSeconds, [this] { completeCallFunc(); });
}

void MeterAwardAnimationCommand::completeCallFunc() { complete(); }
