#pragma once

#include <memory>
#include <new>

namespace engine {

class Ref;

namespace detail {
// Called from ~Ref so that the scheduler can drop every entry that targets a dying object.
using RefDestroyedHook = void (*)(const Ref*);
void setRefDestroyedHook(RefDestroyedHook hook);
}  // namespace detail

// Intrusive reference counting. A new object has count 1; release() at 0 deletes it.
// Engine objects live on the main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: the frame retains and releases millions of times a second.
    void retain() {
        if (m_referenceCount == 0) [[unlikely]] {
            assertAlive("retain of an object whose reference count is 0");
        }
        ++m_referenceCount;
    }
    void release() {
        if (m_referenceCount == 0) [[unlikely]] {
            assertAlive("release of an object whose reference count is already 0");
        }
        if (--m_referenceCount == 0) {
            delete this;
        }
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

    // Shared slot that WeakRef reads; cleared when this object dies.
    const std::shared_ptr<Ref*>& weakSlot() const;

protected:
    Ref();
    virtual ~Ref();

private:
    void assertAlive(const char* message) const;

    unsigned m_referenceCount = 1;
    mutable std::shared_ptr<Ref*> m_weakSlot;
};

// new(nothrow), init(args...), autorelease; nullptr when construction or init fails.
template <class T, class... A>
T* createObject(A&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<A>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

// Declares `static T* create()` and lets createObject reach protected constructors and init.
// Usable with or without a trailing semicolon.
#define ENGINE_CREATE_FUNC(T)                                   \
    static T* create() { return ::engine::createObject<T>(); } \
    template <class U, class... A>                              \
    friend U* ::engine::createObject(A&&...);
