#pragma once

#include <memory>
#include <vector>

#include "bonusui/grids/IBoxesGrid.h"

class WeightedRandomSelector;
class WheelReel;

namespace engine {
class ClippingRectNode;
}

// The grid of a vertical-wheel round: its boxes are the items of one reel seen through the
// grid's rectangle, each as tall as its weight asks. Asked to select, it draws the winner by the
// boxes' weights after the round's glow, reports the pick, scrolls the reel to it and opens it
// once the reel has stopped.
class VerticalWheelGrid : public IBoxesGrid {
public:
    static constexpr const char* kUnregisteredGridTypeError =
        "Placing algorithm is not registered for current grid (VerticalWheel) type";

    // Null when `hostNode` is null.
    static VerticalWheelGrid* create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig);

    using IBoxesGrid::init;
    bool init(engine::Node* hostNode) override;
    bool placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    // Nothing while the reel spins, while picking is off or when no box can be drawn.
    void selectBox() override;

    void onBoxPicked(IBoxElement* box) override;
    void onBoxOpened(IBoxElement* box) override;

    // From selectBox until the reel has stopped on the won box.
    bool isSpinning() const { return m_spinning; }
    // Some box is left to draw: its weight is not 0 and it was not drawn already without
    // reselection. A round whose boxes are used up ends without another selection.
    bool canSelectBox() const;
    const std::vector<WheelReel*>& getReels() const { return m_reels; }

protected:
    using IBoxesGrid::IBoxesGrid;

private:
    void onPreselected();
    void onReelStopped(IBoxElement* box);

    engine::ClippingRectNode* m_clipper = nullptr;  // child
    std::vector<WheelReel*> m_reels;                // under the clipper
    std::shared_ptr<WeightedRandomSelector> m_selector;
    bool m_spinning = false;
};
