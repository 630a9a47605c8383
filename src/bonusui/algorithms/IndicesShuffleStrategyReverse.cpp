#include "bonusui/algorithms/IndicesShuffleStrategyReverse.h"

bool IndicesShuffleStrategyReverse::shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                                            const std::string& /*parameters*/) const {
    // A copy first: appending to the list being read would read what was just appended.
    const std::vector<int32_t> reversed(input.rbegin(), input.rend());
    output.insert(output.end(), reversed.begin(), reversed.end());
    return true;
}
