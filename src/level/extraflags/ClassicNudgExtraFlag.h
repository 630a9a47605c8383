#pragma once

#include <cstdint>

// "ClassicNudge": a tile that nudges its reel onto the middle win line.
struct ClassicNudgExtraFlag {
    enum class Direction : uint8_t {
        BothWays = 0,
        Up = 1,
        Down = 2,
    };

    // The document writes 1 for up, -1 for down and 0 (or nothing) for both ways; any other
    // value is the parser's to refuse.
    static Direction directionFromDocument(int documentDirection);

    Direction direction = Direction::BothWays;
};
