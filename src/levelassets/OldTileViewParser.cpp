#include "levelassets/OldTileViewParser.h"

#include "level/parser/SettingsJson.h"

namespace {

constexpr const char* kTileViewsSection = "TileViews";
constexpr const char* kMultiplierSection = "MultiplierTileViews";
constexpr const char* kWinAnimationKey = "WinAnimation";
constexpr const char* kExpand = "Expand";

}  // namespace

OldTileViewParser::OldTileViewParser() {
    m_stringToProgrammaticAnimationId.emplace("Custom", ProgrammaticAnimationId::None);
    m_stringToProgrammaticAnimationId.emplace(kExpand, ProgrammaticAnimationId::None);
}

SlotTileView OldTileViewParser::parseTileViewData(const rapidjson::Value& value) const {
    return readTileView(value, kTileViewsSection);
}

SlotTileView OldTileViewParser::readTileView(const rapidjson::Value& value, const char* section) const {
    SlotTileView view;
    if (auto effect = parseAnimationKey(value, kWinAnimationKey)) {
        view.programmaticAnimationId = *effect;
    }
    view.spineWinBorderAnimationFileName = parseNameKey(value, "SpineWinBorderAnimationFileName", section);
    view.spineAnimationSound = parseNameKey(value, "CustomAnimationSound", section);
    view.spineAnimation = parseNameKey(value, "CustomAnimationFileName", section);
    if (auto effect = parseAnimationKey(value, "CustomAnimationEffect")) {
        view.programmaticAnimationId = *effect;
    }
    return view;
}

AbstractTileViewParser::TileIdToTileViewProperties OldTileViewParser::parseTileViewProperties(
    const rapidjson::Value& document) const {
    using namespace settings_json;
    TileIdToTileViewProperties tileViews;
    for (const rapidjson::Value& element : getTileViews(document).GetArray()) {
        const int tileId = requireInt(element, "ItemKey");
        SlotTileView view = parseTileViewData(element);
        TileViewProperties tile;
        // An expanding tile plays its skeletal animation only once expanded.
        if (parseStringKey(element, kWinAnimationKey) == kExpand) {
            tile.addTileView(TileViewDataKey::Expanding, view, tileId);
            view.spineAnimation.clear();
        }
        tile.addTileView(TileViewDataKey::Default, view, tileId);
        tileViews[tileId] = std::move(tile);
    }
    if (const rapidjson::Value* multiplierViews = findMember(document, kMultiplierSection)) {
        for (const rapidjson::Value& element : arrayValue(*multiplierViews, kMultiplierSection).GetArray()) {
            const int tileId = requireInt(element, "ItemKey");
            const SlotTileView view = readTileView(element, kMultiplierSection);
            auto it = tileViews.find(tileId);
            SETTINGS_RULE(it != tileViews.end(), "Missing Tile view from levelAsset json");
            it->second.addTileView(TileViewDataKey::Multiplier, view, tileId);
        }
    }
    return tileViews;
}
