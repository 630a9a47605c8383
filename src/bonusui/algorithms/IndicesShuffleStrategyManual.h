#pragma once

#include "bonusui/algorithms/IIndicesShuffleStrategy.h"

// The list the parameter text writes ("2, 0, 1"), appended to the output; the input is not read.
// The text is read by the same reader that checked it when the grid record was loaded, so the
// game deals exactly what was checked. A text it cannot read is a content error: false.
class IndicesShuffleStrategyManual : public IIndicesShuffleStrategy {
public:
    bool shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                 const std::string& parameters) const override;
};
