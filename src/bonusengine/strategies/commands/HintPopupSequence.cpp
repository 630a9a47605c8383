/*
 * Drives a hint popup through its life: callbacks are set first, then a delayed action on the HUD
 * shows it, the spin button hides it, and hiding reports back to the command.
 */
#include "bonusengine/strategies/commands/HintPopupSequence.h"

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/hud/hints/BasicHintPopup.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/WeakRef.h"

namespace hint_popup_sequence {

void run(IBonusGameCommand& command, BonusGameHUD& hud, BasicHintPopup* popup, bool picksLeftSfx,
         std::function<void()> closing, float seconds, std::function<void()> done) {
    if (popup == nullptr) {
        done();
        return;
    }
    // The callbacks run later, when the HUD or popup may be gone, so they hold weak references and
    // check them on use.
    engine::WeakRef<BonusGameHUD> weakHud(&hud);
    engine::WeakRef<BasicHintPopup> weakPopup(popup);
    popup->setShownCallback(command.guard([weakHud, weakPopup, picksLeftSfx] {
        BonusGameHUD* shownHud = weakHud.get();
        if (shownHud == nullptr) return;
        if (picksLeftSfx) shownHud->playPicksLeftSfx();
        // The spin button is set up only after the popup has appeared, so it cannot hide a popup
        // that is still coming in.
        shownHud->initSpinButton([weakPopup] {
            if (BasicHintPopup* shown = weakPopup.get()) shown->hide();
        });
    }));
    popup->setHiddenCallback(command.guard([closing = std::move(closing), done = std::move(done)] {
        if (closing) closing();
        done();
    }));
    std::weak_ptr<IBonusGameCommand> weakCommand = command.weak_from_this();
    popup->setTouchCallback([weakCommand, weakHud](engine::Ref*, engine::ui::TouchEventType type) {
        // This callback takes arguments and checks by hand that the command is alive and not
        // cancelled.
        const std::shared_ptr<IBonusGameCommand> alive = weakCommand.lock();
        BonusGameHUD* touchedHud = weakHud.get();
        if (alive && !alive->isCancelled() && touchedHud != nullptr) touchedHud->updateSpinButtonState(type);
    });
    hud.runAction(engine::Sequence::create(engine::Delay::create(seconds), engine::CallFunction::create([weakPopup] {
                                               if (BasicHintPopup* shown = weakPopup.get()) shown->show();
                                           })));
}

}  // namespace hint_popup_sequence
