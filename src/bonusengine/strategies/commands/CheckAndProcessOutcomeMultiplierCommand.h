#pragma once

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

class GenericBonusGameOutput;
class IBoxesGrid;

// The multiplier a round collected multiplies the outcome, then the grid shows it; a round that
// collected none (at or below the float epsilon) queues nothing.
class CheckAndProcessOutcomeMultiplierCommand : public IBonusGameCommand {
public:
    // `output` outlives the command.
    CheckAndProcessOutcomeMultiplierCommand(float multiplier, GenericBonusGameOutput& output, IBoxesGrid& grid);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    float m_multiplier;
    GenericBonusGameOutput& m_output;
    engine::WeakRef<IBoxesGrid> m_grid;
};
