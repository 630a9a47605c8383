/*
 * Animates the round scene and the HUD side by side, each through its own weak reference, so a
 * round without a HUD still plays its own half.
 */
#include "bonusui/animators/WheelSpinRoundAnimator.h"

#include "bonusui/hud/BonusGameHUD.h"
#include "engine/base/RefPtr.h"

// The HUD pointer is kept twice, in the base by its own type and here as a plain scene element;
// that conversion needs the full BonusGameHUD definition.
WheelSpinRoundAnimator::WheelSpinRoundAnimator(BasicCSBElement* target, BonusGameHUD* hud)
    : IRoundAnimator(hud), m_target(requireTarget(target)), m_hudElement(hud) {}

void WheelSpinRoundAnimator::playBoxPreselectionAnimation(std::function<void()> done) { finish(done); }

void WheelSpinRoundAnimator::playBoxSelectionAnimation() {
    if (BasicCSBElement* target = m_target.get()) target->playAnimationSafe(kSpinningAnimation, nullptr, true);
    if (BasicCSBElement* hud = m_hudElement.get()) hud->playAnimationSafe(kHudIdleAnimation, nullptr, true);
}

void WheelSpinRoundAnimator::playBoxSelectedAnimation(std::function<void()> done) {
    // Opening the box may take the round down; what is played after it must still be there.
    engine::RefPtr<BasicCSBElement> target(m_target.get());
    engine::RefPtr<BasicCSBElement> hud(m_hudElement.get());
    if (target) target->playAnimationSafe(kBoxSelectedAnimation, nullptr, false);
    finish(done);
    // Started last, so it follows whatever `done` has already started on the HUD.
    if (hud) hud->playAnimationSafe(kHudRewardsUpdatedAnimation, nullptr, false);
}
