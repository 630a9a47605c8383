/*
 * Drives the round scene through a weak reference that each step looks up again; a step that finds
 * the scene gone skips its animation and still runs the completion it was given.
 */
#include "bonusui/animators/SpinBasedRoundAnimator.h"

#include "bonusengine/ui/BasicCSBElement.h"

SpinBasedRoundAnimator::SpinBasedRoundAnimator(BasicCSBElement* target, BonusGameHUD* hud)
    : IRoundAnimator(hud), m_target(requireTarget(target)) {}

void SpinBasedRoundAnimator::playBoxPreselectionAnimation(std::function<void()> done) {
    BasicCSBElement* target = m_target.get();
    if (target == nullptr) {
        // The round scene is gone: the reel must still be able to start.
        finish(done);
        return;
    }
    target->playAnimationSafe(kGlowAnimation, std::move(done), false);
}

void SpinBasedRoundAnimator::playBoxSelectionAnimation() {
    // Loops without a completion, until the selected step pauses it.
    if (BasicCSBElement* target = m_target.get()) target->playAnimationSafe(kSpinningAnimation, nullptr, true);
}

void SpinBasedRoundAnimator::playBoxSelectedAnimation(std::function<void()> done) {
    // Pausing comes before `done`, so an animation that `done` starts on this scene is not paused
    // here.
    if (BasicCSBElement* target = m_target.get()) target->pauseAnimation();
    finish(done);
}
