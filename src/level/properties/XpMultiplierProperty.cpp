/*
 * Keeps the multiplier at 1 or more by applying the same rule at construction and in setValue().
 * Clones and resets take over the source's current value.
 */
#include "level/properties/XpMultiplierProperty.h"

#include "core/ConfigRule.h"

XpMultiplierProperty::XpMultiplierProperty(int value) : GameModeProperty(Type::XpMultiplier), m_value(value) {
    CONFIG_RULE(value >= 1, "xpMultiplierValue has to be greater or equal to 1.");
}

std::shared_ptr<GameModeProperty> XpMultiplierProperty::clone() const {
    return std::make_shared<XpMultiplierProperty>(*this);
}

bool XpMultiplierProperty::canResetFrom(const GameModeProperty& source) const {
    return dynamic_cast<const XpMultiplierProperty*>(&source) != nullptr;
}

// Needs canResetFrom() to have accepted the source, since the cast is unchecked.
void XpMultiplierProperty::resetFrom(const GameModeProperty& source) {
    m_value = static_cast<const XpMultiplierProperty&>(source).m_value;
}

void XpMultiplierProperty::setValue(int value) {
    CONFIG_RULE(value >= 1, "xpMultiplierValue has to be greater or equal to 1.");
    m_value = value;
}
