/*
 * Keeps three separate maps from tile id to sound name and fills them on a first come, first kept
 * basis. Sets appended earlier therefore take priority over later ones, and only setDefaults
 * removes entries. Readers ask the matching "has" method first, since the getters assert that the
 * entry exists.
 */
#include "levelassets/TileSoundNames.h"

#include "engine/base/Assert.h"

namespace {

// An ordinary key to the lookups: asking for tile 7 does not fall back to it.
constexpr int32_t kAnyTileId = -1;

// emplace leaves an existing key alone: {5: "a"} with {5: "b", 6: "c"} appended becomes {5: "a",
// 6: "c"}.
void appendMissing(TileIdToSfxName& sounds, const TileIdToSfxName& other) {
    for (const auto& [tileId, name] : other) {
        sounds.emplace(tileId, name);
    }
}

}  // namespace

// Clearing first matters because emplace would not replace names left from before. For the same
// reason, a later append cannot change the two entries set here.
void TileSoundNames::setDefaults() {
    symbolAnimationsSfx.clear();
    symbolExpansionSfx.clear();
    triggersSfx.clear();
    symbolExpansionSfx.emplace(kAnyTileId, "fx-expanding-wild");
    triggersSfx.emplace(kAnyTileId, "fx-congratulation");
}

void TileSoundNames::append(const TileSoundNames& other) {
    appendMissing(symbolAnimationsSfx, other.symbolAnimationsSfx);
    appendMissing(symbolExpansionSfx, other.symbolExpansionSfx);
    appendMissing(triggersSfx, other.triggersSfx);
}

void TileSoundNames::insertSymbolAnimationsSfx(int32_t tileId, const std::string& name) {
    symbolAnimationsSfx.emplace(tileId, name);
}

void TileSoundNames::insertSymbolExpansionSfx(int32_t tileId, const std::string& name) {
    symbolExpansionSfx.emplace(tileId, name);
}

void TileSoundNames::insertTriggersSfx(int32_t tileId, const std::string& name) { triggersSfx.emplace(tileId, name); }

bool TileSoundNames::hasSymbolAnymationSfx(int32_t tileId) const {
    return hasSfxNameByTileId(symbolAnimationsSfx, tileId);
}

bool TileSoundNames::hasSymbolExpansionSfx(int32_t tileId) const {
    return hasSfxNameByTileId(symbolExpansionSfx, tileId);
}

bool TileSoundNames::hasTriggerSfx(int32_t tileId) const { return hasSfxNameByTileId(triggersSfx, tileId); }

const std::string& TileSoundNames::getSymbolAnimationSfxNameByTileId(int32_t tileId) const {
    return getSfxNameByTileId(symbolAnimationsSfx, tileId);
}

const std::string& TileSoundNames::getSymbolExpansionSfxNameByTileId(int32_t tileId) const {
    return getSfxNameByTileId(symbolExpansionSfx, tileId);
}

const std::string& TileSoundNames::getTriggerSfxNameByTileId(int32_t tileId) const {
    return getSfxNameByTileId(triggersSfx, tileId);
}

bool TileSoundNames::hasSfxNameByTileId(const TileIdToSfxName& sounds, int32_t tileId) {
    return sounds.find(tileId) != sounds.end();
}

// The reference points into the map, so it lasts only until that entry is removed, as setDefaults
// does.
const std::string& TileSoundNames::getSfxNameByTileId(const TileIdToSfxName& sounds, int32_t tileId) {
    const auto found = sounds.find(tileId);
    GAME_ASSERT(found != sounds.end(), "Sfx for tile id is not found");
    return found->second;
}
