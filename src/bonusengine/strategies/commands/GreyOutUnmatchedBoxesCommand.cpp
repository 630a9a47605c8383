/*
 * Reveals the rewards of the boxes that are not in the matched list, using the shared box visit to
 * get one completion.
 */
#include "bonusengine/strategies/commands/GreyOutUnmatchedBoxesCommand.h"

#include "bonusengine/strategies/commands/BoxVisit.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "engine/base/Assert.h"

GreyOutUnmatchedBoxesCommand::GreyOutUnmatchedBoxesCommand(IBoxesGrid* grid, std::vector<IBoxElement*> matchedBoxes)
    : IBonusGameCommand("GreyOutUnmatchedBoxesCommand"), m_grid(grid), m_matchedBoxes(std::move(matchedBoxes)) {
    GAME_ASSERT(grid != nullptr, "'grid' cannot be nullptr here");
}

bool GreyOutUnmatchedBoxesCommand::checkExecutionCondition() const {
    return true;
}

void GreyOutUnmatchedBoxesCommand::executeImpl() {
    IBoxesGrid* grid = m_grid.get();
    if (grid == nullptr) {
        finish();
        return;
    }
    // Boxes are compared by pointer. With 9 boxes and 3 matched, six reveal and the sixth carries
    // the completion. Capturing `this` is fine because the selection is over before the first
    // reveal starts.
    box_visit::playOnSelected(
        grid->getBoxes(), [this](const IBoxElement* box) { return !box_visit::contains(m_matchedBoxes, box); },
        [](IBoxElement& box, std::function<void()> done) { box.revealReward(std::move(done)); }, doneCallback());
}
