/*
 * Chooses between two parsers for the tile views by looking at the first array element, then hands
 * the chosen one the whole document rather than the section.
 */
#include "levelassets/TileViewsSection.h"

#include "level/parser/SettingsJson.h"
#include "levelassets/LevelAssetsJsonKeys.h"
#include "levelassets/OldTileViewParser.h"
#include "levelassets/TileViewParser.h"

using namespace level_assets_json_keys;

std::map<int, TileViewProperties> parseTileViewsSection(const rapidjson::Value& document) {
    using namespace settings_json;
    const rapidjson::Value& tileViews = arrayValue(requireMember(document, kTileViewsKey), kTileViewsKey);
    // Keeps `tileViews[0]` below within range, since an empty array has no first element.
    SETTINGS_RULE(!tileViews.Empty(), "No Tile view defined");
    if (findMember(tileViews[0], kPropertiesKey) != nullptr) {
        return TileViewParser().parseTileViewProperties(document);
    }
    return OldTileViewParser().parseTileViewProperties(document);
}
