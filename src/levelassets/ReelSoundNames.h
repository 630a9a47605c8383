#pragma once

#include <string>

// The reel sounds of a sound bank; an empty name leaves the sound as it is.
struct ReelSoundNames {
    std::string reelStop;
    std::string specialReelStop;
    std::string reelNudge;

    // Field by field, a name of `other` with a sound file replaces this one.
    void apply(const ReelSoundNames& other);
};
