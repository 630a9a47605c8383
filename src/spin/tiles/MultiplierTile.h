#pragma once

#include <memory>

class MegaTileProperty;

// A multiplier tile on a win line: its value, whether it multiplies only wins it takes part in,
// and the mega tile it is a piece of (null for an ordinary tile).
struct MultiplierTile {
    MultiplierTile(int multiplierValue, bool involvedInWin, std::shared_ptr<MegaTileProperty> megaTile = nullptr);

    int multiplierValue;
    bool involvedInWin;
    std::shared_ptr<MegaTileProperty> megaTile;
};
