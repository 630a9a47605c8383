#include "engine/textures/Animation.h"

#include "engine/base/Assert.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create(const RefVector<SpriteFrame>& frames, float delayPerFrame, unsigned loops) {
    return createObject<Animation>(frames, delayPerFrame, loops);
}

bool Animation::init(const RefVector<SpriteFrame>& frames, float delayPerFrame, unsigned loops) {
    m_frames = frames;
    m_delayPerFrame = delayPerFrame;
    m_loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) m_frames.pushBack(frame);
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrame(frameName);
    ENGINE_SOFT_ASSERT(frame != nullptr, "animation frame '" + frameName + "' is not in the sprite frame cache");
    addSpriteFrame(frame);
}

float Animation::getDuration() const {
    return static_cast<float>(m_frames.size()) * m_delayPerFrame * static_cast<float>(m_loops);
}

}  // namespace engine
