/*
 * Lays another set's spin button names over this one, each name decided independently of the
 * other.
 */
#include "levelassets/SpinButtonSoundNames.h"

#include "levelassets/ExistingSoundName.h"

void SpinButtonSoundNames::apply(const SpinButtonSoundNames& other) {
    applyExistingSoundName(spinButtonPressed, other.spinButtonPressed);
    applyExistingSoundName(spinButtonAuto, other.spinButtonAuto);
}
