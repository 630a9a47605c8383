#pragma once

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

class IBoxesGrid;

// The end of a round: the boxes never opened show what they held.
class ShowUnrevealedBoxesCommand : public IBonusGameCommand {
public:
    explicit ShowUnrevealedBoxesCommand(IBoxesGrid* grid);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    engine::WeakRef<IBoxesGrid> m_grid;
};
