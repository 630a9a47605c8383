#pragma once

#include <vector>

// The bet multipliers of a level's pick-an-object bonus, each at least 1, in file order. Empty:
// the bonus uses its built-in multipliers.
struct PickAnObjectData {
    std::vector<float> betMultipliers;

    bool empty() const { return betMultipliers.empty(); }
};
