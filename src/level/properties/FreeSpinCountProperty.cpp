#include "level/properties/FreeSpinCountProperty.h"

#include "core/ConfigRule.h"
#include "level/parser/SettingsRule.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {
// Checked before anything is drawn so that a bad range never reaches the generator. Settings
// rules, because a text from outside builds these properties while it is being checked.
int checkedDraw(int min, int max) {
    SETTINGS_RULE(min > 0 && max > 0, "FreeSpinCount range should be in positive integers range");
    SETTINGS_RULE(min <= max, "FreeSpinCount max should be not less then min");
    return RandomNumberGenerator::getRandomInteger(min, max);
}
}  // namespace

FreeSpinCountProperty::FreeSpinCountProperty(int min, int max)
    : GameModeProperty(Type::FreeSpinCount), m_min(min), m_max(max), m_value(checkedDraw(min, max)) {}

std::shared_ptr<GameModeProperty> FreeSpinCountProperty::clone() const {
    return std::make_shared<FreeSpinCountProperty>(m_min, m_max);
}

bool FreeSpinCountProperty::canResetFrom(const GameModeProperty& source) const {
    return dynamic_cast<const FreeSpinCountProperty*>(&source) != nullptr;
}

void FreeSpinCountProperty::resetFrom(const GameModeProperty& source) {
    const auto& range = static_cast<const FreeSpinCountProperty&>(source);
    m_value = checkedDraw(range.m_min, range.m_max);
    m_min = range.m_min;
    m_max = range.m_max;
}

void FreeSpinCountProperty::setValue(int value) {
    CONFIG_RULE(value >= 0, "Setting negative value to FreeSpinCount");
    m_value = value;
}
