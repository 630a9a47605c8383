#pragma once

#include "level/modes/GameModeProperty.h"

// Win multiplier of a game mode, drawn from [min, max] at construction (and again by clones).
class MultiplierProperty : public GameModeProperty {
public:
    MultiplierProperty(int min, int max);

    std::shared_ptr<GameModeProperty> clone() const override;
    bool canResetFrom(const GameModeProperty& source) const override;
    void resetFrom(const GameModeProperty& source) override;

    int getValue() const { return m_value; }
    void setValue(int value);
    int getMin() const { return m_min; }
    int getMax() const { return m_max; }
    bool isDefinedRandom() const { return m_min != m_max; }

private:
    int m_min;
    int m_max;
    int m_value;
};
