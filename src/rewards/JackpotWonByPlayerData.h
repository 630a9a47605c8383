#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

// What the jackpot-won notice shows and where: the parent it is shown on, the player's name,
// the amount, the second line and how far below the parent's origin it stands.
struct JackpotWonByPlayerData {
    engine::Node* parent = nullptr;
    std::string firstCaption;
    int64_t amount = 0;
    std::string secondCaption;
    float verticalOffset = 0.0f;
};
