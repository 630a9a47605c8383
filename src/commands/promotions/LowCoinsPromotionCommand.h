#pragma once

#include <cstdint>

#include "commands/CallbackGuard.h"
#include "commands/Command.h"
#include "commonui/Currency.h"

class GameModeManager;
class PlayerProgressManager;
class SpinnerStateContainer;

// The low-coins purchase promotion after a losing spin of the base game: the shop decides from
// the player's credits whether to show it, and whatever the player bought there is credited
// before the command completes. A spin that won, starts a game mode or is played in free spins
// shows nothing.
class LowCoinsPromotionCommand : public Command {
public:
    LowCoinsPromotionCommand(PlayerProgressManager& playerProgressManager,
                             const SpinnerStateContainer& spinnerStateContainer,
                             const GameModeManager& gameModeManager);
    ~LowCoinsPromotionCommand() override;

    // What the promotion sold: credited whole, then the command completes. Packs of coins and
    // gems run past the int range, so the amount stays 64 bits from the shop to the balance.
    void promotionResultCallback(Currency currency, int64_t amount);

protected:
    void virtualStart() override;

private:
    bool isPromotionDue() const;

    PlayerProgressManager& m_playerProgressManager;
    const SpinnerStateContainer& m_spinnerStateContainer;
    const GameModeManager& m_gameModeManager;
    CallbackGuard m_guard;
};
