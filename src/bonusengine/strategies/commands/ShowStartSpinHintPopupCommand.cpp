/*
 * Has the HUD create its start-spin hint popup and runs it through the same hint_popup_sequence as
 * the other hint commands, with doneCallback() to complete the command.
 */
#include "bonusengine/strategies/commands/ShowStartSpinHintPopupCommand.h"

#include "bonusengine/strategies/commands/HintPopupSequence.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"
#include "bonusui/hud/hints/BonusGameInterSpinHintPopup.h"
#include "bonusui/hud/hints/BonusGameStartSpinHintPopup.h"

ShowStartSpinHintPopupCommand::ShowStartSpinHintPopupCommand(BonusGameHUD* hud, const HintPopUpTextConfig& texts,
                                                             Callback closing, float seconds)
    : IBonusGameCommand("ShowStartSpinHintPopupCommand"),
      m_hud(hud),
      m_texts(texts),
      m_closing(std::move(closing)),
      m_seconds(seconds) {}

bool ShowStartSpinHintPopupCommand::checkExecutionCondition() const {
    return m_hud.get() != nullptr;
}

void ShowStartSpinHintPopupCommand::executeImpl() {
    BonusGameHUD* hud = m_hud.get();
    // The weak reference is read again rather than kept from the condition check; a HUD that is
    // gone completes the command, so the queue does not wait for it.
    if (hud == nullptr) {
        finish();
        return;
    }
    hint_popup_sequence::run(*this, *hud, hud->createStartSpinHintPopup(m_texts), true, m_closing, m_seconds,
                             doneCallback());
}
