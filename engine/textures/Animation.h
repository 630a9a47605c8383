#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

// A frame animation for Animate: the frames (retained), the delay per frame and the loop count.
class Animation : public Ref {
public:
    static Animation* create(const RefVector<SpriteFrame>& frames = {}, float delayPerFrame = 0, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);               // null is ignored
    // From the sprite frame cache; a name it lacks adds nothing (soft assertion).
    void addSpriteFrameWithName(const std::string& frameName);

    const RefVector<SpriteFrame>& getFrames() const { return m_frames; }
    float getDelayPerFrame() const { return m_delayPerFrame; }
    void setDelayPerFrame(float delay) { m_delayPerFrame = delay; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    float getDuration() const;  // frames × delay × loops

protected:
    Animation() = default;
    ~Animation() override = default;
    bool init(const RefVector<SpriteFrame>& frames, float delayPerFrame, unsigned loops);

private:
    template <class U, class... A>
    friend U* createObject(A&&...);

    RefVector<SpriteFrame> m_frames;
    float m_delayPerFrame = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine
