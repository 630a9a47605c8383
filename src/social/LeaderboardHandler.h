#pragma once

#include <functional>
#include <string>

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

    // A null container is a caller's error.
    static void showLeaderboardPopup(engine::Node* container, unsigned int rowCount,
                                     const LeaderboardDataLoadedCallback& onDataLoaded,
                                     const LeaderboardPopupCloseCallback& onClose);

    LeaderboardHandler() = delete;
};
