#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One player's row of the backend's "Leaderboard" table.
struct sLeaderboardData {
    int64_t coins = 0;
    int32_t stars = 0;
    int64_t gems = 0;
    int32_t spinsTotal = 0;
    int32_t sessionsTotal = 0;
    std::vector<std::string> purchases;
    std::vector<std::string> platforms;
    std::string playerId;
    std::string parseId;
    std::string gameDateLast;
    std::string fbId;

    // Appends the name unless an equal one is there already.
    void addPlatform(const std::string& name);
    // True when this row ranks before `other`: more coins, then more stars, more sessions, the
    // later upload (a date text that is a prefix of the other ranks after it). Equal rows rank
    // neither way.
    bool hasBiggerScoreThen(const sLeaderboardData& other) const;
};
