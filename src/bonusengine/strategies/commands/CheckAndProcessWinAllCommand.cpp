/*
 * Looks for a win-all box among those won and, on finding one, has the grid open everything.
 */
#include "bonusengine/strategies/commands/CheckAndProcessWinAllCommand.h"

#include "bonusengine/logic/BonusGameBox.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "engine/base/Assert.h"

CheckAndProcessWinAllCommand::CheckAndProcessWinAllCommand(std::vector<IBoxElement*> boxes, IBoxesGrid* grid)
    : IBonusGameCommand("CheckAndProcessWinAllCommand"), m_boxes(std::move(boxes)), m_grid(grid) {
    GAME_ASSERT(grid != nullptr, "Grid node cannot be nullptr in CheckAndProcessWinAllCommand");
}

bool CheckAndProcessWinAllCommand::checkExecutionCondition() const {
    for (const IBoxElement* box : m_boxes) {
        // One such box is enough; several in the same pick still open the grid once.
        if (box->getBox().winAll) return true;
    }
    return false;
}

void CheckAndProcessWinAllCommand::executeImpl() {
    // The grid is given no completion, so the command ends when this call returns, and it also
    // ends normally if the grid is gone.
    if (IBoxesGrid* grid = m_grid.get()) grid->openAllBoxes(true);
    finish();
}
