#pragma once

#include <string>

// The spin button sounds of a sound bank; an empty name leaves the sound as it is.
struct SpinButtonSoundNames {
    std::string spinButtonPressed;
    std::string spinButtonAuto;
};
