/*
 * Builds a reel item whose height follows its box's weight, then fits everything inside it to that
 * height. The order in init matters: the touch panel and the box are resized first, and the
 * layout, rewards, background and stretched effects that follow depend on the new size or on the
 * same weight. Rewards and background both read the size back through getContentSize. Opening goes
 * through the base class, with the caller's callback run before the listener is told.
 */
#include "bonusui/boxes/ReelBoxElement.h"

#include <algorithm>

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusui/boxes/IBoxElementListener.h"
#include "bonusui/rewards/IBoxRewardElement.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"

ReelBoxElement* ReelBoxElement::create(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                                       const BonusGameRoundAssetsConfig& roundAssets) {
    return createElement<ReelBoxElement>(bet, box, boxAssets, roundAssets);
}

bool ReelBoxElement::init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                          const BonusGameRoundAssetsConfig& roundAssets) {
    // Must precede init, which takes the weight from m_box and the background name from m_assets.
    setUp(bet, box, boxAssets);
    return init(roundAssets);
}

bool ReelBoxElement::init(const BonusGameRoundAssetsConfig& roundAssets) {
    if (!IBoxElement::init()) {
        return false;
    }
    if (!requireBoxNodes()) {
        return false;
    }
    const auto weight = static_cast<float>(m_box->weight);
    const engine::Size panel = m_touchPanel->getContentSize();
    // The width stays as designed and only the height grows: a panel of 200 by 50 with weight 3
    // becomes 200 by 150.
    const engine::Size size(panel.width, panel.height * weight);
    m_touchPanel->setContentSize(size);
    setContentSize(size);
    // The box has just changed size, so the scene is centred in it again; otherwise it would stay
    // where the old height put it.
    m_csbNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_csbNode->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // Children laid out against their parents follow the new height.
    engine::ui::applyLayout(m_csbNode);

    // Needs the content size set above, since the shares are cut from it.
    if (!placeRewardElements(m_rewardsNode, buildRewards(*m_box, roundAssets))) {
        return false;
    }
    if (!m_assets->m_background.empty()) {
        if (engine::Node* background = UIChildCaster::_findChildByNameRecursively(m_rootNode, kBackgroundNode)) {
            setBackground(background, m_assets->m_background);
        }
    }
    // These nodes are stretched by scale, on top of what the scene gives them: a vertical scale of
    // 0.5 at weight 3 becomes 1.5. A node the scene lacks is passed over.
    for (const char* name : {kGlowNode, kInscriptionLightNode}) {
        if (engine::Node* stretched = UIChildCaster::_findChildByNameRecursively(m_csbNode, name)) {
            stretched->setScaleY(stretched->getScaleY() * weight);
        }
    }
    return true;
}

// Divides the whole item by mixing weight, with no designed slots involved. In an item 300 high,
// weights 1 and 2 get shares of 100 and 200, and y = 50 - 150 = -100 and 100 + 100 - 150 = 50. An
// empty list is valid and leaves the item without rewards.
bool ReelBoxElement::placeRewardElements(engine::Node* rewardsNode, const std::vector<IBoxRewardElement*>& rewards) {
    if (rewardsNode == nullptr) {
        return contentError("rewardsNode cannot be nullptr here");
    }
    if (rewards.empty()) {
        return true;
    }
    const float height = getContentSize().height;
    double weights = 0;
    for (const IBoxRewardElement* reward : rewards) weights += reward->getMixingWeight();
    const auto totalWeight = static_cast<float>(weights);
    // Keeps the division by totalWeight sound; NaN fails this test too.
    if (!(totalWeight > 0)) {
        return contentError("totalMixingWeight should be greater than 0");
    }
    float offset = 0;
    for (IBoxRewardElement* reward : rewards) {
        const float share = height / totalWeight * reward->getMixingWeight();
        reward->setPositionY(offset + share / 2 - height / 2);
        const engine::Node* bound = reward->getBoundNode();
        const float boundHeight = bound != nullptr ? bound->getBoundingBox().size.height : 0.0f;
        // In a share of 100, a bound 160 high gives 0.625, while one 80 high would give 1.25 and
        // is held at 1. A reward without a measurable bound keeps scale 1 and may overlap its
        // neighbours.
        reward->setScale(boundHeight > 0 ? std::min(share / boundHeight, 1.0f) : 1.0f);
        reward->displayReward();
        rewardsNode->addChild(reward);
        m_rewardElements.push_back(reward);
        offset += share;
    }
    return true;
}

void ReelBoxElement::setBackground(engine::Node* node, const std::string& name) {
    if (node == nullptr) return;
    // The cache is asked first, so a loaded sprite frame wins over an image file of the same name.
    engine::Sprite* sprite = engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name)
                                 ? engine::Sprite::createFromFrameName(name)
                                 : engine::Sprite::createFromFile(name);
    if (sprite == nullptr) return;
    const engine::Size image = sprite->getContentSize();
    const engine::Size item = getContentSize();
    // Each axis asks for enlargement only where the image falls short, and the larger factor is
    // used for both, which keeps the proportions. A 50 by 100 image on a 100 by 150 item asks for
    // 2 and 1.5, is scaled by 2 and ends up 100 by 200, overhanging in height.
    const float scaleX = image.width > 0 && image.width < item.width ? item.width / image.width : 1.0f;
    const float scaleY = image.height > 0 && image.height < item.height ? item.height / image.height : 1.0f;
    sprite->setScale(std::max(scaleX, scaleY));
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    // Each call adds another sprite; an earlier background is not replaced.
    node->addChild(sprite);
}

void ReelBoxElement::openBox(std::function<void()> done, bool openedWithoutPick) {
    // The waiting callback must not prolong the item's life, hence the weak reference. It becomes
    // strong just before `done`, so that an item still alive at that point survives until the
    // listener call.
    engine::WeakRef<ReelBoxElement> self(this);
    IBoxElement::openBox(
        [self, done = std::move(done)] {
            // `done` may take the round down; the listener is told only of a box still there.
            engine::RefPtr<ReelBoxElement> box(self.get());
            if (done) done();
            if (box && box->m_listener != nullptr) box->m_listener->onBoxOpened(box.get());
        },
        openedWithoutPick);
}
