#pragma once

#include <cstdint>

// The kind of play of one bonus round. The numbers are the values used across the engine; the
// names are the "GameType" values of the logic file.
enum class GenericBonusGameType : uint8_t {
    PlayerPicks = 0,
    PlayerMatches = 1,
    WheelSpin = 2,
    PlayerPicksUntilRoundOver = 3,
    VerticalWheelSpin = 4,
    AutoPick = 5,
    RandomNumber = 6,
};

// Wheels and the random number select boxes by weight, one reward per box.
inline bool isWeightedGameType(GenericBonusGameType type) {
    return type == GenericBonusGameType::WheelSpin || type == GenericBonusGameType::VerticalWheelSpin ||
           type == GenericBonusGameType::RandomNumber;
}

// The types whose picks are counted, and explored by the validator.
inline bool isPickCountGameType(GenericBonusGameType type) {
    return type == GenericBonusGameType::PlayerPicks || type == GenericBonusGameType::AutoPick;
}
