/*
 * Takes one reward of an opened box through up to three optional stages and reports back when it
 * is over. triggerRewardAnimation stores the callbacks and picks the stages by which names in the
 * flight record are filled in; the flight and the hit at the HUD hand over to each other through
 * afterFlight, and every route ends in finishAnimation. The two static helpers do the visible work
 * on nodes they are given and keep no state, so the way back to the animator is a callback holding
 * a weak reference. Box and label are also held weakly and looked up again at each stage.
 */
#include "bonusui/hud/BoxToHudAnimator.h"

#include <cmath>
#include <limits>

#include "bonusengine/config/BoxToHudAnimationAssetsConfig.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/hud/CloneUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"

namespace {

// Hit effects and flying scenes are both played by this one name, so a scene used for either has
// to provide it.
const char* const kEffectAnimation = "animation";
const char* const kRewardFxNodeName = "rewardFx";
constexpr float kDegreesPerRadian = 57.29578f;

// The point `local` of `from`'s parent space, in the space of `layer`.
engine::Vec2 inLayer(const engine::Node* from, const engine::Vec2& local, const engine::Node* layer) {
    // A node's position is given in its parent's space, so the parent does the conversion; without
    // a parent the point is taken as a world point already.
    const engine::Node* parent = from->getParent();
    const engine::Vec2 world = parent != nullptr ? parent->toWorldSpace(local) : local;
    return layer->toNodeSpace(world);
}

// Degrees, clockwise, from the upward axis to `flight`; 0 for a flight of no length.
float rotationAlong(const engine::Vec2& flight) {
    const float length = std::sqrt(flight.x * flight.x + flight.y * flight.y);
    // Dividing by a length of zero would give NaN, and the rotation set from it would be NaN too.
    if (length < std::numeric_limits<float>::epsilon()) {
        return 0.0f;
    }
    // Passing x first to atan2 measures from the upward axis: a flight of (300, 300) becomes about
    // (0.707, 0.707) and gives 45 degrees, (0, -100) gives 180.
    const float x = flight.x / length;
    const float y = flight.y / length;
    // Against (0, 1): the cross product is x, the dot product y.
    return kDegreesPerRadian * std::atan2(x, y);
}

}  // namespace

BoxToHudAnimator* BoxToHudAnimator::create(BonusRewardType type, const BoxToHudAnimationAssetsConfig* flightRecord,
                                           IBoxElement* box, engine::Node* targetLabel) {
    return createElement<BoxToHudAnimator>(type, flightRecord, box, targetLabel);
}

bool BoxToHudAnimator::init(BonusRewardType type, const BoxToHudAnimationAssetsConfig* flightRecord, IBoxElement* box,
                            engine::Node* targetLabel) {
    if (!engine::Node::init() || flightRecord == nullptr || box == nullptr || targetLabel == nullptr) {
        return false;
    }
    m_rewardType = type;
    m_flightRecord = flightRecord;
    m_box = box;
    m_targetLabel = targetLabel;
    return true;
}

// The hit on the box is started but not waited for, so it plays alongside whatever follows. With
// only that effect in the record, the last branch ends the journey at once and the label refreshes
// while the effect is still playing.
void BoxToHudAnimator::triggerRewardAnimation(std::function<void()> onFinished, RewardCallback onRewardHit) {
    // Stored before any stage starts, because finishAnimation can run inside this very call.
    m_finishedCallback = std::move(onFinished);
    m_rewardCallback = std::move(onRewardHit);
    const BoxToHudAnimationAssetsConfig& record = *m_flightRecord;
    if (!record.m_hitRewardAnimation.empty()) {
        triggerHitRewardAnimation();
    }
    // Showing the rewards is reason enough to fly: with no fly scene, an empty node carries the
    // copy.
    if (!record.m_flyAnimation.empty() || record.m_showRewardOnFly) {
        triggerFlyToRewardHUDAnimation();
    } else if (!record.m_hitHudAnimation.empty()) {
        afterFlight();
    } else {
        finishAnimation();
    }
}

void BoxToHudAnimator::triggerHitRewardAnimation() {
    triggerHitAnimation(m_flightRecord->m_hitRewardAnimation, m_box.get());
}

void BoxToHudAnimator::triggerFlyToRewardHUDAnimation() {
    const BoxToHudAnimationAssetsConfig& record = *m_flightRecord;
    // The flying element hangs in the label's parent and may outlast the animator, so its callback
    // must not hold a raw pointer.
    engine::WeakRef<BoxToHudAnimator> self(this);
    IBoxElement* box = m_box.get();
    engine::Node* label = m_targetLabel.get();
    // This exit goes straight to finishAnimation and so skips the hit effect at the HUD as well.
    if (box == nullptr || label == nullptr || label->getParent() == nullptr) {
        // Nowhere to fly from or to: the label, if still there, refreshes at once.
        finishAnimation();
        return;
    }
    triggerFlyToHUDAnimation(record.m_flyAnimation, box, label, record.m_movementDuration, record.m_flySfx,
                             record.m_showRewardOnFly, [self] {
                                 if (BoxToHudAnimator* animator = self.get()) animator->afterFlight();
                             });
}

void BoxToHudAnimator::afterFlight() {
    if (!m_flightRecord->m_hitHudAnimation.empty()) {
        triggerHitRewardHUDAnimation();
    } else {
        finishAnimation();
    }
}

