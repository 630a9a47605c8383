/*
 * Runs the looping effects and the reel stop bounce on grid nodes, and records which skeleton
 * animations belong to which spin item. An item must be mapped before its animations can be
 * fetched or stopped. Stopping drops the item's entry, so a second stop needs a new mapping first.
 * Scaling works relative to m_animationScale, the size at which tiles rest.
 */
#include "levelassets/GridAnimationManager.h"

#include <utility>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/RefVector.h"
#include "engine/skeleton/SkeletonNode.h"
#include "gamescene/SpinItem.h"
#include "levelassets/SlotAnimationBank.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr engine::Color3B kFlashGray(166, 166, 166);

}  // namespace

void GridAnimationManager::playAnimationEffectById(engine::Node* node, ProgrammaticAnimationId id) const {
    switch (id) {
        case ProgrammaticAnimationId::None:
            return;
        case ProgrammaticAnimationId::Scale:
            playScaleAnimation(node);
            return;
        case ProgrammaticAnimationId::Blink:
            playBlinkAnimation(node);
            return;
        case ProgrammaticAnimationId::Flash:
            playFlashAnimation(node);
            return;
    }
    // Each case above returns, so only a value outside the listed ones gets here.
    GAME_ASSERT(false, "Animation for this effect is not defined.");
}

void GridAnimationManager::playScaleAnimation(engine::Node* node) const {
    const float s = m_animationScale;
    // ScaleTo takes an absolute scale, hence the factor `s`: with a scale of 2 the node goes to
    // 1.8 and back to 2. Three pulses of 0.3 s and the 0.1 s pause make a period of 1 s.
    auto* pulse = engine::Sequence::create(engine::ScaleTo::create(0.15f, s * 0.9f), engine::ScaleTo::create(0.15f, s));
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(pulse, 3), engine::Delay::create(0.1f))));
}

void GridAnimationManager::playBlinkAnimation(engine::Node* node) const {
    // Four toggles a period, so the node ends each period as it began.
    auto* toggle = engine::Sequence::create(engine::ToggleVisibility::create(), engine::Delay::create(0.24f));
    // 4 × 0.24 s + 0.04 s is again 1 s, the period of the scale effect. A change to the count or a
    // delay shifts the effects against each other.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(toggle, 4), engine::Delay::create(0.04f))));
}

void GridAnimationManager::playFlashAnimation(engine::Node* node) const {
    const engine::Color3B white = engine::Color3B::WHITE;
    // A tint of zero duration switches the colour at once, so the delays alone set the rhythm: 2 ×
    // 0.45 s + 0.1 s = 1 s. The node ends each round white.
    auto* flash = engine::Sequence::create(engine::TintTo::create(0, kFlashGray.r, kFlashGray.g, kFlashGray.b),
                                           engine::Delay::create(0.225f),
                                           engine::TintTo::create(0, white.r, white.g, white.b),
                                           engine::Delay::create(0.225f));
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(flash, 2), engine::Delay::create(0.1f))));
}

engine::FiniteAction* GridAnimationManager::getReelStopScaleAnimation(const SpinItems& spinItems,
                                                                      std::function<void()> callback) const {
    auto* call = engine::CallFunction::create(std::move(callback));
    // With no items there is nothing to bounce, but the callback still runs, so a caller waiting
    // for it is not left hanging.
    if (spinItems.empty()) {
        return call;
    }
    const float s = m_animationScale;
    std::vector<engine::Action*> bounces;
    for (SpinItem* item : spinItems) {
        // The targeted action ties each bounce to its own item, so the caller can run the one
        // returned action on another node. Nothing starts until it does.
        bounces.push_back(engine::TargetedAction::create(
            item, engine::Sequence::create(engine::ScaleTo::create(0.2f, s * 1.3f), engine::ScaleTo::create(0.2f, s))));
    }
    // The bounces run side by side, so the callback comes after 0.4 s whether there is one item or
    // fifteen.
    return engine::Sequence::create(engine::Spawn::createWithActions(bounces), call);
}

