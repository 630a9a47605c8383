#pragma once

#include <functional>

#include "engine/base/WeakRef.h"

class BasicCSBElement;
class BonusGameHUD;
class GenericBonusGameOutput;
class IBoxElement;

// Plays the round-level animations around one box selection: those of the round's own scene and
// of its HUD. The grid calls it before a selection, while a wheel or reel turns, once the box is
// known, when the box's rewards are applied and when an outcome multiplier is applied. A round
// may have no HUD at all (its "hud_index" is negative): what the HUD would play then finishes at
// once. An empty completion is never called.
class IRoundAnimator {
public:
    // `hud` may be null; neither it nor the round's scene is owned, and either may go first.
    explicit IRoundAnimator(BonusGameHUD* hud);
    virtual ~IRoundAnimator() = default;
    IRoundAnimator(const IRoundAnimator&) = delete;
    IRoundAnimator& operator=(const IRoundAnimator&) = delete;

    // The HUD applies the outcome multiplier to the coins it shows; `done` at its end.
    virtual void playApplyMultiplierAnimation(std::function<void()> done, const GenericBonusGameOutput& output);
    virtual void playBoxPreselectionAnimation(std::function<void()> done) = 0;
    // While the wheel or reel turns; nothing waits for it.
    virtual void playBoxSelectionAnimation() = 0;
    virtual void playBoxSelectedAnimation(std::function<void()> done) = 0;
    // The opened box's rewards fly into the HUD; `done` after the last one lands.
    virtual void playBoxAppliedAnimation(IBoxElement& box, std::function<void()> done);

    BonusGameHUD* getHud() const { return m_hud.get(); }

protected:
    // The round scene an animator plays on; a null one is a mistake of the strategy that builds it.
    static BasicCSBElement* requireTarget(BasicCSBElement* target);
    static void finish(const std::function<void()>& done) {
        if (done) done();
    }

    engine::WeakRef<BonusGameHUD> m_hud;
};
