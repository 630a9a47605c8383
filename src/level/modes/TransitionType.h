#pragma once

#include <cstdint>

// How a change of game mode is presented to the player.
enum class TransitionType : uint8_t {
    Direct = 0,
    DirectFreeSpinPopup = 1,
    DirectBonusPopup = 2,
    HiddenSelectionPopup = 3,
    PickAGameModePopup = 4,
    GenericTransitionPopup = 5,
};
