#pragma once

// "Mega": a tile that covers a block of reelCount reels and rowCount rows, drawn on the
// block's leftmost reel.
struct MegaExtraFlag {
    // A block smaller than one reel or one row cannot be placed on a grid, so both counts must
    // be at least 1.
    MegaExtraFlag(int reelCountValue, int rowCountValue);

    int reelCount;
    int rowCount;
};
