#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "spin/TilePosition.h"

class GridProvider;
class SlotTile;
class SpinItem;

namespace engine {
class Node;
}

// The grid layer's operations the tap-a-tile view uses, as the game scene hands them in for the
// grid its provider shows: which item shows a position (and recording it as hidden behind a
// custom animation), where a tap-tile animation stands, the layer that holds those animations,
// the cell size, and whether a world point lies on one of the reels.
struct TapTileGridAccess {
    std::function<SpinItem*(const TilePosition&)> getSpinItemAtPosition;
    std::function<void(SpinItem*)> addCustomAnimationTileInBackground;
    std::function<engine::Vec2(const TilePosition&, const SlotTile*)> getTapTileAnimationPosition;
    std::function<bool(const engine::Vec2&)> isLocationInGridBoundingBox;
    engine::Node* tapTileAnimationLayer = nullptr;
    engine::Size cellSize;
};

// How the manager finds those operations for the provider `start` is given.
using TapTileGridLookup = std::function<TapTileGridAccess(GridProvider&)>;
