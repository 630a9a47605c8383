#include "bonusui/algorithms/IndicesShuffleStrategyNoRepeat.h"

#include <map>
#include <utility>

bool IndicesShuffleStrategyNoRepeat::shuffle(const std::vector<int32_t>& input, std::vector<int32_t>& output,
                                             const std::string& /*parameters*/) const {
    // Counted in 32 bits: a look may repeat more than 65,535 times in a large grid.
    std::map<int32_t, uint32_t> counts;
    for (int32_t value : input) ++counts[value];
    std::vector<std::pair<int32_t, uint32_t>> left(counts.begin(), counts.end());
    std::vector<int32_t> dealt;
    dealt.reserve(input.size());
    // Each pass deals one of every value still left, in ascending order, and drops the values it
    // used up, so the whole deal costs one step per element.
    while (!left.empty()) {
        size_t kept = 0;
        for (auto& [value, count] : left) {
            dealt.push_back(value);
            if (--count > 0) left[kept++] = {value, count};
        }
        left.resize(kept);
    }
    output.insert(output.end(), dealt.begin(), dealt.end());
    return true;
}
