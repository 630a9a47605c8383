#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

// A double-ended queue that keeps its storage: a ring of slots whose capacity only grows, so a
// column refilled on every spin stops allocating after the first few spins (std::deque frees
// and re-allocates its blocks). Elements are added and removed at both ends and reached by
// index from the front.
template <typename T>
class DoubleEndedColumn {
public:
    template <bool IsConst>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<IsConst, const T*, T*>;
        using reference = std::conditional_t<IsConst, const T&, T&>;
        using Column = std::conditional_t<IsConst, const DoubleEndedColumn, DoubleEndedColumn>;

        Iterator() = default;
        Iterator(Column* column, size_t index) : m_column(column), m_index(index) {}

        reference operator*() const { return (*m_column)[m_index]; }
        pointer operator->() const { return &(*m_column)[m_index]; }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator previous = *this;
            ++m_index;
            return previous;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index && m_column == other.m_column; }
        bool operator!=(const Iterator& other) const { return !(*this == other); }

    private:
        Column* m_column = nullptr;
        size_t m_index = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    DoubleEndedColumn() = default;
    DoubleEndedColumn(const DoubleEndedColumn& other) { appendAll(other); }
    DoubleEndedColumn(DoubleEndedColumn&& other) noexcept
        : m_slots(std::move(other.m_slots)), m_mask(other.m_mask), m_head(other.m_head), m_size(other.m_size) {
        other.m_slots.clear();
        other.m_mask = 0;
        other.m_head = 0;
        other.m_size = 0;
    }
    DoubleEndedColumn& operator=(const DoubleEndedColumn& other) {
        if (this != &other) {
            clear();
            appendAll(other);
        }
        return *this;
    }
    DoubleEndedColumn& operator=(DoubleEndedColumn&& other) noexcept {
        if (this != &other) {
            m_slots = std::move(other.m_slots);
            m_mask = other.m_mask;
            m_head = other.m_head;
            m_size = other.m_size;
            other.m_slots.clear();
            other.m_mask = 0;
            other.m_head = 0;
            other.m_size = 0;
        }
        return *this;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_slots.empty() ? 0 : m_mask + 1; }

    T& operator[](size_t index) { return *m_slots[slotOf(index)]; }
    const T& operator[](size_t index) const { return *m_slots[slotOf(index)]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[m_size - 1]; }
    const T& back() const { return (*this)[m_size - 1]; }

    // The slots of elements [0, count) when they lie in order without wrapping around the ring,
    // else null: a loop overwriting a column's elements in place steps a pointer over them.
    std::optional<T>* frontSlots(size_t count) {
        // With count <= m_size, a count above zero means there are slots, m_mask + 1 of them.
        if (count > m_size || m_head + count > m_mask + 1) {
            return nullptr;
        }
        return m_slots.data() + m_head;
    }
    const std::optional<T>* frontSlots(size_t count) const {
        if (count > m_size || m_head + count > m_mask + 1) {
            return nullptr;
        }
        return m_slots.data() + m_head;
    }

    // A copy is taken first: the value may be an element of this column, which growing moves.
    void push_back(const T& value) { emplace_back(T(value)); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    // The arguments must not refer to elements of this column.
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        makeRoomForOneMore();
        T& added = m_slots[slotOf(m_size)].emplace(std::forward<Args>(args)...);
        ++m_size;
        return added;
    }
    void push_front(const T& value) { emplace_front(T(value)); }
    void push_front(T&& value) { emplace_front(std::move(value)); }
    template <typename... Args>
    T& emplace_front(Args&&... args) {
        makeRoomForOneMore();
        const size_t slot = (m_head + mask()) & mask();
        T& added = m_slots[slot].emplace(std::forward<Args>(args)...);
        m_head = slot;
        ++m_size;
        return added;
    }
    void pop_back() {
        m_slots[slotOf(m_size - 1)].reset();
        --m_size;
    }
    void pop_front() {
        m_slots[m_head].reset();
        m_head = (m_head + 1) & mask();
        --m_size;
    }
    // Destroys the elements and keeps the storage.
    void clear() {
        for (size_t i = 0; i < m_size; ++i) {
            m_slots[slotOf(i)].reset();
        }
        m_head = 0;
        m_size = 0;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_size); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }

private:
    static constexpr size_t kInitialCapacity = 8;

    // Kept beside the slots: the slot count is a division by the element size away.
    size_t mask() const { return m_mask; }
    size_t slotOf(size_t index) const { return (m_head + index) & mask(); }

    void makeRoomForOneMore() {
        if (m_size >= capacity()) {
            grow();
        }
    }

    // Capacity stays a power of two so that an index wraps with a mask.
    [[gnu::noinline]] void grow() {
        std::vector<std::optional<T>> grown(m_slots.empty() ? kInitialCapacity : capacity() * 2);
        for (size_t i = 0; i < m_size; ++i) {
            grown[i].emplace(std::move(*m_slots[slotOf(i)]));
        }
        m_slots = std::move(grown);
        m_mask = m_slots.size() - 1;
        m_head = 0;
    }

    void appendAll(const DoubleEndedColumn& other) {
        for (size_t i = 0; i < other.m_size; ++i) {
            push_back(other[i]);
        }
    }

    std::vector<std::optional<T>> m_slots;
    size_t m_mask = 0;  // m_slots.size() - 1 once there are slots
    size_t m_head = 0;
    size_t m_size = 0;
};
