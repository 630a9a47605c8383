#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bonusui/grids/IBoxesGrid.h"

class PieBorder;
class PieWheel;
class WeightedRandomSelector;

// The grid of a circular wheel round: its boxes are the sectors of a pie wheel with borders
// between them, laid out from the picker direction clockwise. Asked to select, it draws the
// winner by the boxes' weights, reports the pick, spins the wheel onto the winner and, once the
// wheel has settled, opens it.
//
// The round scene's grid node must hold "nodeDynamic" with "nodePieItems" under it, where the
// wheel is centred; a scene without either is a content error and the grid is not made.
class CircularWheelGrid : public IBoxesGrid {
public:
    static constexpr const char* kDynamicNodeName = "nodeDynamic";
    static constexpr const char* kPieItemsNodeName = "nodePieItems";
    static constexpr const char* kNoRotatingNodeError =
        "gridNode should contain a nodeDynamic which contains the rotating child";
    static constexpr const char* kFireWheelType = "firewheel";
    static constexpr const char* kNothingToDrawError = "no box is left to draw";

    // Null when `hostNode` is null or lacks the wheel's nodes (logged).
    static CircularWheelGrid* create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig);

    bool init(engine::Node* hostNode) override;
    bool placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    // Nothing while the wheel turns, while picking is off or when no box can be drawn.
    void selectBox() override;

    void onBoxPicked(IBoxElement* box) override;
    void onBoxOpened(IBoxElement* box) override;

    // From selectBox until the won box starts opening.
    bool isSpinning() const { return m_spinning; }
    // Some box is left to draw: its weight is not 0 and it was not drawn already without
    // reselection. A round whose boxes are used up ends without another selection.
    bool canSelectBox() const;
    PieWheel* getWheel() const;
    // One a sector, in slot order: border i at the clockwise edge of sector i.
    const std::vector<engine::RefPtr<PieBorder>>& getBorders() const { return m_borders; }

protected:
    using IBoxesGrid::IBoxesGrid;

private:
    class WheelPlacing;

    // The placing step: the borders, then the wheel takes sectors and borders.
    bool placeOnWheel(const std::vector<IBoxElement*>& boxes);
    void dropBorders();
    void onPreselected();
    void onWheelStopped(IBoxElement* box);

    std::vector<engine::RefPtr<PieWheel>> m_wheels;  // exactly one, under the pie items node
    std::vector<engine::RefPtr<PieBorder>> m_borders;
    bool m_spinning = false;
    std::shared_ptr<WeightedRandomSelector> m_selector;  // over the boxes
    float m_halfAngle = 0.0f;                            // radians
    float m_sectorAngle = 0.0f;                          // degrees
};
