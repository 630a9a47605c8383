#pragma once

#include "bonusui/algorithms/IIndicesShuffleStrategy.h"

// Deals the indices as they come: the output becomes the input.
class IndicesShuffleStrategyNone : public IIndicesShuffleStrategy {
public:
    bool shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                 const std::string& parameters) const override;
};
