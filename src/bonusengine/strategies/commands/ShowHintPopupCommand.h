#pragma once

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

class BonusGameHUD;
struct HintPopUpTextConfig;

// The round's hint, after its wait; the closing callback runs when the player has closed it.
// A HUD without this popup completes the command at once, without the closing callback.
class ShowHintPopupCommand : public IBonusGameCommand {
public:
    // `texts` outlive the command; `hud` may be null (the command is then not queued).
    ShowHintPopupCommand(BonusGameHUD* hud, const HintPopUpTextConfig& texts, Callback closing, float seconds);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    engine::WeakRef<BonusGameHUD> m_hud;
    const HintPopUpTextConfig& m_texts;
    Callback m_closing;
    float m_seconds;
};
