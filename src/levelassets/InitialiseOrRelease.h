#pragma once

// Like the engine's create pattern, for views whose initialisation may break a rule: the
// half-built object is released before the violation travels on, so a caught violation leaks
// nothing. Null when `initialise` answers false; otherwise the object, autoreleased.
template <class T, class Initialise>
T* initialiseOrRelease(T* object, Initialise&& initialise) {
    if (object == nullptr) {
        return nullptr;
    }
    try {
        if (!initialise(*object)) {
            object->release();
            return nullptr;
        }
    } catch (...) {
        object->release();
        throw;
    }
    object->autorelease();
    return object;
}
