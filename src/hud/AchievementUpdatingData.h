#pragma once

// What a spin did for achievements; the game scene fills it after each spin.
struct AchievementUpdatingData {
    bool hasWin = false;             // the spin's win is above zero
    bool isMaxBet = false;           // the bet is the last of the player's valid bets
    bool hasGameModeWin = false;     // the running game mode (property kind 1) has won credits so far
    bool hasFivePlusOfKind = false;  // a five-or-more-of-a-kind occurred
    bool hasBigWin = false;          // a big win of any tier occurred
};
