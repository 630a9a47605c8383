/*
 * Draws a multiplier from a checked range and keeps the range beside it for later draws.
 */
#include "level/properties/MultiplierProperty.h"

#include "core/ConfigRule.h"
#include "level/parser/SettingsRule.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {
// Settings rules, because a text from outside builds these properties while it is being checked.
int checkedDraw(int min, int max) {
    SETTINGS_RULE(min > 0 && max > 0, "Multiplier range should be in positive integers range");
    SETTINGS_RULE(min <= max, "Multiplier max should be not less then min");
    return RandomNumberGenerator::getRandomInteger(min, max);
}
}  // namespace

MultiplierProperty::MultiplierProperty(int min, int max)
    : GameModeProperty(Type::Multiplier), m_min(min), m_max(max), m_value(checkedDraw(min, max)) {}

// Passes the range on, not the value: the clone draws anew and may differ, and a value given to
// setValue() is not carried over.
std::shared_ptr<GameModeProperty> MultiplierProperty::clone() const {
    return std::make_shared<MultiplierProperty>(m_min, m_max);
}

bool MultiplierProperty::canResetFrom(const GameModeProperty& source) const {
    return dynamic_cast<const MultiplierProperty*>(&source) != nullptr;
}

void MultiplierProperty::resetFrom(const GameModeProperty& source) {
    const auto& range = static_cast<const MultiplierProperty&>(source);
    // Draws before the range is overwritten, so a refused range leaves the property as it was. The
    // cast above is unchecked and relies on canResetFrom() having said yes.
    m_value = checkedDraw(range.m_min, range.m_max);
    m_min = range.m_min;
    m_max = range.m_max;
}

void MultiplierProperty::setValue(int value) {
    CONFIG_RULE(value >= 1, "Multiplier value has to be greater or equal to 1.");
    m_value = value;
}
