/*
 * Collects the mystery places from the simulation grid, starts their reveals and swaps the spin
 * items underneath while the reveals play. Two flags, one for the ended animations and one for the
 * finished replacements, decide which side completes the command: the later one does.
 */
#include "commands/features/MysteryCommand.h"

#include "commands/features/IGridLayerOperations.h"
#include "commands/features/TileCopy.h"
#include "engine/base/Assert.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/spinner/SpinnerStateContainer.h"

MysteryCommand::MysteryCommand(const GridProvider& gridProvider, const SpinnerStateContainer& spinnerStateContainer,
                               IGridLayerOperations& gridLayer)
    : m_gridProvider(gridProvider), m_spinnerStateContainer(spinnerStateContainer), m_gridLayer(gridLayer) {}

MysteryCommand::~MysteryCommand() = default;

void MysteryCommand::virtualStart() {
    m_spinnerStateContainer.getSimulationGrid().iterateWith(
        [this](const SimulationTile& tile, const TilePosition& position) { getMysteryTiles(tile, position); });
    if (m_mysteryTilePositions.empty()) {
        complete();
        return;
    }
    validateGridLayer();
    // The spin items must still be the mystery ones when their reveals start.
    m_gridLayer.displayMysteryTileSpineAnimations(m_mysteryTilePositions, [this] { onAnimationsEnded(); });
    for (const auto& [position, tile] : m_revealedTiles) {
        m_gridLayer.replaceNonStackedSpinItemAtPosition(tile, position);
    }
    // Set only after the loop. If the display call has already called back, the command completes
    // here, otherwise in onAnimationsEnded().
    m_isReplacementDone = true;
    if (m_isAnimationEnded) {
        complete();
    }
}

void MysteryCommand::getMysteryTiles(const SimulationTile& tile, const TilePosition& position) {
    if (!tile.hasProperty(TileProperty::Type::ReplacedByMystery)) {
        return;
    }
    if (m_gridLayer.isPositionCoveredByStuckSpinItem(position)) {
        return;
    }
    // Every uncovered place is listed, but a tile is copied only once. A tile three places high
    // with no stuck cover gives three positions and one replacement; if its first place is
    // covered, the replacement goes to the next uncovered one.
    m_mysteryTilePositions.push_back(position);
    // A tall tile is reached at each of its places; it is replaced once, at the first.
    if (m_handledTiles.insert(&tile).second) {
        m_revealedTiles.emplace_back(position, copyWithPropertyClones(tile));
    }
}

void MysteryCommand::validateGridLayer() const {
    if (m_gridLayer.getGridLayer() == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("[MysteryCommand::validateGridLayer] GridLayer is null");
        GAME_ASSERT(false, "GridLayer should not be null");
    }
}

void MysteryCommand::onAnimationsEnded() {
    m_isAnimationEnded = true;
    // A call back from inside the display call waits for the replacements.
    if (m_isReplacementDone) {
        complete();
    }
}
