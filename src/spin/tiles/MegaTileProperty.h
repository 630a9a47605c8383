#pragma once

#include "spin/tiles/TileProperty.h"

// On the origin (leftmost place) of a mega tile: how many reels the tile spans. Every place the
// mega tile covers points to this one object through its PieceOfMegaTileProperty.
class MegaTileProperty final : public TileProperty {
public:
    static constexpr Type kType = Type::Mega;

    explicit MegaTileProperty(int reelCount);

    std::shared_ptr<TileProperty> clone() const override;

    int getReelCount() const { return m_reelCount; }

private:
    int m_reelCount;
};
