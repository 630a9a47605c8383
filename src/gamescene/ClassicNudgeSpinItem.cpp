/*
 * Draws a nudge tile as one picture, the tile's frame with a direction arrow on top. create()
 * makes the item and calls build(), which shows a composite already in the sprite frame cache or
 * assembles base and arrow and renders them under that name. The shared state is the cache: the
 * first item of a frame pays for the rendering and later ones look it up. The arrow comes from the
 * tile's extra flag, so the tile must carry one when a composite is rendered.
 */
#include "gamescene/ClassicNudgeSpinItem.h"

#include <algorithm>
#include <new>

#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "level/data/SlotTile.h"

// A direction needs an entry here before a tile may use it; getOverlayFrame() asserts on one that
// is missing.
const std::map<ClassicNudgExtraFlag::Direction, std::string> ClassicNudgeSpinItem::m_nudgeDirectionToFrameName = {
    {ClassicNudgExtraFlag::Direction::BothWays, "nudge_bidirectional_arrow.png"},
    {ClassicNudgExtraFlag::Direction::Up, "nudge_up_arrow.png"},
    {ClassicNudgExtraFlag::Direction::Down, "nudge_down_arrow.png"},
};

ClassicNudgeSpinItem* ClassicNudgeSpinItem::create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                                   const engine::Size& cellSize, float scale,
                                                   const std::string& frameName) {
    GAME_ASSERT(!frameName.empty(), "Frame name for ClassicNudgeSpinItem could not be empty string");
    ClassicNudgeSpinItem* item = make(new (std::nothrow) ClassicNudgeSpinItem(simulationTile, tileView, cellSize),
                                      [&](ClassicNudgeSpinItem* created) { return created->initWithFrameName(frameName); });
    // A null item is handed back to the caller as it is, without scaling or building.
    if (item != nullptr) {
        item->setScale(scale);
        item->build(frameName);
    }
    return item;
}

void ClassicNudgeSpinItem::build(const std::string& frameName) {
    // The frame name is the cache key: "seven.png" is looked up as "nfn_seven.png".
    const std::string compositeName = kCompositePrefix + frameName;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(compositeName)) {
        engine::RefPtr<engine::Sprite> base(engine::Sprite::createFromFrameName(frameName));
        if (base == nullptr) {
            return;
        }
        base->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size baseSize = base->getBoundingBox().size;
        engine::Size overlaySize;
        if (engine::SpriteFrame* overlayFrame = getOverlayFrame()) {
            engine::Sprite* overlay = engine::Sprite::createFromFrame(overlayFrame);
            overlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // The arrow is a child of the base, so its place is given in the base's own
            // coordinates: on a 100 x 80 base it is centred at (50, 40).
            overlay->setPosition(engine::Vec2(baseSize.width * 0.5f, baseSize.height * 0.5f));
            base->addChild(overlay);
            overlaySize = overlay->getBoundingBox().size;
        }
        // Each axis takes the larger of the two sizes so that an arrow bigger than the tile still
        // fits. A 100 x 80 base with a 60 x 120 arrow gives a 100 x 120 canvas, with the base
        // centred at (50, 60).
        const engine::Size canvas(std::max(baseSize.width, overlaySize.width),
                                  std::max(baseSize.height, overlaySize.height));
        base->setPosition(engine::Vec2(canvas.width * 0.5f, canvas.height * 0.5f));
        showRenderedComposite(base.get(), canvas, compositeName);
    } else {
        showComposite(compositeName);
    }
}

engine::SpriteFrame* ClassicNudgeSpinItem::getOverlayFrame() const {
    const auto& flag = getTile()->extraFlags.classicNudgExtraFlag;
    GAME_ASSERT(flag != nullptr, "ClassicNudgeSpinItem can be created only for tiles with ClassicNudge extra flag");
    const auto arrow = m_nudgeDirectionToFrameName.find(flag->direction);
    GAME_ASSERT(arrow != m_nudgeDirectionToFrameName.end(), "Direction for the ClassicNudge tile is not implemented");
    return getOverlayFrameByName(arrow->second);
}

engine::SpriteFrame* ClassicNudgeSpinItem::getOverlayFrameByName(const std::string& name) const {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The plain name wins, so a level can bring its own arrow: "nudge_up_arrow.png" is tried
    // before "default_nudge_up_arrow.png".
    if (engine::SpriteFrame* frame = cache->getSpriteFrame(name)) {
        return frame;
    }
    return cache->getSpriteFrame(kDefaultArrowPrefix + name);
}
