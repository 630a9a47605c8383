/*
 * A multiplier is drawn at random from a checked range when the property is built, and may be
 * overwritten later.
 */
#include "level/MultiplierProperty.h"

#include "engine/base/Assert.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {
int checkedDraw(int min, int max) {
    GAME_ASSERT(min > 0 && max > 0, "Multiplier range should be in positive integers range");
    GAME_ASSERT(min <= max, "Multiplier max should be not less then min");
    return RandomNumberGenerator::getRandomInteger(min, max);
}
}  // namespace

MultiplierProperty::MultiplierProperty(int min, int max)
    : GameModeProperty(Type::Multiplier), m_min(min), m_max(max), m_value(checkedDraw(min, max)) {}

std::shared_ptr<GameModeProperty> MultiplierProperty::clone() const {
    // Passes on the range, not the current value: a clone draws its own number, so a value given
    // through setValue is not carried over.
    return std::make_shared<MultiplierProperty>(m_min, m_max);
}

void MultiplierProperty::setValue(int value) {
    GAME_ASSERT(value >= 1, "Multiplier value has to be greater or equal to 1.");
    m_value = value;
}
