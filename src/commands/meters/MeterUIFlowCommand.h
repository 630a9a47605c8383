#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "engine/base/Types.h"
#include "spin/TilePosition.h"

class GridProvider;
class MeterUI;
class MeterUIManager;
class SimulationGrid;

// Flies particles from the spin's meter tiles into the meters they affect; completes when every
// affected meter's flow has arrived. What each meter receives is taken when the command is built,
// from the spin's grid: a tile that affects two meters flows into both.
class MeterUIFlowCommand : public Command {
public:
    using WorldPositionToTileName = std::map<engine::Vec2, std::string>;

    // The spin must have landed meter tiles, each with the meters it affects.
    MeterUIFlowCommand(const std::vector<TilePosition>& meterTilePositions, MeterUIManager& meterUIManager,
                       const GridProvider& gridProvider, const SimulationGrid& simulationGrid);
    ~MeterUIFlowCommand() override;

    void storeMeterTilePositionContainers(const SimulationGrid& simulationGrid);
    // The views of the affected meters, in the manager's order.
    std::vector<std::shared_ptr<MeterUI>> getAffectedMeterUIContainer() const;
    void onMeterFlowAnimationFinish(const std::shared_ptr<MeterUI>& meterUI);

    const std::map<std::string, WorldPositionToTileName>& getMeterNameToTilePositions() const {
        return m_meterNameToTilePositions;
    }

protected:
    void virtualStart() override;

private:
    const std::vector<TilePosition>& m_meterTilePositions;
    MeterUIManager& m_meterUIManager;
    const GridProvider& m_gridProvider;
    std::map<std::string, WorldPositionToTileName> m_meterNameToTilePositions;
    int m_leftMeterCountToUpdate = 0;
};
