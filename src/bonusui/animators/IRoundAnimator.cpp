/*
 * Forwards the two HUD-side steps of a round to the HUD while it is alive, and otherwise completes
 * them within the same call, so a round goes on with or without one.
 */
#include "bonusui/animators/IRoundAnimator.h"

#include "bonusui/hud/BonusGameHUD.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"

IRoundAnimator::IRoundAnimator(BonusGameHUD* hud) : m_hud(hud) {}

// Returns its argument, so a derived constructor can check the pointer inside its initializer
// list.
BasicCSBElement* IRoundAnimator::requireTarget(BasicCSBElement* target) {
    GAME_ASSERT(target != nullptr, "'target' cannot be nullptr here");
    return target;
}

void IRoundAnimator::playApplyMultiplierAnimation(std::function<void()> done, const GenericBonusGameOutput& output) {
    // A round without a HUD still ends after its multiplier box: nothing to show, so go on.
    engine::RefPtr<BonusGameHUD> hud(m_hud.get());
    if (!hud) {
        finish(done);
        return;
    }
    hud->triggerApplyMultiplierAnimation(std::move(done), output);
}

void IRoundAnimator::playBoxAppliedAnimation(IBoxElement& box, std::function<void()> done) {
    // The strong reference keeps the HUD alive until this call returns.
    engine::RefPtr<BonusGameHUD> hud(m_hud.get());
    if (!hud) {
        finish(done);
        return;
    }
    hud->playBoxAppliedAnimation(box, std::move(done));
}
