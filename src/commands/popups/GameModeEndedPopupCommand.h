#pragma once

#include "commands/popups/TemplatePopupCommand.h"

class GameModeManager;
class GameOutcomeStorage;
class HudLayer;
class SoundEngine;

// The summary of the credits a game mode won, shown in the HUD's total-win label in every case
// and, unless the mode was entered directly or won nothing, in the end popup with the level's
// congratulations sound. Starting: the mode that starts (else resumes) in this spin; otherwise
// the mode that ended in it. Completes when the popup has played, at once without one.
class GameModeEndedPopupCommand : public TemplatePopupCommand {
public:
    GameModeEndedPopupCommand(const GameOutcomeStorage& gameOutcomeStorage, const GameModeManager& gameModeManager,
                              bool starting, HudLayer* hudLayer, const SoundEngine& soundEngine);
    ~GameModeEndedPopupCommand() override;

protected:
    void virtualStart() override;

private:
    const GameOutcomeStorage& m_gameOutcomeStorage;
    const GameModeManager& m_gameModeManager;
    bool m_starting;
    HudLayer* m_hudLayer;
    const SoundEngine& m_soundEngine;
};
