#pragma once

#include <cstdint>

#include "engine/scene/Node.h"
#include "social/Leaderboard/sLeaderboardData.h"

// Fills one of a panel's top-three places: its medal, the coins in short form, the name and the
// round photo frame.
class LeaderboardUnit : public engine::Node {
public:
    // Null when the place's scene nodes are missing.
    static LeaderboardUnit* create(engine::Node* node, int64_t position, const sLeaderboardData& row,
                                   size_t nameLength);
    using engine::Node::init;
    bool init(engine::Node* node, int64_t position, const sLeaderboardData& row, size_t nameLength);

protected:
    LeaderboardUnit() = default;
};
