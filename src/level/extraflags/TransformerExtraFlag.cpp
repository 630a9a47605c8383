/*
 * Guards the target id: while it is still -1, the assertion message names the unresolved tile.
 */
#include "level/extraflags/TransformerExtraFlag.h"

#include "engine/base/Assert.h"

int TransformerExtraFlag::getTransformToTileId() const {
    GAME_ASSERT(transformToTileId != kUnresolvedTileId,
                "Transform to tile \"" + transformToTileName + "\" has not been resolved to a tile id");
    return transformToTileId;
}
