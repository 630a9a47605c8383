#pragma once

#include "bonusui/animators/IRoundAnimator.h"

// The animator of the pick, auto-pick and random-number rounds: the round scene plays nothing
// around a selection, so every step finishes at once, in the same call. Only the HUD's flights
// and the multiplier animation take time.
class PicksBasedRoundAnimator : public IRoundAnimator {
public:
    PicksBasedRoundAnimator(BasicCSBElement* target, BonusGameHUD* hud);

    void playBoxPreselectionAnimation(std::function<void()> done) override;
    void playBoxSelectionAnimation() override;
    void playBoxSelectedAnimation(std::function<void()> done) override;

private:
    engine::WeakRef<BasicCSBElement> m_target;
};
