#pragma once

#include <cstdint>
#include <memory>

// Base of the typed properties a game mode carries (free spins, multipliers, bonus game, ...).
// Properties are always owned through shared pointers; a game mode that becomes live works on
// clones so that run-time changes never reach the level definition.
class GameModeProperty {
public:
    enum class Type : uint8_t {
        FreeSpinCount = 0,
        BonusGameName = 1,
        PopAndDrop = 2,
        FixedBet = 3,
        EmptySpaceAboveAndBelow = 4,
        Multiplier = 5,
        XpMultiplier = 6,
        Meters = 7,
        Transform = 8,
    };

    virtual ~GameModeProperty() = default;

    Type getType() const { return m_type; }

    // A new property of the same class; ranged properties draw their value again.
    virtual std::shared_ptr<GameModeProperty> clone() const = 0;
    // Whether resetFrom can make this property what source.clone() would build. Asked for every
    // property of a mode before any is reset, so that a mode is reset whole or not at all.
    virtual bool canResetFrom(const GameModeProperty& /*source*/) const { return false; }
    // Becomes what source.clone() would build, drawing what the clone would draw; only after
    // canResetFrom said yes.
    virtual void resetFrom(const GameModeProperty& /*source*/) {}

protected:
    explicit GameModeProperty(Type type) : m_type(type) {}
    GameModeProperty(const GameModeProperty&) = default;
    GameModeProperty& operator=(const GameModeProperty&) = default;

private:
    Type m_type;
};
