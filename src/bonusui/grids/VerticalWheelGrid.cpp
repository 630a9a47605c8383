/*
 * Runs a round on one scrolling reel behind a clipping rectangle. init builds the clipper and the
 * reel, placeBoxes fills the reel and makes the weighted selector, and selectBox then goes through
 * the preselection animation, the draw in onPreselected, the reel's spin and onReelStopped, which
 * opens the won box. Each stage is started by the callback of the one before, and m_spinning bars
 * a new selection until the reel has stopped or the draw has failed.
 */
#include "bonusui/grids/VerticalWheelGrid.h"

#include <string>

#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusui/WeightedRandomSelector.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmVerticalWheel.h"
#include "bonusui/animators/IRoundAnimator.h"
#include "bonusui/boxes/ReelBoxElement.h"
#include "bonusui/grids/IBoxesGridListener.h"
#include "bonusui/grids/WheelReel.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/ClippingRectNode.h"

VerticalWheelGrid* VerticalWheelGrid::create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig) {
    auto* grid = new VerticalWheelGrid(roundConfig);
    if (!grid->init(hostNode)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool VerticalWheelGrid::init(engine::Node* hostNode) {
    // The base goes first, because the content size read next sizes both the clipper and the reel.
    if (!IBoxesGrid::init(hostNode)) return false;
    const engine::Size size = getContentSize();
    // The rectangle starts at the grid's own origin and has its size, so boxes scrolled above or
    // below the window are not drawn.
    m_clipper = engine::ClippingRectNode::create(engine::Rect(0, 0, size.width, size.height));
    addChild(m_clipper);
    // Index 0 picks the first reel record. Whether that record exists is checked later, in
    // placeBoxes.
    WheelReel* reel = WheelReel::create(size, m_gridConfig, 0);
    if (reel == nullptr) return false;
    m_clipper->addChild(reel);
    m_reels.push_back(reel);
    return true;
}

bool VerticalWheelGrid::placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                   const std::vector<BonusGameBox>& logicBoxes) {
    // Without a selector canSelectBox is false, so a placing that fails at any check below leaves
    // nothing to spin.
    m_selector.reset();
    if (m_gridConfig.m_type != BonusGameGridAssetsConfig::GridType::VERTICAL_WHEEL) {
        return contentError(kUnregisteredGridTypeError);
    }
    if (m_reels.empty()) {
        return contentError("the grid has no reel");
    }
    if (m_gridConfig.m_reelConfigs.empty()) {
        // Checked before any box is made: a round is built whole or not at all.
        return contentError("the grid has no reel record for its reel");
    }
    WheelReel* reel = m_reels.front();
    const PlacingAlgorithms algorithms = {
        {BonusGameGridAssetsConfig::GridType::VERTICAL_WHEEL, std::make_shared<BoxesPlacingAlgorithmVerticalWheel>()},
    };
    auto makeBox = [&](const BonusGameBox& logic, const BonusGameBoxAssetsConfig& look, int32_t) -> IBoxElement* {
        return ReelBoxElement::create(bet, logic, look, m_roundConfig);
    };
    // Passing the reel puts the boxes under it instead of directly under the grid, so they scroll
    // and are clipped with it.
    if (!buildAndPlaceBoxes(boxAssets, logicBoxes, algorithms, makeBox, reel)) {
        return false;
    }
    // Comes after the building, since the reel hands m_boxes to its spin strategy and starts its
    // per-frame update at once.
    if (!reel->placeBoxes(m_boxes)) {
        return contentError("the grid has no reel record for its reel");
    }
    // Built from the same list as the reel, so a drawn index, the grid's box and the reel's box
    // agree.
    m_selector = std::make_shared<WeightedRandomSelector>(m_boxes);
    return true;
}

void VerticalWheelGrid::onBoxPicked(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxPicked(this, box);
}

void VerticalWheelGrid::onBoxOpened(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxOpened(this, box);
}

bool VerticalWheelGrid::canSelectBox() const { return m_selector != nullptr && m_selector->hasSelectableEntry(); }

void VerticalWheelGrid::selectBox() {
    if (m_spinning || !m_pickingAllowed) return;
    if (!canSelectBox()) {
        contentError("no box is left to draw");
        return;
    }
    // Raised before the animation, not at the spin itself, so that a second request during the
    // glow is refused.
    m_spinning = true;
    engine::WeakRef<VerticalWheelGrid> self(this);
    auto preselected = [self] {
        if (VerticalWheelGrid* grid = self.get()) grid->onPreselected();
    };
    // With no animator the draw follows directly, within this same call.
    if (m_roundAnimator == nullptr) {
        preselected();
        return;
    }
    m_roundAnimator->playBoxPreselectionAnimation(std::move(preselected));
}

void VerticalWheelGrid::onPreselected() {
    // Picking the box runs outside code that may let go of the grid; this reference lasts to the
    // end of the method.
    engine::RefPtr<VerticalWheelGrid> keep(this);
    if (m_roundAnimator != nullptr) m_roundAnimator->playBoxSelectionAnimation();
    const int32_t winner = m_selector->getRandomIndex();
    if (winner < 0 || static_cast<size_t>(winner) >= m_boxes.size() || m_reels.empty()) {
        // Lowered again because no reel callback will come to do it, and later requests would stay
        // blocked.
        m_spinning = false;
        contentError("the draw gave box " + std::to_string(winner) + " of " + std::to_string(m_boxes.size()));
        return;
    }
    IBoxElement* box = m_boxes[static_cast<size_t>(winner)];
    // The strategy learns the pick (and stops picking) before the reel turns.
    box->pickBox();
    engine::WeakRef<VerticalWheelGrid> self(this);
    engine::WeakRef<IBoxElement> won(box);
    // Both references are weak: if the grid or the box is gone when the reel stops, the stop is
    // ignored.
    m_reels.front()->spinTo(box, [self, won] {
        VerticalWheelGrid* grid = self.get();
        IBoxElement* stopped = won.get();
        if (grid != nullptr && stopped != nullptr) grid->onReelStopped(stopped);
    });
}

void VerticalWheelGrid::onReelStopped(IBoxElement* box) {
    // Cleared before the opening, so whatever the opened box sets off can ask for another spin.
    // The box is opened by the animator's callback, or at once when there is no animator.
    m_spinning = false;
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
