#pragma once

// The black/red card gamble's start-up: initialize() records that it ran; there is no gamble
// to play.
#include "core/SingletonRegistry.h"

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
