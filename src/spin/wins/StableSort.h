#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace win_sort_detail {

// A stable sort that allocates nothing for the handful of wins a spin has: insertion sort up
// to kSmall elements (std::stable_sort takes a temporary buffer on every call, even for two),
// std::stable_sort beyond. Both keep equal elements in their order, so the result is the same.
template <typename Iterator, typename Compare>
void stableSort(Iterator first, Iterator last, Compare comp) {
    constexpr std::ptrdiff_t kSmall = 32;
    const auto count = std::distance(first, last);
    if (count < 2) {
        return;
    }
    if (count > kSmall) {
        std::stable_sort(first, last, comp);
        return;
    }
    for (Iterator current = std::next(first); current != last; ++current) {
        if (!comp(*current, *std::prev(current))) {
            continue;
        }
        auto value = std::move(*current);
        Iterator hole = current;
        do {
            *hole = std::move(*std::prev(hole));
            --hole;
        } while (hole != first && comp(value, *std::prev(hole)));
        *hole = std::move(value);
    }
}

}  // namespace win_sort_detail
