#pragma once

#include <algorithm>
#include <cmath>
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
//
// Bets that follow the player's stars keep bringing new amounts, so the distinct values grow with
// the spins. The hash table therefore stops growing at kMaxSlotCount: when it is half full it is
// folded into an ascending, byte-packed list (each value's distance from the previous one and its
// count, seven bits a byte), which holds a distinct value in a few bytes instead of a table slot's
// 32, and the table starts empty again. Reading walks that list, once per figure.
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
    // Needs `finish()` after the last `add`.
    size_t distinctValueCount() const {
        GAME_ASSERT(m_finished, "Histogram must be finished before it is read");
        return m_packedDistinct;
    }

    // Empties the multiset; the table and the packed list keep their storage so a reused record
    // does not allocate them again on the next run.
    void clear() {
        clearTable();
        m_packed.clear();
        m_packedDistinct = 0;
        m_size = 0;
        m_sawZero = false;
        m_zeroIsNegative = false;
        m_finished = true;
    }

    // Orders the distinct values ascending, with their counts.
    void finish() {
        foldTable();
        m_finished = true;
    }

    // The entry at `index` of the ascending list; needs `finish()` after the last `add`.
    T at(long long index) const {
        GAME_ASSERT(m_finished, "Histogram must be finished before it is read");
        GAME_ASSERT(index >= 0 && index < m_size, "Histogram index out of range");
        T found{};
        long long cumulative = 0;
        forEachPacked([&](uint64_t key, long long count) {
            cumulative += count;
            if (cumulative > index) {
                found = valueOf(key);
                return false;
            }
            return true;
        });
        return found;
    }

    // Calls f(value, count) for each distinct value, ascending; needs `finish()`.
    template <typename F>
    void forEachAscending(F&& f) const {
        GAME_ASSERT(m_finished, "Histogram must be finished before it is read");
        forEachPacked([&](uint64_t key, long long count) {
            f(valueOf(key), count);
            return true;
        });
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
    static constexpr size_t kMaxSlotCount = 8192;

    // A key whose unsigned order is the values' order; equal values (the two zeros) share one.
    static uint64_t keyOf(T value) {
        constexpr uint64_t kSign = uint64_t(1) << 63;
        if constexpr (std::is_floating_point_v<T>) {
            static_assert(sizeof(T) == sizeof(uint64_t), "keys are the bits of a double");
            if (value == T(0)) {
                return kSign;
            }
            uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            return (bits & kSign) != 0 ? ~bits : bits | kSign;
        } else {
            static_assert(sizeof(T) <= sizeof(uint64_t), "keys hold 64 bits");
            if constexpr (std::is_signed_v<T>) {
                return static_cast<uint64_t>(static_cast<int64_t>(value)) ^ kSign;
            } else {
                return static_cast<uint64_t>(value);
            }
        }
    }
    T valueOf(uint64_t key) const {
        constexpr uint64_t kSign = uint64_t(1) << 63;
        if constexpr (std::is_floating_point_v<T>) {
            if (key == kSign) {
                return m_zeroIsNegative ? -T(0) : T(0);
            }
            const uint64_t bits = (key & kSign) != 0 ? key & ~kSign : ~key;
            T value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        } else if constexpr (std::is_signed_v<T>) {
            return static_cast<T>(static_cast<int64_t>(key ^ kSign));
        } else {
            return static_cast<T>(key);
        }
    }

    static void putVarint(std::vector<uint8_t>& out, uint64_t number) {
        while (number >= 0x80) {
            out.push_back(static_cast<uint8_t>(number | 0x80));
            number >>= 7;
        }
        out.push_back(static_cast<uint8_t>(number));
    }
    static uint64_t takeVarint(const uint8_t*& in) {
        uint64_t number = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t byte = *in++;
            number |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) {
                return number;
            }
        }
    }
    static void putEntry(std::vector<uint8_t>& out, uint64_t& previousKey, uint64_t key, long long count) {
        putVarint(out, key - previousKey);
        putVarint(out, static_cast<uint64_t>(count));
        previousKey = key;
    }
    // Calls f(key, count) over the packed list, ascending, while f returns true.
    template <typename F>
    void forEachPacked(F&& f) const {
        const uint8_t* in = m_packed.data();
        const uint8_t* end = in + m_packed.size();
        uint64_t key = 0;
        while (in != end) {
            key += takeVarint(in);
            const long long count = static_cast<long long>(takeVarint(in));
            if (!f(key, count)) {
                return;
            }
        }
    }

    // Merges the table's values into the packed list and empties the table.
    void foldTable() {
        if (m_tableDistinct == 0) {
            return;
        }
        m_fold.clear();
        for (const Slot& slot : m_slots) {
            if (slot.count > 0) {
                m_fold.emplace_back(keyOf(slot.value), slot.count);
            }
        }
        std::sort(m_fold.begin(), m_fold.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_merged.clear();
        m_merged.reserve(m_packed.size() + 20 * m_fold.size());
        uint64_t previous = 0;
        size_t distinct = 0;
        auto next = m_fold.cbegin();
        forEachPacked([&](uint64_t key, long long count) {
            for (; next != m_fold.cend() && next->first < key; ++next, ++distinct) {
                putEntry(m_merged, previous, next->first, next->second);
            }
            if (next != m_fold.cend() && next->first == key) {
                count += next->second;
                ++next;
            }
            putEntry(m_merged, previous, key, count);
            ++distinct;
            return true;
        });
        for (; next != m_fold.cend(); ++next, ++distinct) {
            putEntry(m_merged, previous, next->first, next->second);
        }
        m_packed.swap(m_merged);
        m_packedDistinct = distinct;
        clearTable();
    }
    void clearTable() {
        for (Slot& slot : m_slots) {
            slot.count = 0;
        }
        m_tableDistinct = 0;
    }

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
                if (2 * (m_tableDistinct + 1) > m_slots.size()) {
                    if (m_slots.size() < kMaxSlotCount) {
                        grow();
                    } else {
                        foldTable();
                    }
                    return slotFor(value);
                }
                slot.value = value;
                ++m_tableDistinct;
                if constexpr (std::is_floating_point_v<T>) {
                    if (value == T(0) && !m_sawZero) {
                        // 0.0 and -0.0 are one value, shown as the first one added.
                        m_sawZero = true;
                        m_zeroIsNegative = std::signbit(value);
                    }
                }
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
    size_t m_tableDistinct = 0;
    std::vector<uint8_t> m_packed;  // ascending: key distance from the previous key, count
    size_t m_packedDistinct = 0;
    std::vector<uint8_t> m_merged;                      // the next packed list while folding
    std::vector<std::pair<uint64_t, long long>> m_fold;  // the table's entries while folding
    long long m_size = 0;
    bool m_sawZero = false;
    bool m_zeroIsNegative = false;
    bool m_finished = true;
};
