/*
 * Draws one box of a stack by weight and shows the draw as a roll through the boxes. placeBoxes
 * makes the hidden boxes, the selector and the strategy; after that selectBox starts a chain of
 * callbacks: preselection animation, onPreselected with the draw and the roll, onSelectionStopped,
 * and the opening of the box. m_selecting is set at the start of that chain and cleared when the
 * roll stops or the draw fails, which keeps two selections from overlapping.
 */
#include "bonusui/grids/RandomNumberGrid.h"

#include <string>

#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusui/WeightedRandomSelector.h"
#include "bonusui/algorithms/IBoxesPlacingAlgorithm.h"
#include "bonusui/algorithms/RandomNumberSelectionStrategyDefault.h"
#include "bonusui/animators/IRoundAnimator.h"
#include "bonusui/boxes/RandomNumberBoxElement.h"
#include "bonusui/grids/IBoxesGridListener.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"

namespace {

// The boxes stay where they are made, one on another at the grid's origin.
class StackedInPlace : public IBoxesPlacingAlgorithm {
public:
    // Reports success without moving a box, so the common building path can be used for a grid
    // that has no layout.
    bool placeBoxes(const BonusGameGridAssetsConfig& /*config*/, engine::Node* /*node*/,
                    const std::vector<IBoxElement*>& /*boxes*/) const override {
        return true;
    }
};

}  // namespace

RandomNumberGrid* RandomNumberGrid::create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig) {
    auto* grid = new RandomNumberGrid(roundConfig);
    if (!grid->init(hostNode)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool RandomNumberGrid::placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                  const std::vector<BonusGameBox>& logicBoxes) {
    // Both are dropped first, so that canSelectBox stays false if the placing below fails.
    m_selector.reset();
    m_selectionStrategy.reset();
    // Whatever the record calls the grid, its boxes are not laid out.
    const PlacingAlgorithms algorithms = {{m_gridConfig.m_type, std::make_shared<StackedInPlace>()}};
    auto makeBox = [&](const BonusGameBox& logic, const BonusGameBoxAssetsConfig& look, int32_t) -> IBoxElement* {
        RandomNumberBoxElement* box = RandomNumberBoxElement::create(bet, logic, look, m_roundConfig);
        // The boxes share one spot and would cover each other if they were made visible.
        if (box != nullptr) box->setVisible(false);
        return box;
    };
    if (!buildAndPlaceBoxes(boxAssets, logicBoxes, algorithms, makeBox)) {
        return false;
    }
    if (m_boxes.empty()) {
        return contentError("the round has no box to show");
    }
    m_selector = std::make_shared<WeightedRandomSelector>(m_boxes);
    m_selectionStrategy =
        std::make_shared<RandomNumberSelectionStrategyDefault>(this, m_gridConfig.m_randomItemConfig);
    return true;
}

void RandomNumberGrid::onBoxPicked(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxPicked(this, box);
}

void RandomNumberGrid::onBoxOpened(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxOpened(this, box);
}

bool RandomNumberGrid::canSelectBox() const {
    return m_selector != nullptr && m_selectionStrategy != nullptr && m_selector->hasSelectableEntry();
}

void RandomNumberGrid::selectBox() {
    if (m_selecting || !m_pickingAllowed) return;
    if (!canSelectBox()) {
        contentError("no box is left to draw");
        return;
    }
    // Set before the animation starts, so a second call during the preselection is turned away
    // above.
    m_selecting = true;
    // The animation may end after the grid is gone; the callback then does nothing.
    engine::WeakRef<RandomNumberGrid> self(this);
    auto preselected = [self] {
        if (RandomNumberGrid* grid = self.get()) grid->onPreselected();
    };
    if (m_roundAnimator == nullptr) {
        preselected();
        return;
    }
    m_roundAnimator->playBoxPreselectionAnimation(std::move(preselected));
}

void RandomNumberGrid::onPreselected() {
    // Picking a box reaches outside code, so the grid holds itself until this method is done.
    engine::RefPtr<RandomNumberGrid> keep(this);
    if (m_roundAnimator != nullptr) m_roundAnimator->playBoxSelectionAnimation();
    const int32_t winner = m_selector->getRandomIndex();
    // The selector was built from m_boxes, so its index names a box there: with five boxes only 0
    // to 4 pass.
    if (winner < 0 || static_cast<size_t>(winner) >= m_boxes.size()) {
        m_selecting = false;
        contentError("the draw gave box " + std::to_string(winner) + " of " + std::to_string(m_boxes.size()));
        return;
    }
    IBoxElement* box = m_boxes[static_cast<size_t>(winner)];
    // The strategy learns the pick (and stops picking) before the rolling starts.
    box->pickBox();
    engine::WeakRef<RandomNumberGrid> self(this);
    engine::WeakRef<IBoxElement> won(box);
    m_selectionStrategy->select(box, [self, won] {
        RandomNumberGrid* grid = self.get();
        IBoxElement* shown = won.get();
        if (grid != nullptr && shown != nullptr) grid->onSelectionStopped(shown);
    });
    const std::shared_ptr<IRandomNumberSelectionStrategy> strategy = m_selectionStrategy;
    // An interval of 0 means a step on each frame. The lambda owns a share of the strategy, which
    // therefore lives through its own step even when the callback takes the grid down.
    schedule([strategy](float dt) { strategy->doStep(dt); }, 0.0f, kSelectionUpdateKey);
}

void RandomNumberGrid::onSelectionStopped(IBoxElement* box) {
    // The stepping ends before anything else happens, and m_selecting is cleared before the box
    // opens, so code that reacts to the opening can already ask for the next selection.
    unschedule(kSelectionUpdateKey);
    m_selecting = false;
    engine::WeakRef<IBoxElement> won(box);
    auto open = [won] {
        if (IBoxElement* opened = won.get()) opened->openBox(nullptr, false);
    };
    if (m_roundAnimator == nullptr) {
        open();
        return;
    }
    m_roundAnimator->playBoxSelectedAnimation(std::move(open));
}
