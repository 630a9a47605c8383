#pragma once

#include <cstdint>
#include <map>
#include <string>

using TileIdToSfxName = std::map<int32_t, std::string>;

// The per-tile sounds of a sound bank: when a tile's animation plays, when it expands, when it
// triggers. Lookups are by exact tile id; a tile id keeps the first name it was given.
struct TileSoundNames {
    TileIdToSfxName symbolAnimationsSfx;
    TileIdToSfxName symbolExpansionSfx;
    TileIdToSfxName triggersSfx;

    // The built-in state: only tile id -1 has an expansion and a trigger sound.
    void setDefaults();
    // Adds every entry of `other` whose tile id is not in the matching map yet.
    void append(const TileSoundNames& other);

    void insertSymbolAnimationsSfx(int32_t tileId, const std::string& name);
    void insertSymbolExpansionSfx(int32_t tileId, const std::string& name);
    void insertTriggersSfx(int32_t tileId, const std::string& name);

    bool hasSymbolAnymationSfx(int32_t tileId) const;
    bool hasSymbolExpansionSfx(int32_t tileId) const;
    bool hasTriggerSfx(int32_t tileId) const;
    // Each requires the tile id to have a sound of that kind.
    const std::string& getSymbolAnimationSfxNameByTileId(int32_t tileId) const;
    const std::string& getSymbolExpansionSfxNameByTileId(int32_t tileId) const;
    const std::string& getTriggerSfxNameByTileId(int32_t tileId) const;

    static bool hasSfxNameByTileId(const TileIdToSfxName& sounds, int32_t tileId);
    static const std::string& getSfxNameByTileId(const TileIdToSfxName& sounds, int32_t tileId);
};
