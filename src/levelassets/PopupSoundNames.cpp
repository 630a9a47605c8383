/*
 * Overlays one set of popup sound names on another, handing each field pair to
 * applyExistingSoundName separately.
 */
#include "levelassets/PopupSoundNames.h"

#include "levelassets/ExistingSoundName.h"

void PopupSoundNames::apply(const PopupSoundNames& other) {
    applyExistingSoundName(congratulationPopUp, other.congratulationPopUp);
    applyExistingSoundName(freeSpinPopUp, other.freeSpinPopUp);
    applyExistingSoundName(bonusPopUp, other.bonusPopUp);
}
