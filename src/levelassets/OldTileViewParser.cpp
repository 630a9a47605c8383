/*
 * Turns the flat tile list into per-tile view sets in two passes. The first pass creates an entry
 * for each listed tile with its Default view, and an Expanding one where asked for; the second
 * adds Multiplier views to those entries. Both passes read an element's fields through
 * readTileView.
 */
#include "levelassets/OldTileViewParser.h"

#include "level/parser/SettingsJson.h"
#include "levelassets/LevelAssetsJsonKeys.h"

using namespace level_assets_json_keys;

namespace {

constexpr const char* kExpand = "Expand";

}  // namespace

OldTileViewParser::OldTileViewParser() {
    // Neither name selects an effect here; "Expand" acts through the text comparison in
    // parseTileViewProperties.
    m_stringToProgrammaticAnimationId.emplace("Custom", ProgrammaticAnimationId::None);
    m_stringToProgrammaticAnimationId.emplace(kExpand, ProgrammaticAnimationId::None);
}

SlotTileView OldTileViewParser::parseTileViewData(const rapidjson::Value& value) const {
    return readTileView(value, kTileViewsKey);
}

SlotTileView OldTileViewParser::readTileView(const rapidjson::Value& value, const char* section) const {
    SlotTileView view;
    if (auto effect = parseAnimationKey(value, kWinAnimationKey)) {
        view.programmaticAnimationId = *effect;
    }
    view.spineWinBorderAnimationFileName = parseNameKey(value, kSpineWinBorderAnimationFileNameKey, section);
    view.spineAnimationSound = parseNameKey(value, kCustomAnimationSoundKey, section);
    view.spineAnimation = parseNameKey(value, kCustomAnimationFileNameKey, section);
    // Read after the win animation so that it takes precedence: when both keys yield an effect,
    // this one overwrites the first.
    if (auto effect = parseAnimationKey(value, kCustomAnimationEffectKey)) {
        view.programmaticAnimationId = *effect;
    }
    return view;
}

AbstractTileViewParser::TileIdToTileViewProperties OldTileViewParser::parseTileViewProperties(
    const rapidjson::Value& document) const {
    using namespace settings_json;
    TileIdToTileViewProperties tileViews;
    for (const rapidjson::Value& element : getTileViews(document).GetArray()) {
        const int tileId = requireInt(element, kItemKeyKey);
        SlotTileView view = parseTileViewData(element);
        TileViewProperties tile;
        // An expanding tile plays its skeletal animation only once expanded.
        if (parseStringKey(element, kWinAnimationKey) == kExpand) {
            // Added before the clear below, while the view still names its skeletal animation. The
            // Default view then differs only in that name; the sound and border stay.
            tile.addTileView(TileViewDataKey::Expanding, view, tileId);
            view.spineAnimation.clear();
        }
        tile.addTileView(TileViewDataKey::Default, view, tileId);
        // A tile id listed twice keeps the views of its last element.
        tileViews[tileId] = std::move(tile);
    }
    if (const rapidjson::Value* multiplierViews = findMember(document, kMultiplierTileViewsKey)) {
        for (const rapidjson::Value& element : arrayValue(*multiplierViews, kMultiplierTileViewsKey).GetArray()) {
            const int tileId = requireInt(element, kItemKeyKey);
            const SlotTileView view = readTileView(element, kMultiplierTileViewsKey);
            // Looked up with find, not [], so an unknown id fails the rule instead of creating a
            // tile that has no Default view.
            auto it = tileViews.find(tileId);
            SETTINGS_RULE(it != tileViews.end(), "Missing Tile view from levelAsset json");
            it->second.addTileView(TileViewDataKey::Multiplier, view, tileId);
        }
    }
    return tileViews;
}
