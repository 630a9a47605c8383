#include "spin/rules/TriggerRuleByCountPerWinline.h"

#include "engine/base/Assert.h"
#include "spin/algorithms/IWinlineAlgorithm.h"

TriggerRuleByCountPerWinline::TriggerRuleByCountPerWinline(const TriggerPayTableByCountContainer& rows, IWinlineAlgorithm* algorithm)
    : m_paytable(rows), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

TriggerRuleByCountPerWinline::~TriggerRuleByCountPerWinline() = default;

// Rows are visited in order, so where several rows grant the same kind of property the last
// one (the smallest count) is what the game mode ends up with.
GameModePropertyContainer TriggerRuleByCountPerWinline::getGameModeProperties() const {
    GameModePropertyContainer properties;
    for (const TriggerPayTableRowByCount& row : m_paytable) {
        properties.addPropertyClones(row.gameModeProperties);
    }
    return properties;
}
