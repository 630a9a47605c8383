/*
 * Creates a reward that relies on the base class's init alone.
 */
#include "bonusui/rewards/LevelUpBoxElement.h"

LevelUpBoxElement* LevelUpBoxElement::create(const BoxRewardElementConfig& config) {
    return createElement<LevelUpBoxElement>(config);
}
