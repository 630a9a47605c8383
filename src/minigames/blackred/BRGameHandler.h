#pragma once

// The black/red card gamble's start-up: initialize() records that it ran; there is no gamble
// to play.
class BRGameHandler {
public:
    static void initialize() { s_isInitialized = true; }
    static bool isInitialized() { return s_isInitialized; }
    static void destroyInstance() { s_isInitialized = false; }

    BRGameHandler() = delete;

private:
    static inline bool s_isInitialized = false;
};
