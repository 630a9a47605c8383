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

void Ref::assertAlive(const char* message) const { GAME_ASSERT(m_referenceCount > 0, message); }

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
