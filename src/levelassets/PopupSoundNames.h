#pragma once

#include <string>

// The popup sounds of a sound bank; an empty name leaves the sound as it is.
struct PopupSoundNames {
    std::string congratulationPopUp;
    std::string freeSpinPopUp;
    std::string bonusPopUp;

    // Field by field, a name of `other` with a sound file replaces this one.
    void apply(const PopupSoundNames& other);
};
