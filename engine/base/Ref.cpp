#include "engine/base/Ref.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {
detail::RefDestroyedHook g_destroyedHook = nullptr;
}

void detail::setRefDestroyedHook(RefDestroyedHook hook) {
    // Every scheduler installs the same hook; once set it is only read, also by threads that
    // run an engine of their own.
    if (g_destroyedHook != hook) {
        g_destroyedHook = hook;
    }
}

Ref::Ref() = default;

Ref::~Ref() {
    if (m_weakSlot) {
        *m_weakSlot = nullptr;
    }
    if (g_destroyedHook != nullptr) {
        g_destroyedHook(this);
    }
}

void Ref::retain() {
    GAME_ASSERT(m_referenceCount > 0, "retain of an object whose reference count is 0");
    ++m_referenceCount;
}

void Ref::release() {
    GAME_ASSERT(m_referenceCount > 0, "release of an object whose reference count is already 0");
    --m_referenceCount;
    if (m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

const std::shared_ptr<Ref*>& Ref::weakSlot() const {
    if (!m_weakSlot) {
        m_weakSlot = std::make_shared<Ref*>(const_cast<Ref*>(this));
    }
    return m_weakSlot;
}

}  // namespace engine
