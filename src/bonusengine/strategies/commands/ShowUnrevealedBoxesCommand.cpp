/*
 * Asks the grid to show its unrevealed boxes and completes through the callback given to it.
 */
#include "bonusengine/strategies/commands/ShowUnrevealedBoxesCommand.h"

#include "bonusui/grids/IBoxesGrid.h"
#include "engine/base/Assert.h"

ShowUnrevealedBoxesCommand::ShowUnrevealedBoxesCommand(IBoxesGrid* grid)
    : IBonusGameCommand("ShowUnrevealedBoxesCommand"), m_grid(grid) {
    GAME_ASSERT(grid != nullptr, "'grid' cannot be nullptr here");
}

bool ShowUnrevealedBoxesCommand::checkExecutionCondition() const {
    return true;
}

void ShowUnrevealedBoxesCommand::executeImpl() {
    IBoxesGrid* grid = m_grid.get();
    // The grid may be gone by the time the command runs; finishing here keeps the round's queue
    // moving.
    if (grid == nullptr) {
        finish();
        return;
    }
    grid->showUnrevealedBoxes(doneCallback());
}
