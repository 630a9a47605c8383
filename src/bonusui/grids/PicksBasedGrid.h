#pragma once

#include "bonusui/grids/IBoxesGrid.h"

class PickableBoxElement;

// The grid of pick, pick-until-over and match rounds: pickable boxes on a matrix, on rows of
// their own sizes or in the round scene's placeholders, a box of a match round carrying the
// symbol of its logic box. A tap is reported to the listener first; then the round animator's
// selected animation opens the box.
class PicksBasedGrid : public IBoxesGrid {
public:
    // Null when `hostNode` is null.
    static PicksBasedGrid* create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig);

    bool placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    // The player selects: the round animator only prepares the round for it.
    void selectBox() override;

    void onBoxPicked(IBoxElement* box) override;
    void onBoxOpened(IBoxElement* box) override;

protected:
    using IBoxesGrid::IBoxesGrid;
};
