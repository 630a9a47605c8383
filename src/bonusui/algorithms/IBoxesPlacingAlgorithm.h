#pragma once

#include <vector>

struct BonusGameGridAssetsConfig;
class IBoxElement;

namespace engine {
class Node;
}

// Gives each box of a grid its place: scale, anchor point and position, a rotation, or the
// placeholder that holds it. A grid looks one up by its grid kind, runs it once after creating
// its boxes and lets it go; algorithms keep nothing between calls.
class IBoxesPlacingAlgorithm {
public:
    virtual ~IBoxesPlacingAlgorithm() = default;

    // `node` is the grid's host (pick and auto-pick grids), the reel or the pie wheel; the boxes
    // are already children of a node of the same content size, in slot order. A grid too small
    // for the boxes is a content error: one log line, nothing placed, false.
    [[nodiscard]] virtual bool placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                                          const std::vector<IBoxElement*>& boxes) const = 0;
};
