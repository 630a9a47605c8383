/*
 * Builds one wedge of a wheel and runs its opening, with an extra fade for a sector marked as a
 * fire sector. During init the scene is turned to the picker's angle, the rewards are scaled and
 * attached, and cutSector moves the artwork and the rewards under a triangular clipping node.
 * openBox stores the caller's callback in m_openCallback, and both endings, plain and fire, meet
 * in invokeOpenBoxCallback, which serves the caller and then the listener. The frame kept in
 * m_defaultBackgroundFrame is what a fire sector returns to.
 */
#include "bonusui/boxes/SectorBoxElement.h"

#include <cmath>

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusui/boxes/IBoxElementListener.h"
#include "bonusui/grids/PieBorder.h"
#include "bonusui/rewards/IBoxRewardElement.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Layout.h"

SectorBoxElement* SectorBoxElement::create(int64_t bet, const BonusGameBox& box,
                                           const BonusGameBoxAssetsConfig& boxAssets,
                                           const BonusGameRoundAssetsConfig& roundAssets, float halfAngle,
                                           float sectorScale, float pickerAngle) {
    return createElement<SectorBoxElement>(bet, box, boxAssets, roundAssets, halfAngle, sectorScale, pickerAngle);
}

bool SectorBoxElement::init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                            const BonusGameRoundAssetsConfig& roundAssets, float halfAngle, float sectorScale,
                            float pickerAngle) {
    setUp(bet, box, boxAssets);
    // The angle has to be known before init, because cutSector reads it back to shape the wedge.
    setSectorHalfAngle(halfAngle);
    return init(roundAssets, sectorScale, pickerAngle);
}

bool SectorBoxElement::init(const BonusGameRoundAssetsConfig& roundAssets, float sectorScale, float pickerAngle) {
    if (!IBoxElement::init()) {
        return false;
    }
    // These three nodes are dereferenced below without further checks, so a scene lacking one of
    // them is refused here.
    if (m_rootNode == nullptr) {
        return contentError("'rootNode' is missing from the sector scene");
    }
    if (m_touchPanel == nullptr) {
        return contentError("'" + m_assets->m_touchPanelName + "' is missing from the sector scene's 'rootNode'");
    }
    if (m_rewardsNode == nullptr) {
        return contentError("rewardsNode cannot be nullptr here");
    }
    // Without it the sector keeps its look: the lookup logs, the background swaps are skipped.
    m_background = UIChildCaster::findChildByNameRecursively<engine::Sprite>(m_touchPanel, kBackgroundNodeName);
    m_rootNode->setRotation(pickerAngle);

    // Each reward shrinks to the sector's scale about the bottom of its bound, so that it stays
    // where the designer put its foot, and stays upright on the picker's turned wheel.
    for (IBoxRewardElement* reward : buildRewards(*m_box, roundAssets)) {
        engine::Node* bound = reward->getBoundNode();
        engine::Node* shown = reward->getRewardNode();
        // A reward without a bound measures 0 both before and after, so it is scaled but not
        // moved.
        const float before = bound != nullptr ? bound->getBoundingBox().size.height : 0.0f;
        reward->displayReward();
        if (shown != nullptr) shown->setScale(shown->getScale() * sectorScale);
        if (bound != nullptr) bound->setScale(bound->getScale() * sectorScale);
        const float after = bound != nullptr ? bound->getBoundingBox().size.height : 0.0f;
        if (shown != nullptr) {
            shown->setPositionY(shown->getPositionY() + before / 2 - after / 2);
            // Cancels the turn given to the root node: with a picker at 90 the root is turned by
            // 90 and the reward by -90.
            shown->setRotation(-pickerAngle);
        }
        m_rewardsNode->addChild(reward);
    }

    // Done once the rewards are attached, so that they move into the clipping node together with
    // their parent.
    cutSector(UIChildCaster::_findChildByNameRecursively(m_touchPanel, kClipperNodeName));
    if (!m_assets->m_background.empty() && !setBackground(m_assets->m_background)) {
        return false;
    }
    // Taken after the configured background is applied, so switchToDefault returns to that one and
    // not to the scene's own picture. A fire background set later does not change it.
    if (engine::Sprite* background = m_background.get()) m_defaultBackgroundFrame = background->getSpriteFrame();
    playAnimationSafe(m_assets->m_idleAnimationName, nullptr, true);
    return true;
}

// A scene without the clipper host stays uncut and keeps its size. Otherwise the box becomes as
// wide as the panel and twice as high, a full wheel's height when the panel spans from centre to
// rim: a 200 by 300 panel gives 200 by 600.
void SectorBoxElement::cutSector(engine::Node* clipperHost) {
    if (clipperHost == nullptr) return;
    engine::Node* clipped = UIChildCaster::_findChildByNameRecursively(m_touchPanel, kClippedNodeName);
    const engine::Size panel = m_touchPanel->getBoundingBox().size;
    const float width = panel.width;
    const float height = panel.height;
    setContentSize(engine::Size(width, 2 * height));

    // The wedge's apex is the bottom middle of the clipping node, which is the wheel's centre.
    const float halfWidth = height * std::tan(getSectorHalfAngle());
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawTriangle(engine::Vec2(-halfWidth, height), engine::Vec2(0, 0), engine::Vec2(halfWidth, height),
                          engine::Color4F::WHITE);
    stencil->setPosition(engine::Vec2(width / 2, 0));
    engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
    clipper->setContentSize(engine::Size(width, height));
    clipper->setAnchorPoint(engine::Vec2(0.5f, 0.0f));

    // Moved, not cleaned up: the rewards keep what they are playing.
    for (engine::Node* moved : {clipped, m_rewardsNode}) {
        if (moved == nullptr) continue;
        // Removing the node drops its parent's reference, which may be the last one; this one
        // bridges the gap until the clipping node takes it over.
        engine::RefPtr<engine::Node> keep(moved);
        moved->removeFromParent(false);
        clipper->addChild(moved);
    }
    // Puts the artwork's origin on the wedge's apex. The rewards node keeps the position it had.
    if (clipped != nullptr) clipped->setPosition(engine::Vec2(width / 2, 0));
    clipperHost->addChild(clipper);
}

