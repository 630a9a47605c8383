#pragma once

#include <memory>

#include "engine/base/Ref.h"

namespace engine {

// Does not keep the object alive; get() gives nullptr once the object was destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) { reset(object); }

    void reset(T* object = nullptr) {
        m_target = object;
        m_slot = object != nullptr ? object->weakSlot() : nullptr;
    }
    T* get() const { return (m_slot && *m_slot != nullptr) ? m_target : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return get() == nullptr; }

private:
    // Kept next to the slot so that get() needs no cast through a virtual base.
    T* m_target = nullptr;
    std::shared_ptr<Ref*> m_slot;
};

}  // namespace engine