void BoxToHudAnimator::triggerHitRewardHUDAnimation() {
    engine::Node* label = m_targetLabel.get();
    // The effect is optional but the wait below is not: without a label or a "rewardFx" node the
    // journey still ends after kHitHudDelay, whatever the length of the effect.
    if (label != nullptr && label->getParent() != nullptr) {
        auto* rewardFx = UIChildCaster::getChildByName<engine::Node>(label->getParent(), kRewardFxNodeName);
        if (rewardFx != nullptr) triggerHitAnimation(m_flightRecord->m_hitHudAnimation, rewardFx);
    }
    // The wait runs on the animator itself, so that it ends with it and never outlives it.
    engine::WeakRef<BoxToHudAnimator> self(this);
    runAction(engine::Sequence::create(engine::Delay::create(kHitHudDelay), engine::CallFunction::create([self] {
                                           if (BoxToHudAnimator* animator = self.get()) animator->finishAnimation();
                                       })));
}

void BoxToHudAnimator::finishAnimation() {
    // Makes a second call harmless, so neither callback can run twice.
    if (m_finished) {
        return;
    }
    m_finished = true;
    // A callback may remove the animator from its parent; this reference keeps the object alive
    // until the last line has run.
    engine::RefPtr<BoxToHudAnimator> keep(this);
    const RewardCallback onRewardHit = m_rewardCallback;
    const std::function<void()> onFinished = m_finishedCallback;
    // The label's refresh comes before the completion report, so whoever waits for the end finds
    // the label already updated.
    if (onRewardHit) onRewardHit(m_rewardType);
    if (onFinished) onFinished();
    removeFromParent(true);
}

void BoxToHudAnimator::triggerHitAnimation(const std::string& scene, engine::Node* parentNode) {
    if (scene.empty() || parentNode == nullptr) {
        return;
    }
    BasicCSBElement* effect = BasicCSBElement::create(scene);
    if (effect == nullptr) {
        return;
    }
    parentNode->addChild(effect);
    const engine::Size& size = parentNode->getContentSize();
    effect->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // The parent may drop the effect before its animation ends; the weak reference then yields
    // null and there is nothing left to remove.
    engine::WeakRef<BasicCSBElement> weakEffect(effect);
    effect->playAnimationSafe(
        kEffectAnimation,
        [weakEffect] {
            if (BasicCSBElement* ended = weakEffect.get()) {
                ended->setVisible(false);
                ended->removeFromParent(true);
            }
        },
        false);
}

void BoxToHudAnimator::triggerFlyToHUDAnimation(const std::string& flyScene, IBoxElement* box,
                                                engine::Node* targetLabel, float duration, const std::string& sfx,
                                                bool showRewardOnFly, std::function<void()> done) {
    // Start, end and movement are all expressed in this node's space. Without it no flight is
    // possible, and `done` is called at once so that the caller is not left waiting.
    engine::Node* layer = targetLabel != nullptr ? targetLabel->getParent() : nullptr;
    if (box == nullptr || layer == nullptr) {
        if (done) done();
        return;
    }
    const engine::Vec2 start = inLayer(box, box->getPosition(), layer);
    const engine::Size& labelSize = targetLabel->getContentSize();
    const engine::Vec2 anchor = targetLabel->getAnchorPoint();
    const engine::Vec2 position = targetLabel->getPosition();
    // Shifts from the anchor to the middle of the scaled label: at (100, 40), size 80 x 20, scale
    // 1 and anchor (0, 0.5), the result is (140, 40).
    const engine::Vec2 middle(position.x + labelSize.width * targetLabel->getScaleX() * (0.5f - anchor.x),
                              position.y + labelSize.height * targetLabel->getScaleY() * (0.5f - anchor.y));
    const engine::Vec2 end = inLayer(targetLabel, middle, layer);
    const engine::Vec2 flight(end.x - start.x, end.y - start.y);
    // Without a positive duration the distance decides: a flight of (600, 800) is 1000 points long
    // and takes 0.5 seconds.
    const float seconds =
        duration > 0 ? duration : std::sqrt(flight.x * flight.x + flight.y * flight.y) / kFlightSpeed;

    // A fly scene that cannot be built has said so; an empty node still makes the trip, so that
    // the label is refreshed all the same.
    engine::Node* flying = nullptr;
    if (!flyScene.empty()) {
        if (BasicCSBElement* element = BasicCSBElement::create(flyScene)) {
            element->playAnimationSafe(kEffectAnimation, nullptr, false);
            flying = element;
        }
    }
    if (flying == nullptr) flying = engine::Node::create();
    flying->setPosition(start);
    layer->addChild(flying);
    const float rotation = rotationAlong(flight);
    flying->setRotation(rotation);

    if (showRewardOnFly && box->getRewardsNode() != nullptr) {
        if (engine::Node* copy = CloneUtils::cloneNodeHierarchy(box->getRewardsNode())) {
            // The copy arrives with the rewards node's own position and rotation. Zeroing the
            // position puts it on the flying element, and the opposite rotation cancels the
            // element's, so at 45 degrees the copy gets -45 and stays upright.
            copy->setPosition(engine::Vec2(0, 0));
            copy->setRotation(-rotation);
            flying->addChild(copy);
        }
    }

    // The steps run one after another: the element rests at the start for kFlightSoundDelay, the
    // sound plays, and only then does it move, so a 0.5 second movement arrives after about 0.6.
    // `done` runs while the element is still in place, and its removal comes last.
    flying->runAction(engine::Sequence::create(
        engine::Delay::create(kFlightSoundDelay), engine::CallFunction::create([sfx] {
            if (!sfx.empty()) SoundsHandler::playSfx(sfx);
        }),
        engine::MoveTo::create(seconds, end), engine::CallFunction::create(std::move(done)),
        engine::RemoveSelf::create(true)));
}
