#pragma once

#include <memory>
#include <vector>

#include "bonusui/grids/IBoxesGrid.h"

class IRandomNumberSelectionStrategy;
class WeightedRandomSelector;

// The grid of a random-number round: its boxes stand one on another at the grid's origin, all
// hidden but the one on show. Asked to select, it draws the winner by the boxes' weights,
// reports the pick, then rolls through the boxes frame by frame until the winner shows, and
// opens it; the winner reports itself opened at the end of its "Open".
class RandomNumberGrid : public IBoxesGrid {
public:
    // The per-frame update that drives a running selection.
    static constexpr const char* kSelectionUpdateKey = "randomNumberSelection";

    // Null when `hostNode` is null.
    static RandomNumberGrid* create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig);

    bool placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    // Nothing while a selection rolls, while picking is off or when no box can be drawn.
    void selectBox() override;

    void onBoxPicked(IBoxElement* box) override;
    void onBoxOpened(IBoxElement* box) override;

    // From selectBox until the rolling has stopped on the won box.
    bool isSelecting() const { return m_selecting; }
    // Some box is left to draw: its weight is not 0 and it was not drawn already without
    // reselection. A round whose boxes are used up ends without another selection.
    bool canSelectBox() const;

protected:
    using IBoxesGrid::IBoxesGrid;

private:
    void onPreselected();
    void onSelectionStopped(IBoxElement* box);

    std::shared_ptr<WeightedRandomSelector> m_selector;
    std::shared_ptr<IRandomNumberSelectionStrategy> m_selectionStrategy;
    bool m_selecting = false;
};
