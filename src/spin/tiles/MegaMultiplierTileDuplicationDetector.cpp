/*
 * Collects each mega tile once, told apart by its address. A multiplier without a mega tile is
 * neither stored nor ever reported as added.
 */
#include "spin/tiles/MegaMultiplierTileDuplicationDetector.h"

#include <algorithm>

#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/MultiplierTile.h"

void MegaMultiplierTileDuplicationDetector::addMultiplierTile(const MultiplierTile& multiplierTile) {
    // The lookup keeps the list free of duplicates.
    if (multiplierTile.megaTile != nullptr && !isTileAlreadyAdded(multiplierTile)) {
        m_megaTiles.push_back(multiplierTile.megaTile);
    }
}

bool MegaMultiplierTileDuplicationDetector::isTileAlreadyAdded(const MultiplierTile& multiplierTile) const {
    if (multiplierTile.megaTile == nullptr) {
        return false;
    }
    return std::find(m_megaTiles.begin(), m_megaTiles.end(), multiplierTile.megaTile) != m_megaTiles.end();
}
