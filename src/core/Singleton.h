#pragma once

#include <type_traits>

#include "core/SingletonRegistry.h"
#include "engine/base/Ref.h"

// The one instance of T: `class Foo : public Singleton<Foo>` gives Foo getInstance() (made on
// first use), hasInstance() and destroyInstance(), and puts every instance it makes in the
// SingletonRegistry, so that a teardown of everything needs no list of classes. A Foo with a
// private constructor befriends Singleton<Foo>. Foo may hide these with its own versions:
//  - newInstance(): how the instance is made when `new Foo()` is not the way (an engine object
//    made by create() is retained there: the slot owns one reference);
//  - destroyInstance(): work to do before the slot lets go (unregistering, saving), ending with
//    Singleton<Foo>::destroyInstance(); the registry calls Foo's version;
//  - getInstance(): a Foo that is made only by its start-up answers existingInstance(), and
//    one that needs an init() once in its slot calls createInstance()->init().
// An engine-counted Foo is released, never deleted: whoever still holds it keeps it alive.
template <class T>
class Singleton {
public:
    static T* getInstance() { return s_instance != nullptr ? s_instance : createInstance(); }
    static bool hasInstance() { return s_instance != nullptr; }
    // Nothing happens without an instance; the next getInstance() makes a fresh one.
    static void destroyInstance() {
        T* instance = s_instance;
        if (instance == nullptr) {
            return;
        }
        SingletonRegistry::forget(&T::destroyInstance);
        if constexpr (std::is_base_of_v<engine::Ref, T>) {
            // Others may hold it a while longer; by then it is no longer the instance.
            s_instance = nullptr;
            instance->release();
        } else {
            // Its destructor still finds itself as the instance.
            delete instance;
            s_instance = nullptr;
        }
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

    // The instance, or null before it is made.
    static T* existingInstance() { return s_instance; }
    // Makes the instance unless there is one, and answers it.
    static T* createInstance() {
        if (s_instance == nullptr) {
            s_instance = T::newInstance();
            if (s_instance != nullptr) {
                SingletonRegistry::remember(&T::destroyInstance);
            }
        }
        return s_instance;
    }
    static T* newInstance() { return new T(); }

private:
    static inline T* s_instance = nullptr;
};
