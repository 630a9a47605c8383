#include "levelassets/AnimationView.h"

#include <utility>

#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/RefVector.h"
#include "engine/textures/SpriteFrameCache.h"
#include "levelassets/InitialiseOrRelease.h"

AnimationView::AnimationView(std::string spriteSheet, int frameCount, float frameTime)
    : m_spriteSheet(std::move(spriteSheet)), m_frameCount(frameCount), m_frameTime(frameTime) {}

AnimationView* AnimationView::create(const std::string& spriteSheet, int frameCount, float frameTime,
                                     const std::string& framePrefix) {
    return initialiseOrRelease(new (std::nothrow) AnimationView(spriteSheet, frameCount, frameTime),
                               [&](AnimationView& view) { return view.init(framePrefix); });
}

AnimationView* AnimationView::createLike(const AnimationView& model) {
    return initialiseOrRelease(
        new (std::nothrow) AnimationView(model.m_spriteSheet, model.m_frameCount, model.m_frameTime),
        [&](AnimationView& view) { return view.initWithAnimation(model.m_animation.get()); });
}

bool AnimationView::initWithAnimation(engine::Animation* animation) {
    if (!engine::Sprite::init()) {
        return false;
    }
    // A frame animation is only read by the runs that play it, so views may share one.
    GAME_ASSERT(animation != nullptr, "Failed to create Animation");
    m_animation = animation;
    setVisible(false);
    return true;
}

bool AnimationView::init(const std::string& framePrefix) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesFromFile(m_spriteSheet);
    engine::RefVector<engine::SpriteFrame> frames;
    bool everyFrameFound = m_frameCount > 0;
    // One name, its number and extension written again for each frame: a winning tile's border
    // builds its pieces when the reels stop.
    std::string name = framePrefix;
    for (int index = 1; index <= m_frameCount && everyFrameFound; ++index) {
        name.resize(framePrefix.size());
        name += std::to_string(index);
        name += ".png";
        engine::SpriteFrame* frame = cache->getSpriteFrame(name);
        everyFrameFound = frame != nullptr;
        if (everyFrameFound) {
            frames.pushBack(frame);
        }
    }
    // A run with a frame missing would show a stale picture for that frame's time.
    return initWithAnimation(everyFrameFound ? engine::Animation::create(frames, m_frameTime, 1) : nullptr);
}

void AnimationView::play() {
    m_playAction = runAction(engine::Sequence::create(engine::Animate::create(m_animation.get()),
                                                      engine::CallFunction::create([this] { onPlayComplete(); })));
    setVisible(true);
}

void AnimationView::onPlayComplete() { setVisible(false); }

void AnimationView::stop() {
    stopAllActions();
    setVisible(false);
}
