/*
 * Wraps a std::vector of raw pointers so that adding an element retains it and removing it
 * releases it. Removals take the pointer out of the vector before releasing, because a release may
 * destroy the object and run code that comes back to this container. Accessors and iterators hand
 * out borrowed pointers without touching the counts.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/base/Assert.h"

namespace engine {

// A vector of T* that holds one reference on each element.
template <class T>
class RefVector {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;
    using reverse_iterator = typename std::vector<T*>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T*>::const_reverse_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T*> items) {
        for (T* item : items) pushBack(item);
    }
    // The pointers are copied first, then each slot gets its own reference.
    RefVector(const RefVector& other) : m_items(other.m_items) { retainAll(); }
    RefVector(RefVector&& other) noexcept : m_items(std::move(other.m_items)) { other.m_items.clear(); }
    ~RefVector() { clear(); }

    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The old elements end up in copy and are released by its destructor, after the new
            // ones were retained, so an object in both vectors survives.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            // The old references must be released here, since moving into m_items only drops the
            // raw pointers.
            clear();
            m_items = std::move(other.m_items);
            other.m_items.clear();
        }
        return *this;
    }
    void swap(RefVector& other) noexcept { m_items.swap(other.m_items); }

    void pushBack(T* item) {
        GAME_ASSERT(item != nullptr, "RefVector cannot hold a null element");
        item->retain();
        m_items.push_back(item);
    }
    void insert(size_t index, T* item) {
        GAME_ASSERT(item != nullptr, "RefVector cannot hold a null element");
        // An index equal to size() is allowed and appends.
        GAME_ASSERT(index <= m_items.size(), "RefVector insert index out of range");
        item->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void erase(size_t index) {
        GAME_ASSERT(index < m_items.size(), "RefVector erase index out of range");
        // Saved because the slot is gone by the time of the release.
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    // Erases the first occurrence; absent elements are ignored.
    void erase(T* item) {
        // The scan is linear. An absent item must not be released, as the vector holds no
        // reference on it. A literal 0 argument is ambiguous between the two erase overloads.
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it != m_items.end()) {
            m_items.erase(it);
            item->release();
        }
    }
    void popBack() {
        GAME_ASSERT(!m_items.empty(), "RefVector popBack on an empty vector");
        T* item = m_items.back();
        m_items.pop_back();
        item->release();
    }
    void clear() {
        // The elements move to a local vector first, so a destructor that changes this one can't
        // invalidate the loop; whatever it adds stays in m_items.
        std::vector<T*> old;
        old.swap(m_items);
        for (T* item : old) item->release();
    }

    T* at(size_t index) const {
        GAME_ASSERT(index < m_items.size(), "RefVector index out of range");
        return m_items[index];
    }
    // On an empty vector the range check in at() fires.
    T* front() const { return at(0); }
    T* back() const {
        GAME_ASSERT(!m_items.empty(), "RefVector back on an empty vector");
        return m_items.back();
    }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    bool contains(const T* item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    // Index of the first occurrence, or -1 when absent.
    long getIndex(const T* item) const {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
    }

    // Iterators expose the raw slots: reordering keeps the counts right, but overwriting a slot
    // neither retains nor releases.
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    reverse_iterator rbegin() { return m_items.rbegin(); }
    reverse_iterator rend() { return m_items.rend(); }
    const_reverse_iterator rbegin() const { return m_items.rbegin(); }
    const_reverse_iterator rend() const { return m_items.rend(); }

private:
    void retainAll() {
        // An object listed twice is retained twice, matching one release per slot.
        for (T* item : m_items) item->retain();
    }
    std::vector<T*> m_items;
};

}  // namespace engine
