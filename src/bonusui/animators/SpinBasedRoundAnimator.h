#pragma once

#include "bonusui/animators/IRoundAnimator.h"

// The animator of a reel round: the round scene glows before the reel starts ("GlowFx", which
// the start waits for), loops "Spinning" while it turns and freezes when the reel stops.
class SpinBasedRoundAnimator : public IRoundAnimator {
public:
    static constexpr const char* kGlowAnimation = "GlowFx";
    static constexpr const char* kSpinningAnimation = "Spinning";

    SpinBasedRoundAnimator(BasicCSBElement* target, BonusGameHUD* hud);

    // `done` at the end of "GlowFx"; at once for a scene without it.
    void playBoxPreselectionAnimation(std::function<void()> done) override;
    void playBoxSelectionAnimation() override;
    // The round scene rests where it is; then `done`.
    void playBoxSelectedAnimation(std::function<void()> done) override;

private:
    engine::WeakRef<BasicCSBElement> m_target;
};
