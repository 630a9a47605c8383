#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levelassets/PopupSoundNames.h"
#include "levelassets/ReelSoundNames.h"
#include "levelassets/SpinButtonSoundNames.h"
#include "levelassets/TileSoundNames.h"

// One named set of level sounds (a bank per game mode name). Every name is a sound name as the
// app-wide sound manager resolves it; an empty name means the bank does not set that sound.
struct SoundsBank {
    // The reel spin music of the bank; it only applies when the bank has tracks.
    struct SpinMusicData {
        std::string continuation;
        std::string sequence;
        // -1 keeps the music's current value.
        int32_t residual = -1;
        std::vector<std::string> tracks;
    };

    std::vector<std::string> lineWinSounds;
    SpinButtonSoundNames spinButtonSoundNames;
    ReelSoundNames reelSoundNames;
    PopupSoundNames popupSoundNames;
    TileSoundNames tileSoundNames;
    SpinMusicData spinMusicData;
};
