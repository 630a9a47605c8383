#include "levelassets/TileViewParser.h"

#include <set>

#include "level/parser/SettingsJson.h"

namespace {

constexpr const char* kSection = "TileViews";

}  // namespace

SlotTileView TileViewParser::parseTileViewData(const rapidjson::Value& value) const {
    SlotTileView view;
    if (auto effect = parseAnimationKey(value, "ProgrammaticAnimation")) {
        view.programmaticAnimationId = *effect;
    }
    if (auto effect = parseAnimationKey(value, "ProgrammaticReelStopAnimation")) {
        SETTINGS_RULE(*effect == ProgrammaticAnimationId::None || *effect == ProgrammaticAnimationId::Scale,
                      "Programmatic animation not supported for reel stop.");
        view.programmaticReelStopAnimationId = *effect;
    }
    view.spineWinBorderAnimationFileName = parseNameKey(value, "SpineWinBorderAnimationFileName", kSection);
    view.spineAnimationSound = parseNameKey(value, "SpineAnimationSound", kSection);
    view.spineAnimation = parseNameKey(value, "SpineAnimationFileName", kSection);
    view.spineAnimationSoundStateStuck = parseNameKey(value, "spineAnimationSoundStateStuck", kSection);
    view.spineAnimationStateStuckFileName = parseNameKey(value, "spineAnimationStateStuckFileName", kSection);
    return view;
}

AbstractTileViewParser::TileIdToTileViewProperties TileViewParser::parseTileViewProperties(
    const rapidjson::Value& document) const {
    using namespace settings_json;
    TileIdToTileViewProperties tileViews;
    std::set<std::string> winBorderNames;
    for (const rapidjson::Value& element : getTileViews(document).GetArray()) {
        const int tileId = requireInt(element, "ItemKey");
        const rapidjson::Value& properties = objectValue(requireMember(element, "Properties"), "Properties");
        const rapidjson::Value* defaultView = findMember(properties, "Default");
        SETTINGS_RULE(defaultView != nullptr, "Default properties should be defined in for tile view");

        TileViewProperties tile;
        const SlotTileView view = parseTileViewData(objectValue(*defaultView, "Default"));
        tile.addTileView(TileViewDataKey::Default, view, tileId);
        if (!view.spineWinBorderAnimationFileName.empty()) {
            winBorderNames.insert(view.spineWinBorderAnimationFileName);
        }
        if (const rapidjson::Value* multiplier = findMember(properties, "Multiplier")) {
            tile.addTileView(TileViewDataKey::Multiplier, parseTileViewData(objectValue(*multiplier, "Multiplier")), tileId);
        }
        if (const rapidjson::Value* expanding = findMember(properties, "Expanding")) {
            tile.addTileView(TileViewDataKey::Expanding, parseTileViewData(objectValue(*expanding, "Expanding")), tileId);
        }
        // A repeated tile id replaces every view of the earlier element.
        tileViews[tileId] = std::move(tile);
    }
    // Every win border is drawn from one shared sprite sheet, so one name serves all tiles.
    SETTINGS_RULE(winBorderNames.size() <= 1, "SpineWinBorderAnimationFileName should be unique for all tiles");
    return tileViews;
}
