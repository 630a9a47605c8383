/*
 * Adds a start point to a copied flight record and accepts it when both coordinates are in range,
 * ends included.
 */
#include "levelassets/TransformerTileIntoGridAnimationData.h"

#include "level/parser/SettingsRule.h"

TransformerTileIntoGridAnimationData::TransformerTileIntoGridAnimationData(const TransformIntoGridAnimationData& data,
                                                                           const engine::Vec2& relativeStartPosition)
    : TransformIntoGridAnimationData(data), m_relativeStartPosition(relativeStartPosition) {
    // (0.5, -1) passes; (0, 1.2) is refused on the second turn, at y.
    for (float coordinate : {m_relativeStartPosition.x, m_relativeStartPosition.y}) {
        SETTINGS_RULE(coordinate >= -1.0f && coordinate <= 1.0f, "relativeStartPosition must be in range [-1.0,1.0]");
    }
}
