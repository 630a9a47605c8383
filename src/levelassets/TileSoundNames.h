#pragma once

#include <cstdint>
#include <map>
#include <string>

using TileIdToSfxName = std::map<int32_t, std::string>;

// The per-tile sounds of a sound bank: when a tile's animation plays, when it expands, when it
// triggers.
struct TileSoundNames {
    TileIdToSfxName symbolAnimationsSfx;
    TileIdToSfxName symbolExpansionSfx;
    TileIdToSfxName triggersSfx;
};
