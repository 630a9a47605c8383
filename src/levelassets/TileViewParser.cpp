/*
 * Turns the tile view section of the level's JSON into a map from tile id to that tile's views.
 * parseTileViewProperties walks the elements and hands each state's object to parseTileViewData,
 * which reads the same fields whatever the state. Rules within one view are checked as it is read,
 * while the rule on border names needs all tiles and so is checked after the loop.
 */
#include "levelassets/TileViewParser.h"

#include <set>

#include "level/parser/SettingsJson.h"
#include "levelassets/LevelAssetsJsonKeys.h"

using namespace level_assets_json_keys;

SlotTileView TileViewParser::parseTileViewData(const rapidjson::Value& value) const {
    SlotTileView view;
    // When the key yields no value, the view keeps the default effect that SlotTileView gives it.
    if (auto effect = parseAnimationKey(value, kProgrammaticAnimationKey)) {
        view.programmaticAnimationId = *effect;
    }
    if (auto effect = parseAnimationKey(value, kProgrammaticReelStopAnimationKey)) {
        // The reel stop accepts fewer effects than the win animation does: only None and Scale
        // pass.
        SETTINGS_RULE(*effect == ProgrammaticAnimationId::None || *effect == ProgrammaticAnimationId::Scale,
                      "Programmatic animation not supported for reel stop.");
        view.programmaticReelStopAnimationId = *effect;
    }
    view.spineWinBorderAnimationFileName = parseNameKey(value, kSpineWinBorderAnimationFileNameKey, kTileViewsKey);
    view.spineAnimationSound = parseNameKey(value, kSpineAnimationSoundKey, kTileViewsKey);
    view.spineAnimation = parseNameKey(value, kSpineAnimationFileNameKey, kTileViewsKey);
    view.spineAnimationSoundStateStuck = parseNameKey(value, kSpineAnimationSoundStateStuckKey, kTileViewsKey);
    view.spineAnimationStateStuckFileName = parseNameKey(value, kSpineAnimationStateStuckFileNameKey, kTileViewsKey);
    return view;
}

AbstractTileViewParser::TileIdToTileViewProperties TileViewParser::parseTileViewProperties(
    const rapidjson::Value& document) const {
    using namespace settings_json;
    TileIdToTileViewProperties tileViews;
    std::set<std::string> winBorderNames;
    for (const rapidjson::Value& element : getTileViews(document).GetArray()) {
        const int tileId = requireInt(element, kItemKeyKey);
        const rapidjson::Value& properties = objectValue(requireMember(element, kPropertiesKey), kPropertiesKey);
        const rapidjson::Value* defaultView = findMember(properties, kDefaultKey);
        SETTINGS_RULE(defaultView != nullptr, "Default properties should be defined in for tile view");

        // Built afresh for each element, so a repeated tile id does not trip the duplicate check
        // in addTileView, which sees only the views of this one object.
        TileViewProperties tile;
        const SlotTileView view = parseTileViewData(objectValue(*defaultView, kDefaultKey));
        tile.addTileView(TileViewDataKey::Default, view, tileId);
        // Tiles without a border are left out, or the empty name would count as a second one.
        // Names "A", "" and "A" leave one entry and pass; "A" and "B" leave two and break the rule
        // below. Names from an element that is later replaced still count.
        if (!view.spineWinBorderAnimationFileName.empty()) {
            winBorderNames.insert(view.spineWinBorderAnimationFileName);
        }
        if (const rapidjson::Value* multiplier = findMember(properties, kMultiplierKey)) {
            tile.addTileView(TileViewDataKey::Multiplier, parseTileViewData(objectValue(*multiplier, kMultiplierKey)), tileId);
        }
        if (const rapidjson::Value* expanding = findMember(properties, kExpandingKey)) {
            tile.addTileView(TileViewDataKey::Expanding, parseTileViewData(objectValue(*expanding, kExpandingKey)), tileId);
        }
        // A repeated tile id replaces every view of the earlier element.
        tileViews[tileId] = std::move(tile);
    }
    // Every win border is drawn from one shared sprite sheet, so one name serves all tiles.
    SETTINGS_RULE(winBorderNames.size() <= 1, "SpineWinBorderAnimationFileName should be unique for all tiles");
    return tileViews;
}
