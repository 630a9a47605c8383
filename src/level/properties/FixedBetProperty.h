#pragma once

#include "level/modes/GameModeProperty.h"

// The game mode plays at this bet instead of the player's.
class FixedBetProperty : public GameModeProperty {
public:
    explicit FixedBetProperty(long long value);

    std::shared_ptr<GameModeProperty> clone() const override;

    long long getValue() const { return m_value; }

private:
    long long m_value;
};
