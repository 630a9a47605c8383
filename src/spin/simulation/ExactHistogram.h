#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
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
        ++slotFor(value).count;
        ++m_size;
        m_finished = false;
    }

    long long size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t distinctValueCount() const { return m_distinct; }

    // Empties the multiset; the table keeps its slots so a reused record does not allocate
    // them again on the next run.
    void clear() {
        for (Slot& slot : m_slots) {
            slot.count = 0;
        }
        m_distinct = 0;
        m_sorted.clear();
        m_size = 0;
        m_finished = true;
    }

    // Orders the distinct values ascending with the running count of entries up to each.
    void finish() {
        m_sorted.clear();
        m_sorted.reserve(m_distinct);
        for (const Slot& slot : m_slots) {
            if (slot.count > 0) {
                m_sorted.emplace_back(slot.value, slot.count);
            }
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
    // Open addressing in one array, at most half full: a new distinct value takes a free slot
    // instead of a node of its own, so counting allocates only when the table doubles.
    struct Slot {
        T value{};
        long long count = 0;  // 0: free
    };
    static constexpr size_t kFirstSlotCount = 64;

    size_t firstSlotOf(T value) const {
        // The integers' hash is the value itself: mixed, so that amounts in steps of ten spread.
        const uint64_t mixed = static_cast<uint64_t>(histogram_detail::ValueHash<T>()(value)) * 0x9e3779b97f4a7c15ull;
        return static_cast<size_t>(mixed >> 32) & (m_slots.size() - 1);
    }
    Slot& slotFor(T value) {
        if (m_slots.empty()) {
            m_slots.resize(kFirstSlotCount);
        }
        for (size_t index = firstSlotOf(value);; index = (index + 1) & (m_slots.size() - 1)) {
            Slot& slot = m_slots[index];
            if (slot.count == 0) {
                if (2 * (m_distinct + 1) > m_slots.size()) {
                    grow();
                    return slotFor(value);
                }
                slot.value = value;
                ++m_distinct;
                return slot;
            }
            if (slot.value == value) {
                return slot;
            }
        }
    }
    void grow() {
        std::vector<Slot> previous(m_slots.size() * 2);
        previous.swap(m_slots);
        for (const Slot& slot : previous) {
            if (slot.count > 0) {
                size_t index = firstSlotOf(slot.value);
                while (m_slots[index].count != 0) {
                    index = (index + 1) & (m_slots.size() - 1);
                }
                m_slots[index] = slot;
            }
        }
    }

    std::vector<Slot> m_slots;
    size_t m_distinct = 0;
    std::vector<std::pair<T, long long>> m_sorted;  // value, entries up to and including it
    long long m_size = 0;
    bool m_finished = true;
};
