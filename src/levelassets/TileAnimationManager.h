#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "levelassets/CombinedIWinBorderAnimationView.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine

class GridAnimationManager;
class SpinItem;
class WinAnimationsManager;
struct TileBorderAnimationData;

// Plays, and later stops, the animations of won or triggered symbols: each symbol's effect and
// its win border, skeletal or, for "MagicalLightning", the code-drawn circular one. Stopping
// stops the effects without resetting the nodes: every effect period ends as it began, and the
// win cycle's steps are one period apart.
class TileAnimationManager {
public:
    static constexpr const char* kCircularBorderName = "MagicalLightning";

    TileAnimationManager(const GridAnimationManager& gridAnimationManager,
                         const WinAnimationsManager& winAnimationsManager, engine::Layer* animationLayer,
                         const engine::Size& cellSize);
    TileAnimationManager(const TileAnimationManager&) = delete;
    TileAnimationManager& operator=(const TileAnimationManager&) = delete;

    // --- Effects --------------------------------------------------------------------------------
    void playSpinItemAnimations(const std::vector<SpinItem*>& spinItems);
    void playAnimationForSpinItem(SpinItem* spinItem);
    // The item's skeletal animations when its view has one (they must be mapped), else the item.
    std::vector<engine::Node*> getAnimationTargetsForSpinItem(SpinItem* spinItem) const;
    void storeTileAnimationSpinItem(const std::vector<engine::Node*>& nodes);

    // --- Borders --------------------------------------------------------------------------------
    // "border_<rows>_<reels>" of the view's border file, looping, under the symbols.
    void playSpineWinBorderAnimationForSpinItem(const TileBorderAnimationData& request);
    void playOldBorderAnimationForSpinItem(const TileBorderAnimationData& request);
    CombinedIWinBorderAnimationView createBorderAnimation(const TileBorderAnimationData& request);
    void playBorderAnimation(const CombinedIWinBorderAnimationView& views);

    // --- Stopping -------------------------------------------------------------------------------
    void stopAnimations();
    void stopTileAnimations();
    void stopTileBorderAnimations();
    void validateAnimationNode(const engine::Node* node, const std::string& operationName) const;

    const std::vector<engine::Node*>& getTileAnimationTargets() const { return m_tileAnimationTargets; }
    const std::vector<engine::Node*>& getBorderViews() const { return m_borderViews; }

private:
    const GridAnimationManager& m_gridAnimationManager;
    const WinAnimationsManager& m_winAnimationsManager;
    std::vector<engine::Node*> m_tileAnimationTargets;
    std::vector<engine::Node*> m_borderViews;
    // Held until their stop: a reel may drop a won symbol (pop-and-drop, a replacement), or the
    // border layer be emptied, before the animations are stopped.
    std::vector<engine::RefPtr<engine::Node>> m_heldTargets;
    std::vector<engine::RefPtr<engine::Node>> m_heldBorderViews;
    engine::Layer* m_animationLayer;
    engine::Size m_cellSize;
};
