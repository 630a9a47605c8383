/*
 * Ties an intrusive reference count to the lifetime of a pointer: a non-null RefPtr accounts for
 * one reference. T needs only retain() and release().
 */
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Intrusive smart pointer: retains on construction from a pointer, copy and assignment;
// releases on reset and destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference of its own: a new Ref goes from 1 to 2, so its creator must still release
    // or autorelease the first.
    RefPtr(T* object) : m_ptr(object) { retainPtr(); }
    RefPtr(const RefPtr& other) : m_ptr(other.m_ptr) { retainPtr(); }
    // Takes over the other pointer's reference; the count doesn't change.
    RefPtr(RefPtr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& other) : m_ptr(other.get()) { retainPtr(); }
    ~RefPtr() { releasePtr(); }

    RefPtr& operator=(const RefPtr& other) { return assign(other.m_ptr); }
    RefPtr& operator=(RefPtr&& other) noexcept {
        // Without this check a self-move would release the object and end up null.
        if (this != &other) {
            releasePtr();
            m_ptr = other.m_ptr;
            other.m_ptr = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return assign(object); }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset() {
        // Cleared before the release, so a destructor that reaches back here sees null, not the
        // dying object.
        T* old = m_ptr;
        m_ptr = nullptr;
        if (old != nullptr) {
            old->release();
        }
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& other) const { return m_ptr == other.m_ptr; }
    bool operator==(const T* other) const { return m_ptr == other; }

private:
    RefPtr& assign(T* object) {
        // Retain comes before release: reassigning the sole held object goes 1, 2, 1 and never
        // touches 0.
        if (object != nullptr) {
            object->retain();
        }
        T* old = m_ptr;
        m_ptr = object;
        if (old != nullptr) {
            old->release();
        }
        return *this;
    }
    void retainPtr() {
        if (m_ptr != nullptr) {
            m_ptr->retain();
        }
    }
    void releasePtr() {
        if (m_ptr != nullptr) {
            m_ptr->release();
        }
    }

    T* m_ptr = nullptr;
};

}  // namespace engine
