#include "spin/rules/TriggerRuleByCountPerGrid.h"

#include "engine/base/Assert.h"
#include "spin/algorithms/ScatterAlgorithm.h"

TriggerRuleByCountPerGrid::TriggerRuleByCountPerGrid(const TriggerPayTableByCountContainer& rows, ScatterAlgorithm* algorithm)
    : m_paytable(rows), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

TriggerRuleByCountPerGrid::~TriggerRuleByCountPerGrid() = default;

// Rows are visited in order, so where several rows grant the same kind of property the last
// one (the smallest count) is what the game mode ends up with.
GameModePropertyContainer TriggerRuleByCountPerGrid::getGameModeProperties() const {
    GameModePropertyContainer properties;
    for (const TriggerPayTableRowByCount& row : m_paytable) {
        properties.addPropertyClones(row.gameModeProperties);
    }
    return properties;
}
