#pragma once

#include <algorithm>

#include "engine/base/Assert.h"

namespace win_rule_detail {

// The largest reward of any row of a pay table, whatever the table's order.
template <typename Rows>
int highestReward(const Rows& rows) {
    GAME_ASSERT(!rows.empty(), "The pay table should not be empty when calling this function");
    auto best = std::max_element(rows.begin(), rows.end(),
                                 [](const auto& lhs, const auto& rhs) { return lhs.reward < rhs.reward; });
    return best->reward;
}

}  // namespace win_rule_detail
