#pragma once

#include <string>
#include <vector>

// One card of a pick-a-game-mode choice.
struct GameModeOptionViewData {
    std::string frameName;
    std::string gameModeNameToDisplay;
    std::string subtitle;
    // Zero to three further lines, never empty ones.
    std::vector<std::string> optionalTexts;
};
