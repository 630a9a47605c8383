#pragma once

#include "commands/Command.h"

class GameModeManager;
class SpecialOfferBadgeManager;

// The hook where the free-spin multiplier offer joins the spin cycle. The offer multiplies the
// free spins when they are awarded, so there is nothing left to do here: it completes at once.
class SpecialOfferFreeSpinMultiplierCommand : public Command {
public:
    SpecialOfferFreeSpinMultiplierCommand(const GameModeManager& gameModeManager,
                                          SpecialOfferBadgeManager& badgeManager);
    ~SpecialOfferFreeSpinMultiplierCommand() override;

protected:
    void virtualStart() override;

private:
    const GameModeManager& m_gameModeManager;
    SpecialOfferBadgeManager& m_badgeManager;
};
