#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <type_traits>

#include "spin/TilePosition.h"

// The positions of one win, in matching order. A win covers a handful of places (one per reel
// on a win line), so up to kInlineCapacity positions live inside the object and copying a win
// allocates nothing; longer lists (large scatter counts) move to the heap.
class TilePositionList {
public:
    static constexpr size_t kInlineCapacity = 8;

    using value_type = TilePosition;
    using const_iterator = const TilePosition*;
    using iterator = const TilePosition*;

    TilePositionList() noexcept = default;
    TilePositionList(std::initializer_list<TilePosition> positions);
    template <typename Iterator>
    TilePositionList(Iterator first, Iterator last) {
        assign(first, last);
    }
    TilePositionList(const TilePositionList& other);
    TilePositionList(TilePositionList&& other) noexcept;
    TilePositionList& operator=(const TilePositionList& other);
    TilePositionList& operator=(TilePositionList&& other) noexcept;
    // Inline: a spin's wins are cleared on every evaluation, and most lists never left the object.
    ~TilePositionList() {
        if (m_heap != nullptr) {
            ::operator delete(m_heap);
        }
    }

    template <typename Iterator>
    void assign(Iterator first, Iterator last) {
        clear();
        for (; first != last; ++first) {
            push_back(*first);
        }
    }

    void push_back(const TilePosition& position) {
        if (m_size == m_capacity) {
            grow(m_capacity * 2);
        }
        ::new (static_cast<void*>(data() + m_size)) TilePosition(position);
        ++m_size;
    }
    // Keeps the storage.
    void clear() noexcept { m_size = 0; }

    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    const TilePosition* data() const noexcept { return m_heap != nullptr ? m_heap : inlineData(); }
    const TilePosition* begin() const noexcept { return data(); }
    const TilePosition* end() const noexcept { return data() + m_size; }
    const TilePosition& operator[](size_t index) const noexcept { return data()[index]; }
    const TilePosition& front() const noexcept { return data()[0]; }
    const TilePosition& back() const noexcept { return data()[m_size - 1]; }

    bool contains(const TilePosition& position) const noexcept;

    friend bool operator==(const TilePositionList& lhs, const TilePositionList& rhs) noexcept;
    friend bool operator!=(const TilePositionList& lhs, const TilePositionList& rhs) noexcept { return !(lhs == rhs); }

private:
    static_assert(std::is_trivially_copyable_v<TilePosition> && std::is_trivially_destructible_v<TilePosition>,
                  "positions are copied as plain bytes");

    TilePosition* data() noexcept { return m_heap != nullptr ? m_heap : inlineData(); }
    TilePosition* inlineData() noexcept { return reinterpret_cast<TilePosition*>(m_inline); }
    const TilePosition* inlineData() const noexcept { return reinterpret_cast<const TilePosition*>(m_inline); }
    void grow(size_t capacity);
    void copyFrom(const TilePositionList& other);
    void takeFrom(TilePositionList& other) noexcept;

    TilePosition* m_heap = nullptr;  // null while the positions fit inline
    uint32_t m_size = 0;
    uint32_t m_capacity = kInlineCapacity;
    alignas(TilePosition) unsigned char m_inline[kInlineCapacity * sizeof(TilePosition)];
};
