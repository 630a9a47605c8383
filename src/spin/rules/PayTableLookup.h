#pragma once

#include <cstddef>

namespace pay_table_detail {

// The row paid for `matched` tiles in a table held largest count first: the first row whose
// count is not above the match, that is the largest such count; null below every count. No
// match never pays, whatever a malformed row's count, so every win has positions.
template <typename Rows>
const typename Rows::value_type* findRowForCount(const Rows& rows, size_t matched) {
    if (matched == 0) {
        return nullptr;
    }
    for (const auto& row : rows) {
        if (row.count <= static_cast<int>(matched)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace pay_table_detail
