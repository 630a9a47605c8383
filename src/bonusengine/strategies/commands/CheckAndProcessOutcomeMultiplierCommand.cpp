/*
 * Applies a collected multiplier to the round's output and then lets the grid animate the result,
 * finishing with that animation.
 */
#include "bonusengine/strategies/commands/CheckAndProcessOutcomeMultiplierCommand.h"

#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusui/grids/IBoxesGrid.h"

CheckAndProcessOutcomeMultiplierCommand::CheckAndProcessOutcomeMultiplierCommand(float multiplier,
                                                                                 GenericBonusGameOutput& output,
                                                                                 IBoxesGrid& grid)
    : IBonusGameCommand("CheckAndProcessOutcomeMultiplierCommand"),
      m_multiplier(multiplier),
      m_output(output),
      m_grid(&grid) {}

bool CheckAndProcessOutcomeMultiplierCommand::checkExecutionCondition() const {
    // A multiplier of 0 means nothing was collected; the epsilon keeps float noise around it from
    // counting as one.
    return m_multiplier > BonusRoundRules::kMultiplierEpsilon;
}

void CheckAndProcessOutcomeMultiplierCommand::executeImpl() {
    // The output changes before the grid is looked up, so the multiplier counts even if the grid
    // is gone, and the animation receives the updated output.
    m_output.applyOutcomeMultiplier(m_multiplier);
    IBoxesGrid* grid = m_grid.get();
    if (grid == nullptr) {
        finish();
        return;
    }
    grid->applyMultiplierAnimation(doneCallback(), m_output);
}
