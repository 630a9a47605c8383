#pragma once

#include <map>

// "Multiplier": the win multiplier the tile brings, drawn from a distribution of values.
struct MultiplierExtraFlag {
    std::map<int, int> valueProbabilities;  // multiplier value -> probability in percent
    bool isWinDependent = true;
};
