#pragma once

#include <cstdint>
#include <string>

// Where the name of a bonus game that a level can start comes from.
enum class BonusGameSource : uint8_t {
    BonusGameProperty = 0,   // a BonusGame game-mode property
    GenericTransition = 1,   // the generic-transition file of a trigger or meter exit point
};

// One bonus game that a level can start; the bonus game loader loads its files by name.
struct BonusGameInfo {
    BonusGameSource source = BonusGameSource::BonusGameProperty;
    std::string name;
};
