/*
 * Decides which features a tile may take part in from the presence of its flag records, its
 * boolean flags and, for cascades, its height. Each flag test spells out its own set, so a new
 * flag has to be weighed in each of them separately.
 */
#include "level/data/SlotTile.h"

#include "engine/base/Assert.h"

// Wild, sticky, multiplier and nudge tiles, among others, still qualify. A stacked record
// disqualifies the tile even when its only height is 1.
bool SlotTile::isValidMysteryReplacer() const {
    const ExtraflagsContainer& flags = extraFlags;
    return !flags.isMystery && !flags.rubyExtraFlag && !flags.notSubstituteWild && !flags.stackedExtraFlag &&
           !flags.stackedSingleExtraFlag && !flags.expandingExtraFlag && !flags.expandingSingleExtraFlag &&
           !flags.tapTileExtraFlag && !flags.megaExtraFlag;
}

bool SlotTile::isEligibleToTransform() const {
    const ExtraflagsContainer& flags = extraFlags;
    return !flags.tapTileExtraFlag && !flags.isMystery && !flags.classicNudgExtraFlag && !flags.rubyExtraFlag &&
           !flags.expandingExtraFlag && !flags.expandingSingleExtraFlag && !flags.stickyExtraFlag &&
           !flags.multiplierExtraFlag && !flags.reSpinExtraFlag && !flags.stackedExtraFlag &&
           !flags.stackedSingleExtraFlag && !flags.reelLocationExtraFlag && !flags.isWild && !flags.notSubstituteWild &&
           !flags.affectedMetersExtraFlag && !flags.megaExtraFlag;
}

// Tests the same flags as isEligibleToTransform except mega, so a tile with only the mega flag can
// neither be transformed nor boosted by a flag.
bool SlotTile::hasExtraFlagsEligibleForTeaserStrip() const {
    const ExtraflagsContainer& flags = extraFlags;
    return flags.isMystery || flags.classicNudgExtraFlag || flags.rubyExtraFlag || flags.expandingExtraFlag ||
           flags.expandingSingleExtraFlag || flags.stickyExtraFlag || flags.multiplierExtraFlag ||
           flags.reSpinExtraFlag || flags.stackedExtraFlag || flags.stackedSingleExtraFlag ||
           flags.reelLocationExtraFlag || flags.isWild || flags.notSubstituteWild || flags.tapTileExtraFlag ||
           flags.affectedMetersExtraFlag;
}

bool SlotTile::isPartOfTeaserStrip(size_t reelIndex) const {
    // Indexing the vector does no range check of its own, so it must already hold an entry for
    // this reel.
    GAME_ASSERT(reelIndex < isMostHighValueSymbol.size(), "reelIndex < isMostHighValueSymbol.size()");
    return isMostHighValueSymbol[reelIndex] || hasExtraFlagsEligibleForTeaserStrip();
}

bool SlotTile::isEligibleForCascading() const {
    const ExtraflagsContainer& flags = extraFlags;
    // Mega is refused by presence, since a block two reels wide and one row high would pass the
    // height test. Stacked heights {1} pass, {1, 3} do not.
    return !flags.classicNudgExtraFlag && !flags.megaExtraFlag && !flags.reelLocationExtraFlag &&
           !flags.reSpinExtraFlag && flags.getMaxHeight() == 1;
}
