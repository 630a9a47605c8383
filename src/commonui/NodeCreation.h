#pragma once

#include "engine/base/RefPtr.h"

// Creation steps of the screens whose creators take arguments. The new object is held by a
// RefPtr alone while it initialises, so that an initialisation that fails, or that stops at a
// contract check, frees it instead of leaking it.
struct NodeCreation {
    // Takes over the creation reference of `raw` (which may be null).
    template <class T>
    static engine::RefPtr<T> adopt(T* raw) {
        engine::RefPtr<T> held(raw);
        if (raw != nullptr) {
            raw->release();
        }
        return held;
    }

    // Hands the object out autoreleased, as engine creators do.
    template <class T>
    static T* autoreleased(const engine::RefPtr<T>& held) {
        held->retain();
        held->autorelease();
        return held.get();
    }
};
