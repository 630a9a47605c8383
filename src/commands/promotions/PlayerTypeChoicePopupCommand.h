#pragma once

#include "commands/CallbackGuard.h"
#include "commands/Command.h"
#include "commonui/popups/PlayerTypeChoice.h"

class PlayerTypeManager;

// The casual-or-casino question, on the spins where the player type manager wants it asked;
// the answer sets the player type, and completes the command. Other spins complete at once.
class PlayerTypeChoicePopupCommand : public Command {
public:
    static constexpr const char* kShownEvent = "DisplayPopupCasualCasino";

    explicit PlayerTypeChoicePopupCommand(PlayerTypeManager& playerTypeManager);
    ~PlayerTypeChoicePopupCommand() override;

    void showPlayerTypeChoicePopup();
    void onPlayerTypeChoice(PlayerTypeChoice choice);

protected:
    void virtualStart() override;

private:
    PlayerTypeManager& m_playerTypeManager;
    CallbackGuard m_guard;
};
