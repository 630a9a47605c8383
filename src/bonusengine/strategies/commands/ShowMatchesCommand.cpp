/*
 * Flashes those boxes of the grid that are in the matched list, and passes doneCallback() to
 * box_visit::playOnSelected to report the end.
 */
#include "bonusengine/strategies/commands/ShowMatchesCommand.h"

#include "bonusengine/strategies/commands/BoxVisit.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "engine/base/Assert.h"

ShowMatchesCommand::ShowMatchesCommand(IBoxesGrid* grid, std::vector<IBoxElement*> matchedBoxes)
    : IBonusGameCommand("ShowMatchesCommand"), m_grid(grid), m_matchedBoxes(std::move(matchedBoxes)) {
    GAME_ASSERT(grid != nullptr, "'grid' cannot be nullptr here");
    GAME_ASSERT(!m_matchedBoxes.empty(), "'matchedBoxes' cannot be empty here");
}

bool ShowMatchesCommand::checkExecutionCondition() const {
    return true;
}

void ShowMatchesCommand::executeImpl() {
    IBoxesGrid* grid = m_grid.get();
    if (grid == nullptr) {
        finish();
        return;
    }
    // The boxes played on come from the grid's current list; the stored pointers serve to select
    // among them. Each box's flash gets its own `done` to call when it ends.
    box_visit::playOnSelected(
        grid->getBoxes(), [this](const IBoxElement* box) { return box_visit::contains(m_matchedBoxes, box); },
        [](IBoxElement& box, std::function<void()> done) { box.flashBox(std::move(done)); }, doneCallback());
}
