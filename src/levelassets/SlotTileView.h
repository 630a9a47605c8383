#pragma once

#include <string>

#include "levelassets/ProgrammaticAnimationId.h"

// How a tile looks and animates in one state. Names are stored as written, without extension; an
// empty name is "none".
struct SlotTileView {
    ProgrammaticAnimationId programmaticAnimationId = ProgrammaticAnimationId::None;
    // Only None or Scale: a reel stop never blinks or flashes.
    ProgrammaticAnimationId programmaticReelStopAnimationId = ProgrammaticAnimationId::None;
    std::string spineWinBorderAnimationFileName;
    std::string spineAnimationSound;
    std::string spineAnimation;
    std::string spineAnimationSoundStateStuck;
    std::string spineAnimationStateStuckFileName;

    bool operator==(const SlotTileView& other) const = default;
};
