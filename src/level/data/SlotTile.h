#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "level/extraflags/ExtraflagsContainer.h"

class IWinRule;

// One tile (symbol) of one game mode. Copies share the win rules and the flag records.
struct SlotTile {
    int id = 0;
    std::string name;
    std::string winGroup;                     // empty: the tile belongs to no win group
    std::shared_ptr<IWinRule> winrule;        // the tile's own pay table; null when it has none
    std::shared_ptr<IWinRule> groupWinrule;   // one rule object shared by every tile of the group
    std::vector<float> probabilities;         // weight per reel; 0 never appears there
    ExtraflagsContainer extraFlags;
    int highestReward = 0;
    std::vector<bool> isMostHighValueSymbol;  // per reel
    bool isEmptyTile = false;

    // Whether the tile may stand in for a mystery tile: a plain one-place tile that is not a
    // mystery tile itself and takes part in wild substitution.
    bool isValidMysteryReplacer() const;
    // Whether a transform may turn this tile into another: a tile without feature flags (a
    // transformer flag does not count).
    bool isEligibleToTransform() const;
    // Whether a feature flag boosts the tile on teaser strips (mega and transformer flags do not).
    bool hasExtraFlagsEligibleForTeaserStrip() const;
    // Whether the tile is boosted on the teaser strip of that reel: a most valuable symbol there,
    // or a tile with a boosting flag. The reel must be one of the tile's reels.
    bool isPartOfTeaserStrip(size_t reelIndex) const;
    // Whether the tile can fall in a pop-and-drop cascade: one row high, not a nudge, mega,
    // reel-location or re-spin tile.
    bool isEligibleForCascading() const;
};
