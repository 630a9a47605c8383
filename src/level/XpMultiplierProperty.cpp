/*
 * Holds an experience multiplier that both the constructor and the setter keep at 1 or more.
 */
#include "level/XpMultiplierProperty.h"

#include "engine/base/Assert.h"

XpMultiplierProperty::XpMultiplierProperty(int value) : GameModeProperty(Type::XpMultiplier), m_value(value) {
    GAME_ASSERT(value >= 1, "xpMultiplierValue has to be greater or equal to 1.");
}

std::shared_ptr<GameModeProperty> XpMultiplierProperty::clone() const {
    // Copy construction keeps the current value, including one changed by setValue.
    return std::make_shared<XpMultiplierProperty>(*this);
}

void XpMultiplierProperty::setValue(int value) {
    GAME_ASSERT(value >= 1, "xpMultiplierValue has to be greater or equal to 1.");
    m_value = value;
}
