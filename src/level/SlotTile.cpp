/*
 * A tile may stand in for a mystery tile when none of the extra flags tested here is set.
 */
#include "level/SlotTile.h"

bool SlotTile::isValidMysteryReplacer() const {
    const ExtraflagsContainer& flags = extraFlags;
    return !flags.isMystery && !flags.rubyExtraFlag && !flags.notSubstituteWild && !flags.stackedExtraFlag &&
           !flags.stackedSingleExtraFlag && !flags.expandingExtraFlag && !flags.expandingSingleExtraFlag &&
           !flags.tapTileExtraFlag && !flags.megaExtraFlag;
}
