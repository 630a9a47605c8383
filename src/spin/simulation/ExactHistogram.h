#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"

namespace histogram_detail {

// Counting is one lookup per spin and value: the library's hash of a double runs a byte-wise
// hash over its bytes, where a multiply-and-fold of the bits does. Values equal as numbers
// (0.0 and -0.0) hash alike; integers keep the library's hash.
template <typename T>
struct ValueHash {
    size_t operator()(T value) const {
        if constexpr (std::is_floating_point_v<T>) {
            if (value == T(0)) {
                return 0;
            }
            uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof(value) < sizeof(bits) ? sizeof(value) : sizeof(bits));
            bits ^= bits >> 33;
            bits *= 0xff51afd7ed558ccdull;
            bits ^= bits >> 33;
            return static_cast<size_t>(bits);
        } else {
            return std::hash<T>()(value);
        }
    }
};

}  // namespace histogram_detail

// A multiset of values kept as value -> count. A long simulation repeats the same few win
// amounts millions of times, so counting them costs one hash lookup per value and a handful of
// entries instead of a list with one slot per spin. `finish()` orders the distinct values once;
// after it `at(i)` is the i-th smallest entry of the multiset, exactly as in a sorted list.
template <typename T>
class ExactHistogram {
public:
    void add(T value) {
        ++m_counts[value];
        ++m_size;
        m_finished = false;
    }

    long long size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t distinctValueCount() const { return m_counts.size(); }

    // Empties the multiset; the hash table keeps its buckets so a reused record does not
    // allocate them again on the next run.
    void clear() {
        m_counts.clear();
        m_sorted.clear();
        m_size = 0;
        m_finished = true;
    }

    // Orders the distinct values ascending with the running count of entries up to each.
    void finish() {
        m_sorted.clear();
        m_sorted.reserve(m_counts.size());
        for (const auto& entry : m_counts) {
            m_sorted.emplace_back(entry.first, entry.second);
        }
        std::sort(m_sorted.begin(), m_sorted.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        long long cumulative = 0;
        for (auto& entry : m_sorted) {
            cumulative += entry.second;
            entry.second = cumulative;
        }
        m_finished = true;
    }

    // The entry at `index` of the ascending list; needs `finish()` after the last `add`.
    T at(long long index) const {
        GAME_ASSERT(m_finished, "Histogram must be finished before it is read");
        GAME_ASSERT(index >= 0 && index < m_size, "Histogram index out of range");
        const auto it = std::upper_bound(m_sorted.begin(), m_sorted.end(), index,
                                         [](long long i, const auto& entry) { return i < entry.second; });
        return it->first;
    }

    // Calls f(value, count) for each distinct value, ascending; needs `finish()`.
    template <typename F>
    void forEachAscending(F&& f) const {
        GAME_ASSERT(m_finished, "Histogram must be finished before it is read");
        long long previous = 0;
        for (const auto& entry : m_sorted) {
            f(entry.first, entry.second - previous);
            previous = entry.second;
        }
    }

    // The plain list the histogram stands for, ascending (tests and small dumps).
    std::vector<T> toSortedVector() const {
        std::vector<T> out;
        out.reserve(static_cast<size_t>(m_size));
        forEachAscending([&out](T value, long long count) { out.insert(out.end(), static_cast<size_t>(count), value); });
        return out;
    }

private:
    std::unordered_map<T, long long, histogram_detail::ValueHash<T>> m_counts;
    std::vector<std::pair<T, long long>> m_sorted;  // value, entries up to and including it
    long long m_size = 0;
    bool m_finished = true;
};
