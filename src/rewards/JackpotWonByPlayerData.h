#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

// What the jackpot-won banner shows and where, filled by its caller and read during the call:
// the node it is shown in, the winner, the amount, the line under the name ("On <game>") and
// how far down from its aligned place it stands (the game scene's jackpot tab height, the
// lobby 140).
struct JackpotWonByPlayerData {
    engine::Node* parent = nullptr;
    std::string playerName;
    int64_t amount = 0;
    std::string viviDozaName;
    float offsetY = 0.0f;
};
