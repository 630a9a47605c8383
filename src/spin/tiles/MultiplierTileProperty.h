#pragma once

#include "spin/tiles/TileProperty.h"

// The multiplier value drawn for a multiplier tile (2 or more; a draw of 1 leaves no mark) and
// whether it multiplies only wins the tile takes part in.
class MultiplierTileProperty final : public TileProperty {
public:
    static constexpr Type kType = Type::Multiplier;

    MultiplierTileProperty(int value, bool involvedInWin);

    std::shared_ptr<TileProperty> clone() const override;

    int getValue() const { return m_value; }
    bool isInvolvedInWin() const { return m_involvedInWin; }

private:
    int m_value;
    bool m_involvedInWin;
};
