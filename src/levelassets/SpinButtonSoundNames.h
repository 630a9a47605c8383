#pragma once

#include <string>

// The spin button sounds of a sound bank; an empty name leaves the sound as it is.
struct SpinButtonSoundNames {
    std::string spinButtonPressed;
    std::string spinButtonAuto;

    // Field by field, a name of `other` with a sound file replaces this one.
    void apply(const SpinButtonSoundNames& other);
};
