/*
 * Builds the gameplay record by copying the spin timings, the tap option and the win-animation
 * delay it is given.
 */
#include "level/settings/GameplaySettingsData.h"

GameplaySettingsData::GameplaySettingsData(const SpinSettingsPerType& spinSettings, bool startSpinOnTappingGrid,
                                           const DelayBeforeWinAnimations& delay)
    : spinSettingsPerType(spinSettings),
      enableStartSpinOnTappingGrid(startSpinOnTappingGrid),
      delayBeforeWinAnimations(delay) {}
