#pragma once

#include "bonusui/algorithms/IIndicesShuffleStrategy.h"

// The input's values in ascending passes, each pass taking one of every value that is left, so
// that equal looks are spread apart: [0, 0, 0, 1, 1, 2] deals [0, 1, 2, 0, 1, 0]. The input's
// order does not matter.
class IndicesShuffleStrategyNoRepeat : public IIndicesShuffleStrategy {
public:
    bool shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                 const std::string& parameters) const override;
};
