#pragma once

#include "bonusui/animators/IRoundAnimator.h"

// The animator of a circular wheel round: while the wheel turns the round scene loops
// "Spinning" and the HUD idles; when it stops the round scene plays "BoxSelected" and the HUD
// "RewardsUpdated". The wheel's box opens at once, without waiting for either.
class WheelSpinRoundAnimator : public IRoundAnimator {
public:
    static constexpr const char* kSpinningAnimation = "Spinning";
    static constexpr const char* kBoxSelectedAnimation = "BoxSelected";
    static constexpr const char* kHudIdleAnimation = "Idle";
    static constexpr const char* kHudRewardsUpdatedAnimation = "RewardsUpdated";

    WheelSpinRoundAnimator(BasicCSBElement* target, BonusGameHUD* hud);

    void playBoxPreselectionAnimation(std::function<void()> done) override;
    void playBoxSelectionAnimation() override;
    // `done` runs in this call, after "BoxSelected" starts and before "RewardsUpdated" does.
    void playBoxSelectedAnimation(std::function<void()> done) override;

private:
    engine::WeakRef<BasicCSBElement> m_target;
    // The HUD as the scene element whose animations are played.
    engine::WeakRef<BasicCSBElement> m_hudElement;
};
