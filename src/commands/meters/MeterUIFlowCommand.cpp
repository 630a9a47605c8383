/*
 * Works in two phases. The constructor turns the spin's meter tiles into a map from meter name to
 * the world positions and names of its tiles; starting picks the views whose meter is in that map
 * and runs one flow on each. A counter of unfinished flows, lowered by each finish callback,
 * decides when the command completes.
 */
#include "commands/meters/MeterUIFlowCommand.h"

#include "engine/base/Assert.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIManager.h"
#include "level/extraflags/AffectedMetersExtraFlag.h"
#include "level/data/Meter.h"
#include "level/data/SlotTile.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/tiles/SimulationTile.h"

MeterUIFlowCommand::MeterUIFlowCommand(const std::vector<TilePosition>& meterTilePositions,
                                       MeterUIManager& meterUIManager, const GridProvider& gridProvider,
                                       const SimulationGrid& simulationGrid)
    : m_meterTilePositions(meterTilePositions), m_meterUIManager(meterUIManager), m_gridProvider(gridProvider) {
    GAME_ASSERT(!m_meterTilePositions.empty(), "No meter tiles on the grid");
    storeMeterTilePositionContainers(simulationGrid);
}

MeterUIFlowCommand::~MeterUIFlowCommand() = default;

void MeterUIFlowCommand::storeMeterTilePositionContainers(const SimulationGrid& simulationGrid) {
    const GridLayer* gridLayer = m_gridProvider.getGridLayer();
    GAME_ASSERT(gridLayer != nullptr, "Target should not be null.");
    // The tile positions are read only here, during construction; from then on the command works
    // from the map.
    for (const TilePosition& position : m_meterTilePositions) {
        const SlotTile* slotTile = simulationGrid.getSimulationTileBySlotGridPosition(position).getTile();
        const std::shared_ptr<AffectedMetersExtraFlag>& affectedMetersExtraFlag =
            slotTile->extraFlags.affectedMetersExtraFlag;
        GAME_ASSERT(affectedMetersExtraFlag != nullptr, "affectedMetersExtraFlag != nullptr");
        const engine::Vec2 worldPosition = gridLayer->getWorldPositionFromSlotGridLayer(position);
        for (const AffectedMeter& affectedMeter : affectedMetersExtraFlag->affectedMeters) {
            // Tiles are keyed by meter name first, then by world position. A tile affecting meters
            // M and N is stored under both names with the same position; a second tile at an
            // already stored position would replace the name there.
            m_meterNameToTilePositions[affectedMeter.meterName][worldPosition] = slotTile->name;
        }
    }
}

std::vector<std::shared_ptr<MeterUI>> MeterUIFlowCommand::getAffectedMeterUIContainer() const {
    std::vector<std::shared_ptr<MeterUI>> affected;
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIManager.getMeterUIs()) {
        // The manager's views drive the loop, so a meter in the map that has no view is left out,
        // and the counter never waits for it.
        if (m_meterNameToTilePositions.count(meterUI->getMeter().getName()) != 0) {
            affected.push_back(meterUI);
        }
    }
    return affected;
}

void MeterUIFlowCommand::virtualStart() {
    const std::vector<std::shared_ptr<MeterUI>> affectedMeterUIContainer = getAffectedMeterUIContainer();
    GAME_ASSERT(!affectedMeterUIContainer.empty(), "!affectedMeterUIContainer.empty()");
    // Set before the first flow starts, so that a flow finishing at once still counts down from
    // the full number. With three views it goes 3, 2, 1, 0, and the last step completes.
    m_leftMeterCountToUpdate = static_cast<int>(affectedMeterUIContainer.size());
    const engine::Size cellSize = m_gridProvider.getGridLayer()->getCellSize();
    for (const std::shared_ptr<MeterUI>& meterUI : affectedMeterUIContainer) {
        // at() finds the name because the view was selected by its presence in this map. The
        // callback holds the view by shared pointer, which keeps it alive until its flow has
        // finished.
        meterUI->runFlowAnimation(m_meterNameToTilePositions.at(meterUI->getMeter().getName()), cellSize,
                                  [this, meterUI] { onMeterFlowAnimationFinish(meterUI); });
    }
}

void MeterUIFlowCommand::onMeterFlowAnimationFinish(const std::shared_ptr<MeterUI>& meterUI) {
    meterUI->startProgressBarExplosionParticle();
    --m_leftMeterCountToUpdate;
    GAME_ASSERT(m_leftMeterCountToUpdate >= 0, "m_leftMeterCountToUpdate >= 0");
    if (m_leftMeterCountToUpdate == 0) {
        complete();
    }
}
