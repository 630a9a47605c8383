#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Types.h"

#include "spin/TilePosition.h"

class SimulationTile;

namespace engine {
class FiniteAction;
class Node;
}  // namespace engine

// The grid-layer operations that the after-spin presentation drives: the reel grid's node, its
// expansion action, and the reveal and replacement of spin items. The game scene's grid layer
// answers them; tests answer them with recording fakes.
class IGridLayerOperations {
public:
    using Callback = std::function<void()>;
    using PositionCallback = std::function<void(const TilePosition&)>;

    virtual ~IGridLayerOperations() = default;

    // The grid layer's scene-graph node, on which commands run their actions; null when the
    // scene has no grid layer.
    virtual engine::Node* getGridLayer() const = 0;
    // One action expanding every expanded tile of the current spinner state; null when the level
    // configures no expansion animation.
    virtual engine::FiniteAction* getExpansionAction() = 0;

    virtual bool isPositionCoveredByStuckSpinItem(const TilePosition& position) const = 0;
    // Plays each distinct mystery spin item's reveal once and calls `onEnd` when all have ended;
    // at once, inside the call, when none was created.
    virtual void displayMysteryTileSpineAnimations(const std::vector<TilePosition>& positions,
                                                   const Callback& onEnd) = 0;
    virtual void replaceNonStackedSpinItemAtPosition(const SimulationTile& tile, const TilePosition& position) = 0;

    // World position of the grid layer's slot-grid widget.
    virtual engine::Vec2 getSlotGridWorldPosition() const = 0;
    // Turns the spin item at the position into the tile with its transform animation and calls
    // `onEnd` with the position when it has ended (possibly inside the call).
    virtual void playTransformPositionAnimation(const std::pair<TilePosition, SimulationTile>& positionAndTile,
                                                const PositionCallback& onEnd) = 0;
};
