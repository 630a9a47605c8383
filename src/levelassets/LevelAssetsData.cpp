/*
 * Creates both shared transform records up front and looks up tile views by id.
 */
#include "levelassets/LevelAssetsData.h"

#include "engine/base/Assert.h"

LevelAssetsData::LevelAssetsData()
    : transformIntoGridAnimationData(std::make_shared<TransformIntoGridAnimationData>()),
      transformerTileIntoGridAnimationData(std::make_shared<TransformerTileIntoGridAnimationData>()) {}

const TileViewProperties& LevelAssetsData::getTileViewPropertiesForTile(int32_t tileId) const {
    auto it = tileIdToTileViewPropertiesMap.find(tileId);
    GAME_ASSERT(it != tileIdToTileViewPropertiesMap.end(), "tileViewProperties is missing from LevelAssetsData");
    // Refers to the map's own element, so it must not be used after this object is gone.
    return it->second;
}
