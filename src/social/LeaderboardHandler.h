#pragma once

#include <functional>
#include <string>

#include "core/SingletonRegistry.h"

namespace engine {
class Node;
}

using LeaderboardDataLoadedCallback = std::function<void(bool success, const std::string& message)>;
using LeaderboardPopupCloseCallback = std::function<void()>;

// The leaderboard client's entry point for the dialog. No panel of the dialog can load (there is
// no backend client), so the dialog ends as it does on a panel's error: an error event, the
// data-loaded callback with (false, the error key), then the close callback, all inside the call.
class LeaderboardHandler {
public:
    static constexpr const char* kCantLoadErrorKey = "LEADERBOARD/ERRORS/CANT_LOAD_LEADERBOARD";

    // Start-up: keeps the device identifier as the player's id; nothing is requested.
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
