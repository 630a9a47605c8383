#pragma once

#include <string>

#include "shell/startup/PlayerModuleTask.h"

// Starts analytics with the player's wallet and posts the start-up events: which kind of start
// this is (the first of this app version or not) and, until the app has gone to the background
// once, the resolution the device runs at.
class InitializeAnalytics final : public PlayerModuleTask {
public:
    static constexpr const char* kVersionFirstSessionKey = "VersionFirstSessionEver";
    static constexpr const char* kGameFirstSessionKey = "GameFirstSessionEver";

    using PlayerModuleTask::PlayerModuleTask;

    void process() override;

    // "VersionFirstSessionEver_<APP_VERSION>" of the key-value store, true when absent.
    static bool isVersionFirstSessionEver();
    // "GameFirstSessionEver" of the key-value store, true when absent.
    static bool isGameFirstSessionEver();
    static std::string versionFirstSessionKey();
};
