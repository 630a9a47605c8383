#pragma once

#include "commands/CallbackGuard.h"
#include "commands/Command.h"

// The player's own jackpot win: the jackpot starts over, the jackpot widgets hear of the win at
// once ("JACKPOT_PLAYER_WIN_NOTIFICATION"), without waiting for the celebration, and the
// celebration shows the amount on the popup layer. Completes when the celebration has ended, or
// at once when it cannot be shown.
class JackpotWinCommand : public Command {
public:
    // The game scene passes the current level's identifier as the jackpot's.
    JackpotWinCommand(int jackpotId, long long amount);
    ~JackpotWinCommand() override;

protected:
    void virtualStart() override;

private:
    int m_jackpotId;
    long long m_amount;
    CallbackGuard m_guard;
};
