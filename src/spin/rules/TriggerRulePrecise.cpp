/*
 * Fires a trigger when its tile matches at one fixed grid place, taken from the first row of the
 * table. Evaluation, the only-place query and the granted properties all read that same row, so
 * they must stay in step if row selection ever changes. An empty table fires nothing, names no
 * place and grants no properties.
 */
#include "spin/rules/TriggerRulePrecise.h"

#include "engine/base/Assert.h"
#include "spin/algorithms/PreciseAlgorithm.h"

TriggerRulePrecise::TriggerRulePrecise(const TriggerPayTablePreciseContainer& rows, PreciseAlgorithm* algorithm)
    : m_paytable(rows), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

TriggerRulePrecise::~TriggerRulePrecise() = default;

TriggerData TriggerRulePrecise::getTriggerData(const SlotTile* tile, const SlotGrid& grid,
                                               const Winlines& winlines) const {
    TriggerData data;
    fillTriggerData(tile, grid, winlines, data);
    return data;
}

void TriggerRulePrecise::fillTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines&,
                                         TriggerData& data) const {
    // Clearing comes before the empty-table return, so a reused result cannot still report an
    // earlier firing.
    data.clear();
    if (m_paytable.empty()) {
        return;
    }
    const TriggerPayTableRowPrecise& row = m_paytable.front();
    if (m_algorithm->isMatchFound(tile, grid, row.reel, row.row)) {
        data.isTriggered = true;
        // Points into this rule's table, so the result is valid only while the rule lives.
        data.gameModeProperties = &row.gameModeProperties;
        data.slotTile = tile;
        data.tilePositions.push_back(TilePosition(row.reel, row.row));
    }
}

bool TriggerRulePrecise::getOnlyPlaceToFire(int& reel, int& row) const {
    if (m_paytable.empty()) {
        // The output arguments stay untouched here; callers may read them only after true.
        return false;
    }
    reel = m_paytable.front().reel;
    row = m_paytable.front().row;
    return true;
}

// A single required place leaves no partial count that could build tension.
int TriggerRulePrecise::getTensionPosition(const SlotTile*, const SlotGrid&, const Winlines&) const { return -1; }

// Only the first row can fire, so only its properties describe what the rule grants.
GameModePropertyContainer TriggerRulePrecise::getGameModeProperties() const {
    GameModePropertyContainer properties;
    if (!m_paytable.empty()) {
        properties.addPropertyClones(m_paytable.front().gameModeProperties);
    }
    return properties;
}

// The count of 0 makes TriggerRigDataProvider drop this candidate; the algorithm is still passed
// because RigData asserts that it is not null.
RigData TriggerRulePrecise::getTriggerRigData(int, const Winlines&) const { return RigData(-1, 0, m_algorithm.get()); }
