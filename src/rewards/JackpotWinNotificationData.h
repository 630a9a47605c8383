#pragma once

#include <cstdint>
#include <string>

// The user data of the jackpot win events ("JACKPOT_WIN_NOTIFICATION" for another player's win,
// "JACKPOT_PLAYER_WIN_NOTIFICATION" for the player's own). It lives on the poster's stack for
// the synchronous dispatch only: listeners copy what they keep.
struct JackpotWinNotificationData {
    static constexpr const char* kJackpotWinEvent = "JACKPOT_WIN_NOTIFICATION";
    static constexpr const char* kPlayerWinEvent = "JACKPOT_PLAYER_WIN_NOTIFICATION";
    // The name of the player's own win.
    static constexpr const char* kOwnWinPlayerName = "0";

    int64_t amount = 0;
    int32_t gameId = 0;
    std::string playerName;
};
