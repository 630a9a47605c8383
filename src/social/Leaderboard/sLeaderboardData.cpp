/*
 * Keeps a row's platforms free of duplicates and orders two rows by the first field that differs.
 */
#include "social/Leaderboard/sLeaderboardData.h"

#include <algorithm>

void sLeaderboardData::addPlatform(const std::string& name) {
    if (std::find(platforms.begin(), platforms.end(), name) == platforms.end()) {
        platforms.push_back(name);
    }
}

bool sLeaderboardData::hasBiggerScoreThen(const sLeaderboardData& other) const {
    if (coins != other.coins) {
        return coins > other.coins;
    }
    if (stars != other.stars) {
        return stars > other.stars;
    }
    if (sessionsTotal != other.sessionsTotal) {
        return sessionsTotal > other.sessionsTotal;
    }
    // Compared as text, which follows time only while both dates share one fixed-width, year-first
    // format.
    return gameDateLast > other.gameDateLast;
}
