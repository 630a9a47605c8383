#pragma once

#include <cstdint>

#include "commonui/celebrations/AnimationBaseLayer.h"

// The five-or-more-of-a-kind announcement: the number of kind beside its letters, kept
// centred as the number grows, the effect named by the number followed by "_of_a_Kind_Sound",
// the whole timeline once at double speed, then the end callback. Touches are taken and do
// nothing.
class AnimationFivePlusOfKind : public AnimationBaseLayer {
public:
    static constexpr const char* kScene = "FiveOfKindAnimation.csb";
    static constexpr float kTimelineSpeed = 2.0f;

    static AnimationFivePlusOfKind* create(const Callback& onEnd, bool playSounds, int numberOfKind);

    void onEnter() override;
    void startAnimation();

protected:
    AnimationFivePlusOfKind() = default;

private:
    void setNumberOfKind();

    int32_t m_numberOfKind = 5;
};