// --- Looks -------------------------------------------------------------------------------------

bool SectorBoxElement::setBackground(const std::string& name) {
    if (name.empty()) {
        return contentError(kEmptyBackgroundError);
    }
    engine::Sprite* background = m_background.get();
    if (background == nullptr) return true;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrame(name);
    if (frame == nullptr) {
        engine::log(engine::LogLevel::Warn, "bonusengine", "%s: the sector background '%s' is not loaded",
                    getCsbFile().c_str(), name.c_str());
        return true;
    }
    background->setSpriteFrame(frame);
    return true;
}

bool SectorBoxElement::setIsFireSector(const std::string& name) {
    // Makes the next opening end with the fade in resetFireSector instead of calling back
    // directly. It is set even when the name is refused.
    m_isFireSector = true;
    return setBackground(name);
}

// Either border may be null, since openBox checks both before telling them of the selection.
void SectorBoxElement::setBorders(PieBorder* first, PieBorder* second) {
    m_firstBorder = first;
    m_secondBorder = second;
}

// Does nothing while no default frame has been recorded, which is the case for a scene without a
// background sprite.
void SectorBoxElement::switchToDefault() {
    engine::Sprite* background = m_background.get();
    if (background != nullptr && m_defaultBackgroundFrame != nullptr) {
        background->setSpriteFrame(m_defaultBackgroundFrame.get());
    }
}

// --- Opening -----------------------------------------------------------------------------------

void SectorBoxElement::openBox(std::function<void()> done, bool openedWithoutPick) {
    // The end of "Open" may come at once and take the round down.
    engine::RefPtr<SectorBoxElement> keep(this);
    // Callback, flag and state are all stored before the animation starts, because its end may
    // come within the playAndRest call and needs the callback in place.
    m_openCallback = std::move(done);
    m_openedWithoutPick = openedWithoutPick;
    SoundsHandler::playSfx(m_assets->m_openSfx);
    m_state = eBoxState::opened;
    engine::WeakRef<SectorBoxElement> self(this);
    playAndRest(m_assets->m_openAnimationName, [self] {
        SectorBoxElement* sector = self.get();
        if (sector == nullptr) return;
        // A fire sector delays the callback until its background has faded back; any other sector
        // calls back at once.
        if (sector->m_isFireSector) {
            sector->resetFireSector();
        } else {
            sector->invokeOpenBoxCallback();
        }
    });
    // Each border is looked up again here, after an animation end that may already have removed
    // it.
    if (PieBorder* border = m_secondBorder.get()) border->onPieSelected();
    if (PieBorder* border = m_firstBorder.get()) border->onPieSelected();
}

void SectorBoxElement::resetFireSector() {
    // Cleared at the start, so a later opening takes the plain path unless the sector is marked
    // again.
    m_isFireSector = false;
    engine::Sprite* background = m_background.get();
    // With nothing to fade, the opening is completed right away; otherwise its caller would wait
    // forever.
    if (background == nullptr) {
        invokeOpenBoxCallback();
        return;
    }
    engine::WeakRef<SectorBoxElement> self(this);
    // The frame is swapped between the two fades, while the sprite is invisible, so the change is
    // not seen. The callback comes after the fade in, two fade times after the animation's end.
    background->runAction(engine::Sequence::create(engine::FadeOut::create(kFireFadeSeconds),
                                                   engine::CallFunction::create([self] {
                                                       if (SectorBoxElement* sector = self.get())
                                                           sector->switchToDefault();
                                                   }),
                                                   engine::FadeIn::create(kFireFadeSeconds),
                                                   engine::CallFunction::create([self] {
                                                       if (SectorBoxElement* sector = self.get())
                                                           sector->invokeOpenBoxCallback();
                                                   })));
}

void SectorBoxElement::invokeOpenBoxCallback() {
    engine::RefPtr<SectorBoxElement> keep(this);
    // The callback is moved out and the member emptied before the call: it runs once per opening,
    // and if `done` stores a new callback by opening the sector again, that one is not wiped. The
    // explicit null is needed because a moved-from std::function has no guaranteed content.
    std::function<void()> done = std::move(m_openCallback);
    m_openCallback = nullptr;
    if (done) done();
    // Told even when there was no callback. The listener is read after `done`, so a change made
    // there takes effect, and `keep` holds the sector until this call returns.
    if (m_listener != nullptr) m_listener->onBoxOpened(this);
}
