#pragma once

#include "bonusui/algorithms/IIndicesShuffleStrategy.h"

// A uniform permutation of the input, replacing the output. Each call seeds a generator of its
// own from engine::Random::deviceSeed(), so two grids built one after the other shuffle
// independently, and a test or the simulation that sets the seed source gets the same order.
class IndicesShuffleStrategyRandom : public IIndicesShuffleStrategy {
public:
    bool shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                 const std::string& parameters) const override;
};
