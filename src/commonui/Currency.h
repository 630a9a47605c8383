#pragma once

#include <cstdint>

// The two currencies of the game.
enum class Currency : uint8_t { COINS = 0, GEMS = 1 };
