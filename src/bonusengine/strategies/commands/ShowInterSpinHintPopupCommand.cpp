/*
 * Has the HUD create its inter-spin hint popup and runs it through the same hint_popup_sequence as
 * the other hint commands, with doneCallback() to complete the command.
 */
#include "bonusengine/strategies/commands/ShowInterSpinHintPopupCommand.h"

#include "bonusengine/strategies/commands/HintPopupSequence.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"
#include "bonusui/hud/hints/BonusGameInterSpinHintPopup.h"
#include "bonusui/hud/hints/BonusGameStartSpinHintPopup.h"

ShowInterSpinHintPopupCommand::ShowInterSpinHintPopupCommand(BonusGameHUD* hud, const HintPopUpTextConfig& texts,
                                                             Callback closing, float seconds)
    : IBonusGameCommand("ShowInterSpinHintPopupCommand"),
      m_hud(hud),
      m_texts(texts),
      m_closing(std::move(closing)),
      m_seconds(seconds) {}

bool ShowInterSpinHintPopupCommand::checkExecutionCondition() const {
    // Without a HUD, execute() skips executeImpl() and finishes at once, so m_closing is not
    // called and the round's queue still gets its completion.
    return m_hud.get() != nullptr;
}

void ShowInterSpinHintPopupCommand::executeImpl() {
    BonusGameHUD* hud = m_hud.get();
    if (hud == nullptr) {
        finish();
        return;
    }
    hint_popup_sequence::run(*this, *hud, hud->createInterSpinHintPopup(m_texts), true, m_closing, m_seconds,
                             doneCallback());
}
