#pragma once

#include <memory>
#include <vector>

class MegaTileProperty;
struct MultiplierTile;

// Remembers the mega tiles whose multiplier has already been counted, so that a mega tile
// covering several won places of one win line multiplies once. Ordinary tiles are never
// remembered. A win line holds a handful of multiplier tiles, so a short list beats a tree; the
// list keeps its capacity across clear() for reuse from line to line.
class MegaMultiplierTileDuplicationDetector {
public:
    void addMultiplierTile(const MultiplierTile& multiplierTile);
    bool isTileAlreadyAdded(const MultiplierTile& multiplierTile) const;
    void clear() { m_megaTiles.clear(); }

private:
    std::vector<std::shared_ptr<MegaTileProperty>> m_megaTiles;
};
