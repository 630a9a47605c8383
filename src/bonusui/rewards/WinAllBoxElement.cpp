/*
 * Creates a reward that relies on the base class's init alone.
 */
#include "bonusui/rewards/WinAllBoxElement.h"

WinAllBoxElement* WinAllBoxElement::create(const BoxRewardElementConfig& config) {
    return createElement<WinAllBoxElement>(config);
}
