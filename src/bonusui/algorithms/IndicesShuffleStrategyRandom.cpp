#include "bonusui/algorithms/IndicesShuffleStrategyRandom.h"

#include <random>
#include <utility>

#include "engine/base/Random.h"

bool IndicesShuffleStrategyRandom::shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                                           const std::string& /*parameters*/) const {
    if (&input != &output) output = input;
    const size_t count = output.size();
    if (count < 2) return true;
    std::mt19937 generator(engine::Random::deviceSeed());
    // Fisher-Yates from the front: position i takes one of the elements from i on.
    for (size_t i = 0; i + 1 < count; ++i) {
        std::uniform_int_distribution<size_t> draw(0, count - 1 - i);
        const size_t k = draw(generator);
        if (k != 0) std::swap(output[i], output[i + k]);
    }
    return true;
}
