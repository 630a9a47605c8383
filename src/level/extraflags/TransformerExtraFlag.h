#pragma once

#include <string>

// "Transformer": when it activates, the tile turns other tiles into the tile named
// transformToTileName. The target is named in the document and resolved to an id within the
// transformer's own game mode once all tiles are known.
struct TransformerExtraFlag {
    static constexpr int kUnresolvedTileId = -1;

    // The resolved target id; asking before the level parse resolved it is a contract violation.
    int getTransformToTileId() const;

    int activationProbability = 0;          // percent, 0 to 100
    int tileTransformationProbability = 0;  // percent, 1 to 100
    std::string transformToTileName;
    int transformToTileId = kUnresolvedTileId;
    bool isWinDependent = false;
    bool affectsNeighborsOnly = false;
};
