#pragma once

#include "level/settings/DelayBeforeWinAnimations.h"
#include "level/spinsettings/SpinSettingsPerType.h"

// The game-wide gameplay settings; every level's spin settings start from spinSettingsPerType.
struct GameplaySettingsData {
    GameplaySettingsData(const SpinSettingsPerType& spinSettings, bool enableStartSpinOnTappingGrid,
                         const DelayBeforeWinAnimations& delayBeforeWinAnimations);

    SpinSettingsPerType spinSettingsPerType;
    bool enableStartSpinOnTappingGrid;  // a tap on the reel grid starts a spin
    DelayBeforeWinAnimations delayBeforeWinAnimations;
};
