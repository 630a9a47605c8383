#pragma once

#include <vector>

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

class IBoxElement;
class IBoxesGrid;

// The end of a match round: every box outside the match, opened or not, reveals its reward; it
// completes with the last reveal, or at once when every box is in the match.
class GreyOutUnmatchedBoxesCommand : public IBonusGameCommand {
public:
    GreyOutUnmatchedBoxesCommand(IBoxesGrid* grid, std::vector<IBoxElement*> matchedBoxes);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    engine::WeakRef<IBoxesGrid> m_grid;
    std::vector<IBoxElement*> m_matchedBoxes;
};
