#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "levelassets/ProgrammaticAnimationId.h"

namespace engine {
class FiniteAction;
class Node;
class SkeletonNode;
}  // namespace engine

class SpinItem;

// The reel grid's code-made animations: the symbol effects (scale, blink, flash; each period
// lasts exactly 1.0 s and ends as it began, so a win cycle's steps may stop them at any period's
// end), the bounce of a reel's symbols when it stops, and skeletal animations at the grid's
// scale. It also remembers which skeletal animations each spin item shows, checking their
// reference counts whenever they are handed in or out, since a node that has been freed behind
// the map's back would otherwise crash far from the cause.
class GridAnimationManager {
public:
    using SkeletonAnimations = std::vector<engine::SkeletonNode*>;
    using SpinItems = std::vector<SpinItem*>;

    // A count of 0, or this many or more, means the node is corrupt or freed.
    static constexpr unsigned m_maxValidReferenceCount = 50000;

    GridAnimationManager() = default;
    GridAnimationManager(const GridAnimationManager&) = delete;
    GridAnimationManager& operator=(const GridAnimationManager&) = delete;

    // --- Scale of the current grid -----------------------------------------------------------
    void setAnimationScale(float scale) { m_animationScale = scale; }
    float getAnimationScale() const { return m_animationScale; }

    // --- Symbol effects (run forever on the node; None runs nothing) --------------------------
    void playAnimationEffectById(engine::Node* node, ProgrammaticAnimationId id) const;
    void playScaleAnimation(engine::Node* node) const;
    void playBlinkAnimation(engine::Node* node) const;
    void playFlashAnimation(engine::Node* node) const;

    // Every item bounces to 1.3 × the scale and back in 0.4 s, all together, then `callback`;
    // run the action on any node of the caller's.
    engine::FiniteAction* getReelStopScaleAnimation(const SpinItems& spinItems, std::function<void()> callback) const;

    // --- Skeletal animations ------------------------------------------------------------------
    engine::SkeletonNode* createSkeletonAnimation(const std::string& fileName, const engine::Vec2& position,
                                                  engine::Node* parent, int zOrder, const std::string& animationName,
                                                  bool loop) const;

    // --- What each spin item shows ------------------------------------------------------------
    // Adds to the item's list; mapping an item twice keeps both lists' animations.
    void mapSpinItemToSpineAnimations(SpinItem* spinItem, const SkeletonAnimations& animations);
    SkeletonAnimations getSpineAnimationsForSpinItem(SpinItem* spinItem) const;
    // For an item that shows exactly one animation.
    engine::SkeletonNode* getSpineAnimationForSpinItem(SpinItem* spinItem) const;
    bool isSpinItemMapped(SpinItem* spinItem) const { return m_currentSkeletonAnimations.count(spinItem) > 0; }
    // Forgets the item and hides, stops and removes each of its animations.
    void stopSpineAnimationsOfSpinItem(SpinItem* spinItem);
    void stopSpineAnimation(engine::SkeletonNode* animation);
    // Forgets every item; the animations are removed by whoever owns their layer.
    void clearSpinItemToSpineAnimationMapping() { m_currentSkeletonAnimations.clear(); }

    static bool isValidReferenceCount(const engine::Node* node);

private:
    float m_animationScale = 1.0f;
    // Holds no reference of its own.
    std::map<SpinItem*, SkeletonAnimations> m_currentSkeletonAnimations;
};
