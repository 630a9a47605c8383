#pragma once

#include <cstddef>

// Every live singleton of the game in the order it was made, so that a host shutting down and a
// test ending tear all of them down with one call and no list to keep up to date. A singleton is
// remembered once it is built, so one that another's constructor asks for is older and outlives
// it: the youngest goes first and can still reach the neighbours it was built on as it leaves.
class SingletonRegistry {
public:
    // Destroys one singleton and forgets it (its own destroyInstance).
    using Destroy = void (*)();

    // A singleton was made. Remembering one that is already remembered keeps its first place.
    static void remember(Destroy destroy);
    // A singleton was destroyed; an unknown one is ignored.
    static void forget(Destroy destroy);
    // Destroys every remembered singleton, youngest first, including any a destructor made.
    static void destroyAll();
    static std::size_t getLiveCount();

    SingletonRegistry() = delete;
};
