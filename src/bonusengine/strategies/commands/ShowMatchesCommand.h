#pragma once

#include <vector>

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

class IBoxElement;
class IBoxesGrid;

// The end of a match round: the matched boxes flash; it completes with the last flash.
class ShowMatchesCommand : public IBonusGameCommand {
public:
    ShowMatchesCommand(IBoxesGrid* grid, std::vector<IBoxElement*> matchedBoxes);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    engine::WeakRef<IBoxesGrid> m_grid;
    std::vector<IBoxElement*> m_matchedBoxes;
};
