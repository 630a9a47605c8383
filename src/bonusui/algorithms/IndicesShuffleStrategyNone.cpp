/*
 * Copies the input to the output unchanged and cannot refuse.
 */
#include "bonusui/algorithms/IndicesShuffleStrategyNone.h"

bool IndicesShuffleStrategyNone::shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                                         const std::string& /*parameters*/) const {
    // A list passed as both is already the result.
    if (&input != &output) output = input;
    return true;
}
