/*
 * Plays an animation on a sprite by mapping progress to a frame index. Starting the action finds
 * the sprite and remembers its current frame, updates change the frame only when the index moves,
 * and stopping puts the remembered frame back if the animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Animation.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

Animate::Animate() = default;

Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) { return createObject<Animate>(animation); }

bool Animate::init(Animation* animation) {
    GAME_ASSERT(animation != nullptr, "Animate: animation must not be null");
    m_animation = animation;
    // The duration is read once, here, while update() reads the frames and loops afresh each time.
    return initWithDuration(animation->getDuration());
}

Animate* Animate::clone() const { return Animate::create(m_animation.get()); }

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No frame has index -1, so the first update after a start sets its frame.
    m_shownIndex = -1;
    // The target stays the same until stop(): its sprite is found once, not on every step.
    m_sprite = dynamic_cast<Sprite*>(target);
    m_originalFrame = m_sprite != nullptr ? m_sprite->getSpriteFrame() : nullptr;
}

void Animate::stop() {
    Sprite* sprite = getTarget() != nullptr ? m_sprite : nullptr;
    if (sprite != nullptr && m_animation->getRestoreOriginalFrame() && m_originalFrame) {
        sprite->setSpriteFrame(m_originalFrame.get());
    }
    m_sprite = nullptr;
    m_originalFrame = nullptr;
    IntervalAction::stop();
}

void Animate::update(float progress) {
    Sprite* sprite = getTarget() != nullptr ? m_sprite : nullptr;
    const auto& frames = m_animation->getFrames();
    const long perLoop = static_cast<long>(frames.size());
    // A loop count of 0 plays as one loop.
    const long total = perLoop * static_cast<long>(std::max(1u, m_animation->getLoops()));
    if (sprite == nullptr || total == 0) {
        return;
    }
    // The small allowance keeps float rounding at a frame boundary from showing the previous frame.
    const double scaled = std::floor(static_cast<double>(std::clamp(progress, 0.0f, 1.0f)) * total + 1e-4);
    // With 4 frames and 2 loops the total is 8: progress 0.5 gives index 4, frame 0 of the second
    // loop, and progress 1 gives 8, capped to 7, the last frame.
    const long index = std::min(static_cast<long>(scaled), total - 1);
    if (index != m_shownIndex) {
        m_shownIndex = index;
        sprite->setSpriteFrame(frames.at(static_cast<size_t>(index % perLoop)));
    }
}

}  // namespace engine
