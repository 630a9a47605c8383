/*
 * Turns a grid into lists of positions to try. Detection walks the grid once and groups the
 * transformer positions by symbol; collecting then combines each group with the eligible positions
 * and the spin's wins, giving one record per group. Detection has to run first, since the win
 * queries and the collecting read only what it stored. The order in which the grid is visited
 * carries through to the end, because it decides which transformer is paired with which position.
 */
#include "spin/transform/TransformerTileProcessor.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Assert.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/tiles/TransformerTileProperty.h"
#include "spin/transform/TransformEligibleTilePositionProvider.h"
#include "spin/wins/WinData.h"

// Finds the symbol's entry by a linear scan or inserts one so that ids stay ascending. The
// returned reference is good only until a call that adds another symbol, which may reallocate the
// entries or shift them.
std::vector<TilePosition>& TransformerTileData::positionsFor(const TransformerTileProperty& property,
                                                             const std::shared_ptr<TransformerTileProperty>& shared) {
    const int id = property.getTransformerTileId();
    size_t at = 0;
    while (at < m_size && m_entries[at].first->getTransformerTileId() < id) ++at;
    if (at < m_size && m_entries[at].first->getTransformerTileId() == id) return m_entries[at].second;
    // A spare entry (or a new one) is taken at the end and moved to its place by symbol.
    if (m_size == m_entries.size()) m_entries.emplace_back();
    m_entries[m_size].first = shared;
    // Moves the entry at the end to index at and shifts the later ones up by one. With ids 3 and 7
    // live and 5 asked for, at is 1 and the new entry sits at index 2; rotating indexes 1 to 2
    // gives 3, 5, 7.
    std::rotate(m_entries.begin() + static_cast<std::ptrdiff_t>(at), m_entries.begin() + static_cast<std::ptrdiff_t>(m_size),
                m_entries.begin() + static_cast<std::ptrdiff_t>(m_size + 1));
    // Counted only now, because the rotation above uses the old size as the index of the new
    // entry.
    ++m_size;
    return m_entries[at].second;
}

void TransformerTileData::clear() {
    for (size_t entry = 0; entry < m_size; ++entry) {
        m_entries[entry].first = nullptr;
        // Emptying the list here is what lets positionsFor take a spare entry by setting just its
        // key.
        m_entries[entry].second.clear();
    }
    m_size = 0;
}

TransformerTileProcessor::TransformerTileProcessor(
    const SimulationGrid& simulationGrid, const TransformEligibleTilePositionProvider& eligibleTilePositionProvider)
    : m_simulationGrid(&simulationGrid), m_eligibleTilePositionProvider(&eligibleTilePositionProvider) {}

void TransformerTileProcessor::detectTransformerTiles() {
    // Clearing comes first so that both early returns below leave an empty result and not the last
    // spin's positions.
    clearTransformerTiles();
    // Transformer tiles are rare: one look at the visible tiles' marks settles most outcomes (and
    // none is needed where the generation knows that a visible tile holds one).
    if (!m_simulationGrid->mayHoldProperty(TileProperty::Type::Transformer)) {
        return;
    }
    // The tile-by-tile scan runs only if the grid does not already report a visible transformer.
    // If the scan finds none either, the full visit is skipped.
    if (!m_simulationGrid->showsProperty(TileProperty::Type::Transformer) &&
        !m_simulationGrid->anyVisibleTile(
            [](const SimulationTile& tile) { return tile.hasProperty(TileProperty::Type::Transformer); })) {
        return;
    }
    // The list of the last symbol met is kept: a mode's transformers are of one symbol, so only
    // the first one met looks its entry up.
    const TransformerTileProperty* lastProperty = nullptr;
    std::vector<TilePosition>* lastPositions = nullptr;
    m_simulationGrid->visitAll([&](const SimulationTile& tile, const TilePosition& position) {
        const TransformerTileProperty* property =
            tile.findProperty<TransformerTileProperty>(TileProperty::Type::Transformer);
        if (property == nullptr) return;
        // Symbols are compared by id and not by pointer, since two tiles of one symbol may carry
        // different property objects. A change of symbol fetches the list again, so a pointer that
        // an insertion has made stale is not used.
        if (lastProperty == nullptr || lastProperty->getTransformerTileId() != property->getTransformerTileId()) {
            lastPositions = &m_transformerTileData.positionsFor(
                *property, tile.getProperty<TransformerTileProperty>(TileProperty::Type::Transformer));
            lastProperty = property;
        }
        // Visit order is kept in the list; the pairing methods below depend on it.
        lastPositions->push_back(position);
    });
    // The container could hold several symbols, but a grid with two different ones breaks the rule
    // checked here.
    GAME_ASSERT(m_transformerTileData.empty() || m_transformerTileData.size() == 1,
                "m_transformerTileData.empty() || m_transformerTileData.size() == 1");
}

