#pragma once

#include <cstdint>
#include <vector>

// The card values of a level's card-flip bonus, one list per card-flip level (the first is level
// 1). -1 is the higher-win card, 1 or more a bet multiplier, 0 a card that never wins. Empty:
// the bonus deals its built-in sets.
struct DuziZeviData {
    std::vector<std::vector<int32_t>> levels;

    bool empty() const { return levels.empty(); }
};
