#pragma once

#include "commands/Command.h"

class GameModeManager;
class HudLayer;
class PlayerProgressManager;

// After a level-up the bets on offer grow; with the maximum bet selected the HUD moves the bet up
// to the new maximum. Free spins and fixed-bet modes keep their bet. Completes at once.
class UpdatePlayerBetAfterLevelUpCommand : public Command {
public:
    UpdatePlayerBetAfterLevelUpCommand(PlayerProgressManager& playerProgressManager, HudLayer* hudLayer,
                                       const GameModeManager& gameModeManager);
    ~UpdatePlayerBetAfterLevelUpCommand() override;

protected:
    void virtualStart() override;

private:
    bool isGameModeFreeSpin() const;
    bool isGameModeFixedBet() const;

    PlayerProgressManager& m_playerProgressManager;
    HudLayer* m_hudLayer;
    const GameModeManager& m_gameModeManager;
};
