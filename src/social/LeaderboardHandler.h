#pragma once

#include <functional>
#include <string>

#include "core/SingletonRegistry.h"

namespace engine {
class Node;
}

using LeaderboardDataLoadedCallback = std::function<void(bool success, const std::string& message)>;
using LeaderboardPopupCloseCallback = std::function<void()>;

// The leaderboard client's entry point for the dialog. The backend client and the dialog's
// panels come with the leaderboard; until then no panel can load, so the dialog ends as it does
// on a panel's error: an error event, the data-loaded callback with (false, the error key), then
// the close callback, all inside the call.
class LeaderboardHandler {
public:
    static constexpr const char* kCantLoadErrorKey = "LEADERBOARD/ERRORS/CANT_LOAD_LEADERBOARD";

    // Start-up: keeps the device identifier as the player's id. Requesting the player's progress
    // and loading the notifications come with the backend client. Its start-up state goes with
    // the singletons' teardown.
    static void initialize(const std::string& deviceId) {
        s_deviceId = deviceId;
        s_isInitialized = true;
        SingletonRegistry::remember(&destroyInstance);
    }
    static bool isInitialized() { return s_isInitialized; }
    static const std::string& getDeviceId() { return s_deviceId; }
    static void destroyInstance() {
        SingletonRegistry::forget(&destroyInstance);
        s_deviceId.clear();
        s_isInitialized = false;
    }

    // A null container is a caller's error.
    static void showLeaderboardPopup(engine::Node* container, unsigned int rowCount,
                                     const LeaderboardDataLoadedCallback& onDataLoaded,
                                     const LeaderboardPopupCloseCallback& onClose);

    LeaderboardHandler() = delete;

private:
    static inline std::string s_deviceId;
    static inline bool s_isInitialized = false;
};
