/*
 * Fetches the HUD through a weak reference, has it create the hint popup and hands both to
 * hint_popup_sequence::run, with doneCallback() as the way to complete the command.
 */
#include "bonusengine/strategies/commands/ShowHintPopupCommand.h"

#include "bonusengine/strategies/commands/HintPopupSequence.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"
#include "bonusui/hud/hints/BonusGameInterSpinHintPopup.h"
#include "bonusui/hud/hints/BonusGameStartSpinHintPopup.h"

ShowHintPopupCommand::ShowHintPopupCommand(BonusGameHUD* hud, const HintPopUpTextConfig& texts,
                                           Callback closing, float seconds)
    : IBonusGameCommand("ShowHintPopupCommand"),
      m_hud(hud),
      m_texts(texts),
      m_closing(std::move(closing)),
      m_seconds(seconds) {}

bool ShowHintPopupCommand::checkExecutionCondition() const {
    return m_hud.get() != nullptr;
}

void ShowHintPopupCommand::executeImpl() {
    BonusGameHUD* hud = m_hud.get();
    if (hud == nullptr) {
        finish();
        return;
    }
    // The flag is false here, while the inter-spin and start-spin commands pass true.
    // doneCallback() does nothing once the command is cancelled or gone.
    hint_popup_sequence::run(*this, *hud, hud->createHintPopup(m_texts), false, m_closing, m_seconds,
                             doneCallback());
}
