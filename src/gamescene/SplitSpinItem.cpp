/*
 * Builds a tall tile as a column of one-row child items that share one picture. Creation checks
 * the frame name, then adds the sections to the new item. Scale setters pass their value to those
 * children and leave the parent's own scale alone, so the spacing between sections does not change
 * with it.
 */
#include "gamescene/SplitSpinItem.h"

#include <new>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"

SplitSpinItem::SplitSpinItem(const SimulationTile& simulationTile, const SlotTileView& tileView,
                             const engine::Size& cellSize)
    : SpinItem(simulationTile, tileView, cellSize) {
    GAME_ASSERT(m_simulationTile.isSplit(), "m_simulationTile.isSplit()");
}

SplitSpinItem* SplitSpinItem::create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                     const engine::Size& cellSize, float scale, const std::string& frameName) {
    GAME_ASSERT(!frameName.empty(), "File name could not be empty string");
    return make(new (std::nothrow) SplitSpinItem(simulationTile, tileView, cellSize),
                [&](SplitSpinItem* created) { return created->addSections(scale, frameName); });
}

int SplitSpinItem::getPieceCount() const { return m_simulationTile.getHeight(); }

int SplitSpinItem::getSplitHeight() const { return 1; }

bool SplitSpinItem::addSections(float scale, const std::string& frameName) {
    const SlotTile* tile = m_simulationTile.getTile();
    const bool splitMark = tile->extraFlags.stackedSingleExtraFlag != nullptr;
    // Section k sits k cells along y from the item's origin: height 3 with cells 100 high gives 0,
    // 100 and 200.
    for (int k = 0; k < m_simulationTile.getHeight(); ++k) {
        SpinItem* section = SpinItem::create(SimulationTile(tile, 1, splitMark), m_tileView, m_cellSize, scale, frameName);
        if (section == nullptr) {
            return false;  // a missing frame: the factory reports the tile
        }
        section->setPosition(engine::Vec2(0, static_cast<float>(k) * m_cellSize.height));
        section->setScale(scale);
        addChild(section);
    }
    return true;
}

// Uniform scaling through this overload stops at the assert; the two axis setters below are the
// ones that reach the sections.
void SplitSpinItem::setScale(float /*scale*/) {
    GAME_ASSERT(false, "This method is overriden and it is not supposed to be called");
}

void SplitSpinItem::setScaleX(float scaleX) {
    for (engine::Node* section : getChildren()) {
        section->setScaleX(scaleX);
    }
}

void SplitSpinItem::setScaleY(float scaleY) {
    for (engine::Node* section : getChildren()) {
        section->setScaleY(scaleY);
    }
}

// Without sections there is nothing to read, so 1 stands for unscaled.
float SplitSpinItem::getScaleX() const { return getChildren().empty() ? 1.0f : getChildren().front()->getScaleX(); }

float SplitSpinItem::getScaleY() const { return getChildren().empty() ? 1.0f : getChildren().front()->getScaleY(); }
