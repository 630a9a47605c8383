#pragma once

#include <string>

#include "level/modes/GameModeProperty.h"

// The game mode is the bonus game of this name.
class BonusGameNameProperty : public GameModeProperty {
public:
    explicit BonusGameNameProperty(std::string value);

    std::shared_ptr<GameModeProperty> clone() const override;

    const std::string& getValue() const { return m_value; }

private:
    std::string m_value;
};
