#pragma once

// The player's choice in the black/red gamble. The values are the card colour and suit codes of
// Card, so that a choice is compared with the card directly.
enum class UserActions : int {
    Red = 1,    // "btnRed", pays 2x
    Black = 2,  // "btnBlack", pays 2x
    Take = 3,   // takes the amount; only the simulator draws it
    Spade = 4,  // "btnSpade", pays 4x
    Heart = 5,  // "btnHeart", pays 4x
    Diamond = 6,  // "btnDiamond", pays 4x
    Club = 7,   // "btnClub", pays 4x
};
