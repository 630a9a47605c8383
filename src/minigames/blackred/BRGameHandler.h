#pragma once

#include "core/SingletonRegistry.h"

// The black/red card gamble's entry points. So far only its start-up: the gamble's texts come
// with the gamble, so initialize() records that the start-up ran.
class BRGameHandler {
public:
    // Its start-up state goes with the singletons' teardown.
    static void initialize() {
        s_isInitialized = true;
        SingletonRegistry::remember(&destroyInstance);
    }
    static bool isInitialized() { return s_isInitialized; }
    static void destroyInstance() {
        SingletonRegistry::forget(&destroyInstance);
        s_isInitialized = false;
    }

    BRGameHandler() = delete;

private:
    static inline bool s_isInitialized = false;
};
