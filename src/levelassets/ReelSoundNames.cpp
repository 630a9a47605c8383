/*
 * Overlays one set of reel sound names on another, with each field decided independently.
 */
#include "levelassets/ReelSoundNames.h"

#include "levelassets/ExistingSoundName.h"

void ReelSoundNames::apply(const ReelSoundNames& other) {
    applyExistingSoundName(reelStop, other.reelStop);
    applyExistingSoundName(specialReelStop, other.specialReelStop);
    applyExistingSoundName(reelNudge, other.reelNudge);
}
