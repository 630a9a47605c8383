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
    // Moves the two photos, in this order and both at (0, 0), into a new clipping node whose
    // stencil is a filled circle of `radius` at (0, 0), added to `parent`.
    static void framePhotosInCircle(engine::Node* parent, engine::Node* first, engine::Node* second, float radius);
    using engine::Node::init;
    bool init(engine::Node* node, int64_t position, const sLeaderboardData& row, size_t nameLength);

protected:
    LeaderboardUnit() = default;
};
