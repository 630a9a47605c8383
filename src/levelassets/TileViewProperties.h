#pragma once

#include <map>
#include <string>
#include <vector>

#include "levelassets/SlotTileView.h"
#include "levelassets/TileViewDataKey.h"

class SimulationTile;

// The views of one tile id, at most one per state. A lookup of a state the tile has no view for
// is a fault of the level's presentation file: there is no fallback between states.
class TileViewProperties {
public:
    // A state may be given once; `tileId` names the tile in the refusal.
    void addTileView(TileViewDataKey key, const SlotTileView& view, int tileId);

    // The Multiplier view for an outcome tile that carries a multiplier, else the Default view.
    const SlotTileView& getTileView(const SimulationTile& simulationTile) const;
    const SlotTileView& getExpandingTileView() const;
    const SlotTileView& getDefaultTileView() const;

    // For preloading: per view in state order, the animation and then the stuck-state animation
    // (the sound and then the stuck-state sound), each when set; a name of two views comes twice.
    std::vector<std::string> getSpineAnimationNames() const;
    std::vector<std::string> getSounds() const;

    const std::map<TileViewDataKey, SlotTileView>& getKeyToTileViewMap() const { return m_keyToTileViewMap; }

    static const char* keyName(TileViewDataKey key);

private:
    using NameField = std::string SlotTileView::*;

    std::vector<std::string> collectNames(NameField first, NameField second) const;
    const SlotTileView& getView(TileViewDataKey key, const char* missingMessage) const;

    std::map<TileViewDataKey, SlotTileView> m_keyToTileViewMap;
};
