#pragma once

// The black/red card gamble's entry points. So far only its start-up: the gamble's texts come
// with the gamble, so initialize() records that the start-up ran.
class BRGameHandler {
public:
    static void initialize() { s_isInitialized = true; }
    static bool isInitialized() { return s_isInitialized; }
    static void destroyInstance() { s_isInitialized = false; }

    BRGameHandler() = delete;

private:
    static inline bool s_isInitialized = false;
};
