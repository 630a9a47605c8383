/*
 * Makes the reel item of a ruby tile: a gem with the tile's amount written on it, baked into one
 * sprite frame. The item starts with a plain picture, then build swaps in the composite for its
 * amount, rendering it only when the sprite frame cache has none under that name. Items with equal
 * amounts can thus share one cached picture.
 */
#include "gamescene/RubySpinItem.h"

#include <new>
#include <string>

#include "commonui/CommonModuleUtils.h"
#include "commonui/TextUtils.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/text/Label.h"
#include "engine/textures/SpriteFrameCache.h"
#include "level/data/SlotTile.h"

RubySpinItem* RubySpinItem::create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                   const engine::Size& cellSize, int64_t amount) {
    GAME_ASSERT(simulationTile.getTile()->extraFlags.rubyExtraFlag != nullptr,
                "RubySpinItem can be created only for tiles with Ruby extra flag");
    engine::SpriteFrame* frame = tileFrameOr(simulationTile, kGemFrameName);
    RubySpinItem* item = make(new (std::nothrow) RubySpinItem(simulationTile, tileView, cellSize),
                              [&](RubySpinItem* created) { return created->initWithFrame(frame); });
    if (item != nullptr) {
        item->build(amount);
    }
    return item;
}

void RubySpinItem::build(int64_t amount) {
    const std::string compositeName = kCompositePrefix + std::to_string(amount);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(compositeName)) {
        engine::RefPtr<engine::Sprite> gem(engine::Sprite::createFromFrameName(kGemFrameName));
        if (gem == nullptr) {
            // Without a gem there is nothing to compose, so the item keeps the picture and scale
            // it was created with.
            return;
        }
        m_label = engine::Label::createWithBitmapFont(kFontFile, "00000");
        if (m_label != nullptr) {
            m_label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            m_label->setPosition(engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
            m_label->setScale(kLabelScale);
            m_label->setString(TextUtils::formatWithCommas(amount, -1));
            CommonModuleUtils::autofitString(m_label, m_cellSize, kLabelMargin);
            // For an amount of 0 or less the composite is the bare gem.
            m_label->setVisible(amount > 0);
            gem->addChild(m_label);
        }
        // Anchored at its lower left corner, the gem is drawn from the render target's origin. Its
        // size is cut to whole units, 120.6 to 120, because the target takes integers.
        gem->setAnchorPoint(engine::Vec2(0, 0));
        const engine::Size size(static_cast<float>(static_cast<int>(gem->getContentSize().width)),
                                static_cast<float>(static_cast<int>(gem->getContentSize().height)));
        showRenderedComposite(gem.get(), size, compositeName);
    } else {
        showComposite(compositeName);
    }
    // Fits the picture to the cell's width: a 300 wide picture in a 150 wide cell gets scale 0.5.
    // The check avoids a division by zero.
    if (getContentSize().width > 0) {
        setScale(m_cellSize.width / getContentSize().width);
    }
}

void RubySpinItem::runScaleAnimation() {
    stopAllActions();
    const float scale = getScale();
    // ScaleTo takes absolute scales, so the factor multiplies the current one: from 0.5 with a
    // factor of 1.2, each pulse goes to 0.6 and back.
    runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(m_scaleAnimationDuration, m_scaleFactor * scale),
                                 engine::ScaleTo::create(m_scaleAnimationDuration, scale)),
        m_scaleAnimationRepeatCount));
}
