#pragma once

#include <string>

// One card of the pick-a-game choice: the game mode's title, picture and subtitle, its free
// spins, up to three option lines (empty when unused) and its multiplier.
struct PickAGameCardInfo {
    std::string gameModeNameToDisplay;
    std::string imageName;
    std::string subtitle;
    int freeSpinCount = 0;
    std::string optionalText1;
    std::string optionalText2;
    std::string optionalText3;
    int multiplier = 1;
};
