#pragma once

#include "bonusui/algorithms/IIndicesShuffleStrategy.h"

// Deals the indices last first, appended to the output.
class IndicesShuffleStrategyReverse : public IIndicesShuffleStrategy {
public:
    bool shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                 const std::string& parameters) const override;
};
