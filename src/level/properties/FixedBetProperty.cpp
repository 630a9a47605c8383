/*
 * Accepts bets from 1 upwards, refuses zero and negatives at construction, and clones by copying
 * the checked value.
 */
#include "level/properties/FixedBetProperty.h"

#include "level/parser/SettingsRule.h"

FixedBetProperty::FixedBetProperty(long long value) : GameModeProperty(Type::FixedBet), m_value(value) {
    SETTINGS_RULE(value > 0, "FixedBet has to be positive");
}

std::shared_ptr<GameModeProperty> FixedBetProperty::clone() const { return std::make_shared<FixedBetProperty>(*this); }
