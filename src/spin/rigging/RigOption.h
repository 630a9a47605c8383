#pragma once

#include "spin/rigging/RigType.h"
#include "spin/rigging/RiggingRange.h"
#include "store/SpecialOfferType.h"

// A range of session spins (or of credits) in which spins are rigged, how, and the special offer
// that goes with them.
struct RigOption {
    RiggingRange range;
    SpecialOfferType specialOfferType = SpecialOfferType::NONE;
    RigType rigType = RigType::TRIGGER;
};
