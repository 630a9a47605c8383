/*
 * Runs the completion it is given before the step returns, so the caller's next step is nested
 * inside this one; the scene pointer is checked for null at construction.
 */
#include "bonusui/animators/PicksBasedRoundAnimator.h"

#include "bonusengine/ui/BasicCSBElement.h"

PicksBasedRoundAnimator::PicksBasedRoundAnimator(BasicCSBElement* target, BonusGameHUD* hud)
    : IRoundAnimator(hud), m_target(requireTarget(target)) {}

void PicksBasedRoundAnimator::playBoxPreselectionAnimation(std::function<void()> done) { finish(done); }

void PicksBasedRoundAnimator::playBoxSelectionAnimation() {}

void PicksBasedRoundAnimator::playBoxSelectedAnimation(std::function<void()> done) { finish(done); }
