#pragma once

#include "spin/grid/SimulationTileColumn.h"

class TileGenerator;

// Places one mega tile: appends the origin to its reel and a piece to each further reel it
// spans, at the origin's start row, filling the gap above each piece with drawn one-row tiles.
// Lives for one addition.
class MegaTileAdder {
public:
    // The mega tile carries its MegaTileProperty and PieceOfMegaTileProperty already.
    MegaTileAdder(SimulationTileColumns& columns, int megaTileReelIndex, const SimulationTile& megaTile,
                  const TileGenerator& tileGenerator);

    void addMegaSimulationTileToReel();

private:
    void addPiecesOfMegaToAdjacentReels(int row);
    void addPiecesOfMegaToReel(int reelIndex, int row);
    static int getReelRowCount(const SimulationTileColumn& column);
    void getTilesToAddOnTopOfMega(int count, int reelIndex);

    SimulationTileColumns& m_reelContainer;
    int m_megaTileReelIndex;
    const SimulationTile& m_megaTile;
    const TileGenerator& m_tileGenerator;
};
