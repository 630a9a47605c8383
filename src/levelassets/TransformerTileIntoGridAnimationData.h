#pragma once

#include "engine/base/Types.h"
#include "levelassets/TransformIntoGridAnimationData.h"

// Transform-into-grid projectiles that start at a transformer tile, at a point relative to it
// (each coordinate in [-1, 1]).
struct TransformerTileIntoGridAnimationData : TransformIntoGridAnimationData {
    engine::Vec2 m_relativeStartPosition;

    TransformerTileIntoGridAnimationData() = default;
    TransformerTileIntoGridAnimationData(const TransformIntoGridAnimationData& data,
                                         const engine::Vec2& relativeStartPosition);
};
