#pragma once

#include "spin/tiles/SimulationTile.h"
#include "spin/tiles/TileProperty.h"

// On a tile that stands in for a mystery tile: the mystery tile as it was first drawn, so the
// view can show it before the reveal.
class ReplacedByMysteryProperty final : public TileProperty {
public:
    static constexpr Type kType = Type::ReplacedByMystery;

    explicit ReplacedByMysteryProperty(const SimulationTile& mysteryTile);

    std::shared_ptr<TileProperty> clone() const override;

    const SimulationTile& getMysteryTile() const { return m_mysteryTile; }
    // For the tile generator, drawing a recycled mark's mystery tile in place.
    SimulationTile& editMysteryTile() { return m_mysteryTile; }

private:
    SimulationTile m_mysteryTile;
};
