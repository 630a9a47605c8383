/*
 * Holds the views of one tile, at most one per state, and picks the view that fits a tile in play.
 * The getters all go through getView, which asserts that the state was defined, and the name lists
 * are gathered over every stored state. The returned references point into this object's map and
 * must not outlive it.
 */
#include "levelassets/TileViewProperties.h"

#include "engine/base/Assert.h"
#include "level/parser/SettingsRule.h"
#include "spin/tiles/SimulationTile.h"

void TileViewProperties::addTileView(TileViewDataKey key, const SlotTileView& view, int tileId) {
    // emplace reports false when the state already has a view, and keeps that first view.
    const bool added = m_keyToTileViewMap.emplace(key, view).second;
    SETTINGS_RULE(added, std::string(keyName(key)) + " tile view of tile " + std::to_string(tileId) +
                             " is defined more than once");
}

const SlotTileView& TileViewProperties::getTileView(const SimulationTile& simulationTile) const {
    // The property alone decides: a tile carrying a multiplier needs its own Multiplier view, with
    // no fallback to Default. Expanding is never chosen here and has its own getter.
    const TileViewDataKey key = simulationTile.hasProperty(TileProperty::Type::Multiplier) ? TileViewDataKey::Multiplier
                                                                                           : TileViewDataKey::Default;
    return getView(key, "Tile Animation field is missing from LevelAssetsJson");
}

const SlotTileView& TileViewProperties::getExpandingTileView() const {
    return getView(TileViewDataKey::Expanding, "Expanding tile Animation field is missing from LevelAssetsJson");
}

const SlotTileView& TileViewProperties::getDefaultTileView() const {
    return getView(TileViewDataKey::Default, "Default tile Animation field is missing from LevelAssetsJson");
}

std::vector<std::string> TileViewProperties::getSpineAnimationNames() const {
    return collectNames(&SlotTileView::spineAnimation, &SlotTileView::spineAnimationStateStuckFileName);
}

std::vector<std::string> TileViewProperties::getSounds() const {
    return collectNames(&SlotTileView::spineAnimationSound, &SlotTileView::spineAnimationSoundStateStuck);
}

// Goes state by state, taking the first field and then the second, and skips empty names. A
// Default view with only "a" and an Expanding view with "b" and "c" give "a", "b", "c". A name
// used by two states appears twice.
std::vector<std::string> TileViewProperties::collectNames(NameField first, NameField second) const {
    std::vector<std::string> names;
    for (const auto& [key, view] : m_keyToTileViewMap) {
        for (NameField field : {first, second}) {
            if (!(view.*field).empty()) {
                names.push_back(view.*field);
            }
        }
    }
    return names;
}

const char* TileViewProperties::keyName(TileViewDataKey key) {
    switch (key) {
        case TileViewDataKey::Default:
            return "Default";
        case TileViewDataKey::Multiplier:
            return "Multiplier";
        case TileViewDataKey::Expanding:
            return "Expanding";
    }
    // Reached only by a value outside the enum, since every enumerator returns above.
    return "Unknown";
}

const SlotTileView& TileViewProperties::getView(TileViewDataKey key, const char* missingMessage) const {
    auto it = m_keyToTileViewMap.find(key);
    GAME_ASSERT(it != m_keyToTileViewMap.end(), missingMessage);
    return it->second;
}