bool TransformerTileProcessor::hasAnyWinDependentTile() const {
    for (const auto& [property, positions] : m_transformerTileData) {
        // The first property met speaks for every tile of its symbol.
        if (property->isWinDependent()) {
            return true;
        }
    }
    return false;
}

bool TransformerTileProcessor::isPositionInWin(const TilePosition& position, const std::vector<WinData>& wins) const {
    for (const WinData& win : wins) {
        if (win.tilePositions.contains(position)) {
            return true;
        }
    }
    return false;
}

// Looks at all the stored transformers, win-dependent or not; one position shared with one win is
// enough.
bool TransformerTileProcessor::hasAnyTransformerTileInWin(const std::vector<WinData>& wins) const {
    if (wins.empty()) {
        return false;
    }
    for (const auto& [property, positions] : m_transformerTileData) {
        for (const TilePosition& position : positions) {
            if (isPositionInWin(position, wins)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<TransformationDataByTransformerTile> TransformerTileProcessor::getTransformationData(
    const std::vector<WinData>& wins) const {
    std::vector<TransformationDataByTransformerTile> data;
    collectTransformationData(wins, data);
    return data;
}

void TransformerTileProcessor::collectTransformationData(const std::vector<WinData>& wins,
                                                         std::vector<TransformationDataByTransformerTile>& data) const {
    // The records are overwritten in place, each keeping its list's room from spin to spin.
    data.resize(m_transformerTileData.size());
    // Records follow the entries' order, so record 0 belongs to the lowest symbol id. Each is
    // fully rewritten by the fill, and nothing from the last spin remains in it.
    size_t record = 0;
    for (const auto& [property, positions] : m_transformerTileData) {
        fillTransformerAffectedPositions(wins, *property, positions, data[record++]);
    }
}

TransformationDataByTransformerTile TransformerTileProcessor::getTransformerAffectedPositions(
    const std::vector<WinData>& wins, const TransformerTileProperty& property,
    const std::vector<TilePosition>& transformerTilePositions) const {
    TransformationDataByTransformerTile data;
    fillTransformerAffectedPositions(wins, property, transformerTilePositions, data);
    return data;
}

// Narrows the transformers to those allowed to act, gathers the eligible positions for the target
// tile, then pairs the two lists by the neighbor rule or in turn.
void TransformerTileProcessor::fillTransformerAffectedPositions(
    const std::vector<WinData>& wins, const TransformerTileProperty& property,
    const std::vector<TilePosition>& transformerTilePositions, TransformationDataByTransformerTile& data) const {
    data.probability = property.getTileTransformationProbability();
    data.targetTileId = property.getTransformToTileId();
    // The positions themselves unless a win must hold them: no copy of the usual list.
    std::vector<TilePosition> inWin;
    if (property.isWinDependent()) inWin = getTransformerTilePositionsInWin(transformerTilePositions, wins);
    // The reference binds directly to one of the two lists, so inWin has to be declared outside
    // the condition to live as long as it is used.
    const std::vector<TilePosition>& transformers = property.isWinDependent() ? inWin : transformerTilePositions;
    // This scratch list is shared by all fills of this processor, so its contents hold only until
    // the next one.
    m_eligibleTilePositionProvider->collectTransformEligibleTilePositions(data.targetTileId, m_eligiblePositions);
    const std::vector<TilePosition>& eligible = m_eligiblePositions;
    data.positions.clear();
    if (property.affectsNeighborsOnly()) {
        appendTransformerNeighborTilePositions(eligible, transformers, data.positions);
    } else {
        // Needs at least one transformer. For a win-dependent one, TransformManager makes sure of
        // that by applying only when a transformer lies in a win.
        appendAllTransformerAffectedPositions(eligible, transformers, data.positions);
    }
}

std::vector<TilePosition> TransformerTileProcessor::getTransformerTilePositionsInWin(
    const std::vector<TilePosition>& transformerTilePositions, const std::vector<WinData>& wins) const {
    std::vector<TilePosition> inWin;
    for (const TilePosition& position : transformerTilePositions) {
        if (isPositionInWin(position, wins)) {
            inWin.push_back(position);
        }
    }
    return inWin;
}

std::vector<TransformationPositionData> TransformerTileProcessor::getTransformerNeighborTilePositions(
    const std::vector<TilePosition>& eligiblePositions, const std::vector<TilePosition>& transformerPositions) const {
    std::vector<TransformationPositionData> affected;
    // Each eligible position yields at most one pair, so this room is enough.
    affected.reserve(eligiblePositions.size());
    appendTransformerNeighborTilePositions(eligiblePositions, transformerPositions, affected);
    return affected;
}

// Without transformers the inner loop finds nothing and no pair is added, so an empty list is
// allowed here, unlike in the method that hands positions out in turn.
void TransformerTileProcessor::appendTransformerNeighborTilePositions(
    const std::vector<TilePosition>& eligiblePositions, const std::vector<TilePosition>& transformerPositions,
    std::vector<TransformationPositionData>& affected) {
    for (auto eligible = eligiblePositions.rbegin(); eligible != eligiblePositions.rend(); ++eligible) {
        for (const TilePosition& transformer : transformerPositions) {
            // Diagonals count as neighbors. For a transformer at reel 2, row 1, the position at
            // reel 3, row 2 differs by 1 and 1 and is taken; reel 4, row 1 differs by 2 reels and
            // is not.
            if (std::abs(transformer.reel - eligible->reel) <= 1 && std::abs(transformer.row - eligible->row) <= 1) {
                affected.push_back(TransformationPositionData{*eligible, transformer});
                // Stopping at the first match gives a position one pair and so one draw, even when
                // several transformers touch it. Without this, a position between two transformers
                // would get two chances to turn.
                break;
            }
        }
    }
}

std::vector<TransformationPositionData> TransformerTileProcessor::getAllTransformerAffectedPositions(
    const std::vector<TilePosition>& eligiblePositions, const std::vector<TilePosition>& transformerPositions) const {
    std::vector<TransformationPositionData> affected;
    affected.reserve(eligiblePositions.size());
    appendAllTransformerAffectedPositions(eligiblePositions, transformerPositions, affected);
    return affected;
}

void TransformerTileProcessor::appendAllTransformerAffectedPositions(
    const std::vector<TilePosition>& eligiblePositions, const std::vector<TilePosition>& transformerPositions,
    std::vector<TransformationPositionData>& affected) {
    // An empty list would mean reading a missing element and taking a remainder by zero below.
    GAME_ASSERT(!transformerPositions.empty(), "!transfomerTilePositions.empty()");
    size_t next = 0;
    for (auto eligible = eligiblePositions.rbegin(); eligible != eligiblePositions.rend(); ++eligible) {
        affected.push_back(TransformationPositionData{*eligible, transformerPositions[next]});
        // Wraps back to the first transformer after the last. With eligible positions E0 to E4 and
        // transformers A and B, the pairs are E4 with A, E3 with B, E2 with A, E1 with B and E0
        // with A.
        next = (next + 1) % transformerPositions.size();
    }
}
