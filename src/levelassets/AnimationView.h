#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Animation.h"

// Plays a numbered run of sprite frames from one sheet once, then hides itself. The frames are
// looked up when the view is built, so a sheet that lacks one is found before anything plays.
class AnimationView : public engine::Sprite {
public:
    // Frames `framePrefix` + 1 … frameCount + ".png"; autoreleased, null when the sprite cannot be made.
    static AnimationView* create(const std::string& spriteSheet, int frameCount, float frameTime,
                                 const std::string& framePrefix);
    // Another view of the same frames, hidden: it plays the model's animation, whose sheet is
    // loaded and whose frames were found when the model was built.
    static AnimationView* createLike(const AnimationView& model);

    // Loads the sheet, builds the frame animation and hides the view. A frame the sheet does not
    // give breaks "Failed to create Animation".
    bool init(const std::string& framePrefix);
    // Hides the view that will play `animation` (null breaks "Failed to create Animation").
    bool initWithAnimation(engine::Animation* animation);

    // Shows the view and plays the frames once; the view hides itself after the last one.
    void play();
    void onPlayComplete();
    // Stops the frames and hides the view at once.
    void stop();

    const std::string& getSpriteSheet() const { return m_spriteSheet; }
    int getFrameCount() const { return m_frameCount; }
    float getFrameTime() const { return m_frameTime; }
    engine::Animation* getAnimation() const { return m_animation.get(); }

protected:
    AnimationView(std::string spriteSheet, int frameCount, float frameTime);
    ~AnimationView() override = default;

private:
    std::string m_spriteSheet;
    int m_frameCount;
    float m_frameTime;
    engine::RefPtr<engine::Animation> m_animation;
    engine::RefPtr<engine::Action> m_playAction;
};
