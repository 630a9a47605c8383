#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Shows an animation's frames on a Sprite target: frame min(floor(t·n), n−1) of the n frames
// (all loops laid end to end). When the animation asks, the sprite gets its original frame back
// when the action ends or is stopped. A target that is not a Sprite is left alone.
class Animate : public IntervalAction {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Animation* getAnimation() const { return m_animation.get(); }
    bool init(Animation* animation);

protected:
    Animate();
    ~Animate() override;

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    long m_shownIndex = -1;
    Sprite* m_sprite = nullptr;  // the target as a sprite, from startWithTarget to stop; not held
};

}  // namespace engine
