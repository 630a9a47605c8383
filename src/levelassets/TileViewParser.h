#pragma once

#include "levelassets/AbstractTileViewParser.h"

// The current form of "TileViews": each element an "ItemKey" and "Properties" with a required
// "Default" view and optional "Multiplier" and "Expanding" views. The Default views of all tiles
// may name at most one win border animation between them.
class TileViewParser final : public AbstractTileViewParser {
public:
    SlotTileView parseTileViewData(const rapidjson::Value& value) const override;
    TileIdToTileViewProperties parseTileViewProperties(const rapidjson::Value& document) const override;
};
