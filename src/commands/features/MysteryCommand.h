#pragma once

#include <set>
#include <utility>
#include <vector>

#include "commands/Command.h"
#include "spin/TilePosition.h"
#include "spin/tiles/SimulationTile.h"

class GridProvider;
class IGridLayerOperations;
class SpinnerStateContainer;

// Reveals the spin's mystery tiles: the reveal animation plays on every mystery place not under
// a stuck tile, and the spin items under it are replaced by the revealed tiles right away, so that
// they show them when the animations end. Completes when the grid layer reports the reveals ended
// and the replacements are made, inside `start` when there is nothing to reveal.
class MysteryCommand : public Command {
public:
    MysteryCommand(const GridProvider& gridProvider, const SpinnerStateContainer& spinnerStateContainer,
                   IGridLayerOperations& gridLayer);
    ~MysteryCommand() override;

protected:
    void virtualStart() override;

private:
    void getMysteryTiles(const SimulationTile& tile, const TilePosition& position);
    void validateGridLayer() const;
    void onAnimationsEnded();

    const GridProvider& m_gridProvider;
    const SpinnerStateContainer& m_spinnerStateContainer;
    IGridLayerOperations& m_gridLayer;
    std::vector<TilePosition> m_mysteryTilePositions;
    std::vector<std::pair<TilePosition, SimulationTile>> m_revealedTiles;
    std::set<const SimulationTile*> m_handledTiles;
    bool m_isAnimationEnded = false;
    bool m_isReplacementDone = false;
};
