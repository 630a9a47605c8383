#pragma once

#include "levelassets/AbstractTileViewParser.h"

// The legacy flat form of "TileViews": each element is itself the tile's view, "WinAnimation":
// "Expand" gives the tile an Expanding view as well, and a top-level "MultiplierTileViews" list
// adds Multiplier views to tiles already defined. Knows two more effect names, "Custom" and
// "Expand", both meaning no programmatic effect.
class OldTileViewParser final : public AbstractTileViewParser {
public:
    OldTileViewParser();

    SlotTileView parseTileViewData(const rapidjson::Value& value) const override;
    TileIdToTileViewProperties parseTileViewProperties(const rapidjson::Value& document) const override;

private:
    SlotTileView readTileView(const rapidjson::Value& value, const char* section) const;
};
