#include "spin/wins/TilePositionList.h"

#include <algorithm>
#include <cstring>
#include <new>

TilePositionList::TilePositionList(std::initializer_list<TilePosition> positions) {
    assign(positions.begin(), positions.end());
}

TilePositionList::TilePositionList(const TilePositionList& other) { copyFrom(other); }

TilePositionList::TilePositionList(TilePositionList&& other) noexcept { takeFrom(other); }

TilePositionList& TilePositionList::operator=(const TilePositionList& other) {
    if (this != &other) {
        copyFrom(other);
    }
    return *this;
}

TilePositionList& TilePositionList::operator=(TilePositionList&& other) noexcept {
    if (this != &other) {
        takeFrom(other);
    }
    return *this;
}

// A heap list hands its block over; an inline one is copied, which never allocates because it
// fits the storage any list already has. Either way the other list is left empty and usable.
void TilePositionList::takeFrom(TilePositionList& other) noexcept {
    if (other.m_heap != nullptr) {
        ::operator delete(m_heap);
        m_heap = other.m_heap;
        m_capacity = other.m_capacity;
        m_size = other.m_size;
        other.m_heap = nullptr;
        other.m_capacity = kInlineCapacity;
        other.m_size = 0;
    } else {
        copyFrom(other);
        other.m_size = 0;
    }
}

// Reuses whatever storage this list already has when the other list fits into it.
void TilePositionList::copyFrom(const TilePositionList& other) {
    m_size = 0;
    if (other.m_size > m_capacity) {
        grow(other.m_size);
    }
    if (other.m_size > 0) {
        std::memcpy(static_cast<void*>(data()), other.data(), other.m_size * sizeof(TilePosition));
    }
    m_size = other.m_size;
}

void TilePositionList::grow(size_t capacity) {
    capacity = std::max(capacity, static_cast<size_t>(m_capacity) + 1);
    auto* storage = static_cast<TilePosition*>(::operator new(capacity * sizeof(TilePosition)));
    if (m_size > 0) {
        std::memcpy(static_cast<void*>(storage), data(), m_size * sizeof(TilePosition));
    }
    ::operator delete(m_heap);
    m_heap = storage;
    m_capacity = static_cast<uint32_t>(capacity);
}

bool TilePositionList::contains(const TilePosition& position) const noexcept {
    return std::find(begin(), end(), position) != end();
}

bool operator==(const TilePositionList& lhs, const TilePositionList& rhs) noexcept {
    return lhs.size() == rhs.size() && std::equal(lhs.begin(), lhs.end(), rhs.begin());
}
