#include "gamescene/SpinItem.h"

#include <new>
#include <utility>

#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gamescene/FormatText.h"
#include "level/data/SlotTile.h"
#include "spin/tiles/MegaTileProperty.h"

namespace {

SimulationTile cloneOf(const SimulationTile& tile) {
    SimulationTile copy(tile.getTile(), tile.getHeight(), tile.isSplit());
    copy.addPropertyClones(tile.getProperties());
    return copy;
}

}  // namespace

SpinItem::SpinItem(const SimulationTile& simulationTile, const SlotTileView& tileView, const engine::Size& cellSize)
    : SpinItem(simulationTile, std::make_shared<const SlotTileView>(tileView), cellSize) {}

SpinItem::SpinItem(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
                   const engine::Size& cellSize)
    : m_simulationTile(cloneOf(simulationTile)), m_tileView(std::move(tileView)), m_cellSize(cellSize) {
    GAME_ASSERT(m_tileView != nullptr, "A spin item needs a tile view");
}

SpinItem* SpinItem::create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                           const engine::Size& cellSize, float scale, const std::string& frameName) {
    return create(simulationTile, std::make_shared<const SlotTileView>(tileView), cellSize, scale, frameName);
}

SpinItem* SpinItem::create(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
                           const engine::Size& cellSize, float scale, const std::string& frameName) {
    GAME_ASSERT(!frameName.empty(), "File name could not be empty string");
    return placed(make(new (std::nothrow) SpinItem(simulationTile, std::move(tileView), cellSize),
                       [&](SpinItem* created) { return created->initWithFrameName(frameName); }),
                  scale);
}

SpinItem* SpinItem::create(const SimulationTile& simulationTile, std::shared_ptr<const SlotTileView> tileView,
                           const engine::Size& cellSize, float scale, engine::SpriteFrame* frame) {
    return placed(make(new (std::nothrow) SpinItem(simulationTile, std::move(tileView), cellSize),
                       [&](SpinItem* created) { return created->initWithFrame(frame); }),
                  scale);
}

SpinItem* SpinItem::placed(SpinItem* item, float scale) {
    if (item != nullptr) {
        item->setSpinItemAnchorPoint();
        item->setScale(scale);
    }
    return item;
}

int SpinItem::getPieceCount() const {
    GAME_ASSERT(!m_simulationTile.isSplit(), "!m_simulationTile.isSplit()");
    return 1;
}

int SpinItem::getSplitHeight() const { return m_simulationTile.getHeight(); }

int SpinItem::megaWidthOf(const SimulationTile& simulationTile) {
    const auto* mega = simulationTile.findProperty<MegaTileProperty>(MegaTileProperty::kType);
    return mega != nullptr ? mega->getReelCount() : 1;
}

void SpinItem::setSpinItemAnchorPoint() { setAnchorPoint(engine::Vec2(getAnchorPointX(), getAnchorPointY())); }

float SpinItem::getAnchorPointX() const { return 0.5f / static_cast<float>(getMegaWidth()); }

float SpinItem::getAnchorPointY() const { return 0.5f / static_cast<float>(m_simulationTile.getHeight()); }

engine::SpriteFrame* SpinItem::tileFrameOr(const SimulationTile& simulationTile, const char* fallbackFrameName) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = cache->getSpriteFrame(formatText("%d_item.png", simulationTile.getTile()->id));
    return frame != nullptr ? frame : cache->getSpriteFrame(fallbackFrameName);
}

void SpinItem::showRenderedComposite(engine::Node* node, const engine::Size& size, const std::string& compositeName) {
    engine::RefPtr<engine::RenderTexture> target(
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height)));
    if (target == nullptr) {
        return;  // nothing to draw on: the item keeps its tile picture
    }
    target->begin();
    target->draw(node);
    target->end();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(target->getTexture(), engine::Rect(engine::Vec2(), size)), compositeName);
    showComposite(compositeName);
}

void SpinItem::showComposite(const std::string& compositeName) {
    setSpriteFrame(compositeName);
    setFlippedY(true);
}
