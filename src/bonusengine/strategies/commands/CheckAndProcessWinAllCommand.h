#pragma once

#include <vector>

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

class IBoxElement;
class IBoxesGrid;

// A won win-all box opens the rest of the grid, without picks.
class CheckAndProcessWinAllCommand : public IBonusGameCommand {
public:
    CheckAndProcessWinAllCommand(std::vector<IBoxElement*> boxes, IBoxesGrid* grid);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    std::vector<IBoxElement*> m_boxes;
    engine::WeakRef<IBoxesGrid> m_grid;
};
