#include "spin/rules/TriggerRulePrecise.h"

#include "engine/base/Assert.h"
#include "spin/algorithms/PreciseAlgorithm.h"

TriggerRulePrecise::TriggerRulePrecise(const TriggerPayTablePreciseContainer& rows, PreciseAlgorithm* algorithm)
    : m_paytable(rows), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

TriggerRulePrecise::~TriggerRulePrecise() = default;

// Only the first row can fire, so only its properties describe what the rule grants.
GameModePropertyContainer TriggerRulePrecise::getGameModeProperties() const {
    GameModePropertyContainer properties;
    if (!m_paytable.empty()) {
        properties.addPropertyClones(m_paytable.front().gameModeProperties);
    }
    return properties;
}