engine::SkeletonNode* GridAnimationManager::createSkeletonAnimation(const std::string& fileName,
                                                                    const engine::Vec2& position, engine::Node* parent,
                                                                    int zOrder, const std::string& animationName,
                                                                    bool loop) const {
    engine::SkeletonNode* animation =
        SlotAnimationBank::createSkeletonAnimation(fileName, position, parent, zOrder, animationName, loop);
    // Brings the skeleton to the same scale as the tiles; the bank is not given it.
    animation->setScale(m_animationScale);
    return animation;
}

bool GridAnimationManager::isValidReferenceCount(const engine::Node* node) {
    // The count is unsigned: one that dropped below zero would wrap to a huge number, which the
    // upper bound can catch.
    const unsigned count = node->getReferenceCount();
    return count > 0 && count < m_maxValidReferenceCount;
}

void GridAnimationManager::mapSpinItemToSpineAnimations(SpinItem* spinItem, const SkeletonAnimations& animations) {
    GAME_ASSERT(spinItem != nullptr, "spinItem should not be NULL");
    // Creates the entry on first use; later calls append to it, without filtering duplicates. An
    // empty list still registers the item, so a later lookup finds an empty entry instead of
    // failing.
    SkeletonAnimations& mapped = m_currentSkeletonAnimations[spinItem];
    for (engine::SkeletonNode* animation : animations) {
        GAME_ASSERT(animation != nullptr, "node should not be NULL");
        GAME_ASSERT(isValidReferenceCount(animation), "Ref count is not correct.");
        mapped.push_back(animation);
    }
}

GridAnimationManager::SkeletonAnimations GridAnimationManager::getSpineAnimationsForSpinItem(SpinItem* spinItem) const {
    // Logged ahead of the assert, so that the report already holds the reason when the assert
    // fires.
    if (spinItem == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("GridAnimationManager::getSpineAnimationForSpinItem spinItem is null");
    }
    GAME_ASSERT(spinItem != nullptr, "SpinItem should not be nullptr.");
    const auto entry = m_currentSkeletonAnimations.find(spinItem);
    GAME_ASSERT(entry != m_currentSkeletonAnimations.end(), "spinItem doesn't exist in container");
    for (const engine::SkeletonNode* animation : entry->second) {
        GAME_ASSERT(animation != nullptr, "node should not be nullptr.");
        GAME_ASSERT(isValidReferenceCount(animation), "Ref count is not correct.");
    }
    // Returned by value, so the caller's list survives the removal of the map entry.
    return entry->second;
}

engine::SkeletonNode* GridAnimationManager::getSpineAnimationForSpinItem(SpinItem* spinItem) const {
    const SkeletonAnimations animations = getSpineAnimationsForSpinItem(spinItem);
    // front() needs an element, and an item mapped to several animations has no single answer.
    GAME_ASSERT(animations.size() == 1, "Attempting to get the single animation when there is none or more then one");
    return animations.front();
}

void GridAnimationManager::stopSpineAnimationsOfSpinItem(SpinItem* spinItem) {
    if (spinItem == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog(
            "GridAnimationManager::stopSpineAnimationsOfSpinItem spinItem is null");
    }
    const SkeletonAnimations animations = getSpineAnimationsForSpinItem(spinItem);
    // The entry goes before the nodes do, so the map never names a node that has already been
    // removed. The loop works on the copy taken above.
    m_currentSkeletonAnimations.erase(spinItem);
    for (engine::SkeletonNode* animation : animations) {
        stopSpineAnimation(animation);
    }
}

void GridAnimationManager::stopSpineAnimation(engine::SkeletonNode* animation) {
    animation->setVisible(false);
    animation->stopAllActions();
    // Comes last because leaving the parent may release the final reference to the node.
    animation->removeFromParent();
}
