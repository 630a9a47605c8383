#include "levelassets/TileViewsSection.h"

#include "level/parser/SettingsJson.h"
#include "levelassets/OldTileViewParser.h"
#include "levelassets/TileViewParser.h"

std::map<int, TileViewProperties> parseTileViewsSection(const rapidjson::Value& document) {
    using namespace settings_json;
    const rapidjson::Value& tileViews = arrayValue(requireMember(document, "TileViews"), "TileViews");
    SETTINGS_RULE(!tileViews.Empty(), "No Tile view defined");
    if (findMember(tileViews[0], "Properties") != nullptr) {
        return TileViewParser().parseTileViewProperties(document);
    }
    return OldTileViewParser().parseTileViewProperties(document);
}
