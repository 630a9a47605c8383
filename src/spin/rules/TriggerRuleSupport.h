#pragma once

#include <algorithm>
#include <cstddef>

namespace trigger_rule_detail {

// How many trigger tiles leave a by-count trigger one tile short of firing: the smallest count
// (the last row of a table held largest count first) less one, but at least one. The table
// must not be empty.
template <typename Rows>
size_t tensionTileCount(const Rows& rows) {
    return static_cast<size_t>(std::max(rows.back().count - 1, 1));
}

}  // namespace trigger_rule_detail
