/*
 * Runs a grid whose boxes are picked one by one rather than drawn by the grid. placeBoxes offers
 * three layouts to the base class and supplies the factory that makes a plain box or one with a
 * symbol. A pick comes in through onBoxPicked, goes to the listener first, then through the
 * animator to the opening, which returns through onBoxOpened.
 */
#include "bonusui/grids/PicksBasedGrid.h"

#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmFixedPosition.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmMatrix.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmRowBasedGrid.h"
#include "bonusui/animators/IRoundAnimator.h"
#include "bonusui/boxes/PickableBoxElement.h"
#include "bonusui/grids/IBoxesGridListener.h"
#include "engine/base/WeakRef.h"

PicksBasedGrid* PicksBasedGrid::create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig) {
    auto* grid = new PicksBasedGrid(roundConfig);
    if (!grid->init(hostNode)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool PicksBasedGrid::placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                const std::vector<BonusGameBox>& logicBoxes) {
    using GridType = BonusGameGridAssetsConfig::GridType;
    // A grid type outside these three, such as the circular wheel, makes the base fail with its
    // unregistered type error.
    const PlacingAlgorithms algorithms = {
        {GridType::MATRIX, std::make_shared<BoxesPlacingAlgorithmMatrix>()},
        {GridType::ROW_BASED_GRID, std::make_shared<BoxesPlacingAlgorithmRowBasedGrid>()},
        {GridType::FIXED_POSITION, std::make_shared<BoxesPlacingAlgorithmFixedPosition>()},
    };
    const std::vector<BonusGameSymbolsAssetsConfig>& symbols = m_roundConfig.m_symbols;
    return buildAndPlaceBoxes(
        boxAssets, logicBoxes, algorithms,
        [&](const BonusGameBox& logic, const BonusGameBoxAssetsConfig& look, int32_t logicIndex) -> IBoxElement* {
            // Without symbols the round has plain boxes, and the logic index is not needed.
            if (symbols.empty()) return PickableBoxElement::create(bet, logic, look, m_roundConfig);
            // A match round's symbols belong to its logic boxes, not to its slots.
            if (static_cast<size_t>(logicIndex) >= symbols.size()) {
                // With 6 symbols the logic boxes 0 to 5 are covered and box 6 fails here; the null
                // result then drops the whole build.
                contentError("logic box " + std::to_string(logicIndex) + " has no symbol: the round has " +
                             std::to_string(symbols.size()));
                return nullptr;
            }
            // Slots dealt the same logic box show the same symbol, wherever the shuffle has put
            // them.
            const BonusGameSymbolsAssetsConfig& symbol = symbols[static_cast<size_t>(logicIndex)];
            return PickableBoxElement::create(bet, logic, look, m_roundConfig, symbol);
        });
}

void PicksBasedGrid::selectBox() {
    // Chooses no box and passes no completion; the round goes on when a box reports a pick.
    if (m_roundAnimator != nullptr) m_roundAnimator->playBoxPreselectionAnimation(nullptr);
}

void PicksBasedGrid::onBoxPicked(IBoxElement* box) {
    // The listener hears the pick first and may end the round at once.
    engine::RefPtr<PicksBasedGrid> keep(this);
    if (m_listener != nullptr) m_listener->onBoxPicked(this, box);
    // Held weakly because the animation may end after the box is gone, in which case nothing is
    // opened.
    engine::WeakRef<IBoxElement> picked(box);
    auto open = [picked] {
        if (IBoxElement* target = picked.get()) target->openBox(nullptr, false);
    };
    // Without an animator the box opens within this call, before the method returns.
    if (m_roundAnimator == nullptr) {
        open();
        return;
    }
    m_roundAnimator->playBoxSelectedAnimation(std::move(open));
}

void PicksBasedGrid::onBoxOpened(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxOpened(this, box);
}
