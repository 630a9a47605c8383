/*
 * Holds a name that must not be empty; the rule checks m_value, because the constructor argument
 * has already been moved from.
 */
#include "level/properties/BonusGameNameProperty.h"

#include "level/parser/SettingsRule.h"

BonusGameNameProperty::BonusGameNameProperty(std::string value)
    : GameModeProperty(Type::BonusGameName), m_value(std::move(value)) {
    SETTINGS_RULE(!m_value.empty(), "Bonus game name cannot be an empty string");
}

std::shared_ptr<GameModeProperty> BonusGameNameProperty::clone() const {
    return std::make_shared<BonusGameNameProperty>(*this);
}
